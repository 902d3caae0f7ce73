// The password hash at its lowest cost for the whole test program, so that the suite stays fast;
// the stored form is the same function of the text at any one cost.
#include <gtest/gtest.h>

#include "access/password.h"

namespace {

class FastHash : public ::testing::Environment {
public:
    void SetUp() override {
        access_control::SetPasswordHashCost(access_control::MinimumPasswordHashCost());
    }
};

[[maybe_unused]] ::testing::Environment* const kFastHash =
    ::testing::AddGlobalTestEnvironment(new FastHash);

} // namespace
