// The question before leaving, where no question is asked: nothing changed, or autoSave set.
// The answers to the question itself are in the screen tests.
#include <gtest/gtest.h>

#include "menu_model/menu_state.h"
#include "unit/shell/state_fixture.h"

namespace {

class ConfirmSaveTest : public shell_test::StateTest {};

TEST_F(ConfirmSaveTest, NothingModifiedGoesOnAndWritesNothing) {
    Run([](shell::MenuState& state) {
        // With autoSave set, only the modified flags, which start-up leaves at 0, can keep the two
        // files from being written.
        state.general.autoSave = 1;
        EXPECT_TRUE(shell::ConfirmSave(state));
    });
    EXPECT_FALSE(Exists("GENERAL.DAT"));
    EXPECT_FALSE(Exists("MENU0000.DAT"));
}

TEST_F(ConfirmSaveTest, AutoSaveSavesEachChangedBlockWithoutAsking) {
    const struct {
        uint8_t general_modified;
        uint8_t menu_modified;
    } cases[] = {{1, 1}, {1, 0}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("general " + std::to_string(c.general_modified) + ", menu " +
                     std::to_string(c.menu_modified));
        // Each case needs a program directory of its own: {1, 1} leaves both files behind, and {1,
        // 0} then expects MENU0000.DAT to be absent.
        host::headless::Harness one;
        shell_test::RunWithState(one, [&](shell::MenuState& state) {
            state.general.autoSave = 1;
            state.generalModified = c.general_modified;
            state.menuModified = c.menu_modified;
            EXPECT_TRUE(shell::ConfirmSave(state));
            EXPECT_EQ(state.generalModified, 0);
            EXPECT_EQ(state.menuModified, 0);
        });
        // A file must exist exactly when its flag was set, so {0, 1} gives MENU0000.DAT and no
        // GENERAL.DAT; saving both blocks whenever one changed would fail here.
        EXPECT_EQ(one.ReadProgramFile("GENERAL.DAT").has_value(), c.general_modified != 0);
        EXPECT_EQ(one.ReadProgramFile("MENU0000.DAT").has_value(), c.menu_modified != 0);
    }
}

} // namespace
