// Saves that cannot be completed change nothing: the old file stays whole with its read-only
// and hidden attributes, no half-written file is left, and the change stays marked unsaved, so
// that leaving still asks.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "menu_model/menu_state.h"
#include "support/file_size_limit.h"
#include "unit/shell/state_fixture.h"

namespace {

using shell_test::AttributesOf;

std::set<std::string> NamesIn(const std::string& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class SaveFailuresTest : public shell_test::StateTest {};

TEST_F(SaveFailuresTest, AWriteThatFailsKeepsTheOldFile) {
    bool limited = false;
    Run([&](shell::MenuState& state) {
        state.menu.title.Set("Old");
        shell::SaveMenu(state);
        state.menu.title.Set("New");
        state.menuModified = 1;
        {
            // GENERAL.DAT (146 bytes) fits; a menu file (3380) does not.
            const FileSizeLimit limit(1000);
            limited = limit.Active();
            shell::SaveMenu(state);
            shell::SetMenuId(state, "B000");
            shell::SaveMenu(state);
        }
        EXPECT_EQ(state.menuModified, 1) << "a failed save leaves the change unsaved";
        EXPECT_EQ(AttributesOf("MENU0000.DAT"), 0x03) << "the lifted attributes come back";
    });
    ASSERT_TRUE(limited) << "the file size limit could not be set";
    EXPECT_EQ(File("MENU0000.DAT").substr(4, 4), std::string("Old\0", 4));
    EXPECT_EQ(File("MENU0000.DAT").size(), 3380u);
    EXPECT_EQ(NamesIn(harness.ProgramDirectory()), std::set<std::string>{"MENU0000.DAT"})
        << "neither a new file nor a temporary one is left";
}

TEST_F(SaveFailuresTest, AMissingDirectoryKeepsTheChangesUnsaved) {
    Run([](shell::MenuState& state) {
        state.programDir.Set("M:\\GONE\\");
        state.generalModified = 1;
        state.menuModified = 1;
        shell::SaveGeneral(state);
        shell::SaveMenu(state);
        EXPECT_EQ(state.generalModified, 1);
        EXPECT_EQ(state.menuModified, 1);
    });
    EXPECT_TRUE(NamesIn(harness.ProgramDirectory()).empty());
}

// A directory, or anything else that is not a file, where a data file should be stays as it
// is, and the change stays unsaved.
TEST_F(SaveFailuresTest, SomethingElseWhereTheFileShouldBeIsLeftAlone) {
    const std::string directory = harness.ProgramDirectory();
    std::filesystem::create_directory(directory + "/GENERAL.DAT");
    ASSERT_EQ(::mkfifo((directory + "/MENU0000.DAT").c_str(), 0600), 0);
    Run([](shell::MenuState& state) {
        state.generalModified = 1;
        state.menuModified = 1;
        shell::SaveGeneral(state);
        shell::SaveMenu(state);
        EXPECT_EQ(state.generalModified, 1);
        EXPECT_EQ(state.menuModified, 1);
    });
    EXPECT_TRUE(std::filesystem::is_directory(directory + "/GENERAL.DAT"));
    EXPECT_TRUE(std::filesystem::is_fifo(directory + "/MENU0000.DAT"));
    EXPECT_EQ(NamesIn(directory), (std::set<std::string>{"GENERAL.DAT", "MENU0000.DAT"}));
}

} // namespace
