// A click whose press and release reach the program together (a touchpad tap, a remote link
// that batches its packets) acts like a slow one: on the "~Configure" panel button it opens the
// Configure dialog.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "menu_program.h"
#include "support/menu_files.h"

namespace {

using shell_test::MenuProgramTest;

class BatchedClickTest : public MenuProgramTest {
protected:
    // The cell where the word "Configure" of the panel button begins.
    std::pair<int, int> PanelButton() const {
        for (int row = 1; row <= 25; ++row) {
            const size_t at = harness.Row(row).find("Configure");
            if (at != std::string::npos) {
                return {static_cast<int>(at) + 1, row};
            }
        }
        return {0, 0};
    }
    bool ConfigureOpen() {
        harness.Advance(500);
        return harness.Picture(1, 25).find("═ Configure ═") != std::string::npos;
    }
};

TEST_F(BatchedClickTest, APressAndReleaseInOneBatchOnThePanelButtonOpenConfigure) {
    harness.WriteProgramFile("GENERAL.DAT", test_support::MakeGeneralFile([](auto& s) {
                                 s.general.protectionLevel = shell::kProtectionLow;
                             }));
    StartAtMenu();
    const auto [column, row] = PanelButton();
    ASSERT_NE(row, 0);
    harness.ClickInOneBatch(column, row);
    EXPECT_TRUE(ConfigureOpen());
}

} // namespace
