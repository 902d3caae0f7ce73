// Passwords on the test's side: a record in its stored form, and the password hash at its
// lowest cost for as long as a test lives, so that tests which type passwords stay fast.
#pragma once

#include <cstdint>
#include <string_view>

#include "access/password.h"
#include "menu_model/menu_records.h"

namespace test_support {

inline shell::PasswordRecord StoredPassword(uint8_t kind, std::string_view text) {
    shell::PasswordRecord record;
    access_control::StorePassword(text, record.text);
    record.kind = kind;
    return record;
}

class FastPasswordHash {
public:
    FastPasswordHash() {
        access_control::SetPasswordHashCost(access_control::MinimumPasswordHashCost());
    }
    ~FastPasswordHash() {
        access_control::SetPasswordHashCost(access_control::DefaultPasswordHashCost());
    }
    FastPasswordHash(const FastPasswordHash&) = delete;
    FastPasswordHash& operator=(const FastPasswordHash&) = delete;
};

} // namespace test_support
