// The reasons a failed read or write is given with fit the messages they go into, for every
// DOS error code, within a message box's 41 characters.
#include <gtest/gtest.h>

#include <string>

#include "menu_model/file_errors.h"

namespace {

constexpr size_t kMessageBoxWidth = 41;

TEST(FileErrorsTest, EveryReasonFitsItsMessages) {
    for (machine::DosError error = 0; error <= 0xFF; ++error) {
        const std::string reason(shell::FileErrorReason(error));
        SCOPED_TRACE("error " + std::to_string(error) + ": " + reason);
        EXPECT_FALSE(reason.empty());
        EXPECT_LE(reason.size(), shell::kMaxReasonLength);
        for (const std::string& message : {"Data could not be saved: " + reason + ".",
                                           "Cannot read MENUAAAA.DAT: " + reason + ".",
                                           "Cannot write KESTRUN.BAT: " + reason + "."}) {
            EXPECT_LE(message.size(), kMessageBoxWidth) << message;
        }
    }
}

} // namespace
