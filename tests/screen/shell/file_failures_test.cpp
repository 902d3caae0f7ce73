// The menu program when its files cannot be read or written: a GENERAL.DAT that is there but
// cannot be read ends it before anything is shown, a menu file that cannot be read is said, a
// save that fails is said and leaves the change unsaved, and a batch file that cannot be
// written keeps the user in the menu.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "menu_model/menu_state.h"
#include "menu_model/menu_token.h"
#include "menu_program.h"
#include "support/file_size_limit.h"
#include "support/menu_files.h"

namespace {

using host::headless::Harness;
using shell_test::MenuProgramTest;
using shell_test::ScopedComspec;
using test_support::MakeMenuFile;
using test_support::SetCommand;

// How a name in the program directory is taken by something that is not a readable file.
struct Blocker {
    const char* what;
    std::function<void(const std::string&)> make;
};

const Blocker kDirectory{"a directory",
                         [](const std::string& path) { std::filesystem::create_directory(path); }};
const Blocker kFifo{"a FIFO", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); }};

bool Shows(const Harness& harness, const std::string& text) {
    return harness.Picture(1, 25).find(text) != std::string::npos;
}

// The program started again on the main menu, as after a command: no About box, no start
// password.
void StartAtMainMenu(Harness& harness) {
    const std::vector<std::string> args{"M:\\OMBRELIN.EXE",
                                        shell::EncodeMenuToken(shell::kMainMenuId)};
    harness.Start([args] { shell::OmbrelinMain(args); });
}

std::string PathIn(const Harness& harness, const std::string& name) {
    return harness.ProgramDirectory() + "/" + name;
}

class FileFailuresTest : public MenuProgramTest {};

TEST_F(FileFailuresTest, AGeneralFileThatCannotBeReadEndsTheProgramBeforeAnythingIsShown) {
    for (const Blocker& blocker : {kDirectory, kFifo}) {
        for (const bool restart : {false, true}) {
            SCOPED_TRACE(std::string(blocker.what) + (restart ? ", restart" : ", first start"));
            Harness one(shell_test::MenuHarnessOptions());
            blocker.make(one.ProgramDirectory() + "/GENERAL.DAT");
            std::vector<std::string> args{"M:\\OMBRELIN.EXE"};
            if (restart) {
                args.push_back(shell::EncodeMenuToken(shell::kMainMenuId));
            }
            ::testing::internal::CaptureStderr();
            one.Start([args] { shell::OmbrelinMain(args); });
            const std::string message = ::testing::internal::GetCapturedStderr();
            ASSERT_TRUE(one.Ended());
            EXPECT_EQ(one.ExitStatus(), 1);
            EXPECT_EQ(one.Presents(), 0) << "the screen was never taken";
            EXPECT_EQ(message, "Ombrelin cannot read its settings file " + one.ProgramDirectory() +
                                   "/GENERAL.DAT: access denied. The menu was not started.\n");
            EXPECT_FALSE(one.ReadProgramFile("MENU0000.DAT")) << "nothing was written";
        }
    }
}

TEST_F(FileFailuresTest, AMenuFileThatCannotBeReadIsSaidAndKeptFromSaves) {
    kDirectory.make(PathIn(harness, "MENU0000.DAT"));
    StartAtMainMenu(harness);
    EXPECT_TRUE(Shows(harness, " Error ")) << harness.Picture(1, 25);
    EXPECT_TRUE(Shows(harness, "Cannot read MENU0000.DAT: access denied."))
        << harness.Picture(1, 25);
    harness.TypeKey("Enter");
    EXPECT_FALSE(Shows(harness, "Welcome to Ombrelin")) << "not a first start's menu";
    harness.TypeKey("Alt+C");
    harness.TypeKey("Alt+S");
    EXPECT_TRUE(Shows(harness, "Data could not be saved: access denied."))
        << harness.Picture(1, 25);
    EXPECT_TRUE(std::filesystem::is_directory(PathIn(harness, "MENU0000.DAT")));
    EXPECT_FALSE(harness.Ended());
}

// The Save button of Configure, with a directory where the menu file goes and on a full disk.
TEST_F(FileFailuresTest, ASaveThatFailsSaysWhy) {
    const struct {
        const char* what;
        bool full_disk;
        const char* message;
    } cases[] = {
        {"a directory where the file goes", false, "Data could not be saved: access denied."},
        {"a full disk", true, "Data could not be saved: disk full."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Harness one(shell_test::MenuHarnessOptions());
        StartAtMainMenu(one);
        if (!c.full_disk) {
            kDirectory.make(PathIn(one, "MENU0000.DAT"));
        }
        one.TypeKey("Alt+C");
        {
            std::optional<FileSizeLimit> limit;
            if (c.full_disk) {
                limit.emplace(1000); // GENERAL.DAT fits, a menu file does not
                ASSERT_TRUE(limit->Active());
            }
            one.TypeKey("Alt+S");
        }
        EXPECT_TRUE(Shows(one, c.message)) << one.Picture(1, 25);
        EXPECT_TRUE(Shows(one, " Error "));
        EXPECT_FALSE(Shows(one, "Data has been saved"));
    }
}

// Choosing a command, or the DOS shell, when KESTRUN.BAT cannot be written says so and stays
// in the menu; a link there is never written through.
TEST_F(FileFailuresTest, ABatchFileThatCannotBeWrittenKeepsTheMenu) {
    const ScopedComspec comspec("ombrelin-command");
    const std::string menu =
        MakeMenuFile([](shell::MenuState& s) { SetCommand(s, 0, "List", "", "ls"); });
    const Blocker link{"a link to a file elsewhere", [](const std::string& path) {
                           std::filesystem::create_symlink(path + ".elsewhere", path);
                       }};
    for (const Blocker& blocker : {kDirectory, kFifo, link}) {
        for (const char* key : {"a", "Alt+D"}) {
            SCOPED_TRACE(std::string(blocker.what) + ", " + key);
            Harness one(shell_test::MenuHarnessOptions());
            one.WriteProgramFile("MENU0000.DAT", menu);
            one.WriteProgramFile("KESTRUN.BAT.elsewhere", "the user's own file");
            blocker.make(PathIn(one, "KESTRUN.BAT"));
            StartAtMainMenu(one);
            const std::string before = one.Picture(1, 25);
            one.TypeKey(key);
            ASSERT_FALSE(one.Ended()) << "the menu ended for a command it could not leave";
            EXPECT_TRUE(Shows(one, "Cannot write KESTRUN.BAT: access denied."))
                << one.Picture(1, 25);
            one.TypeKey("Enter");
            EXPECT_FALSE(one.Ended());
            EXPECT_EQ(one.Picture(1, 25), before);
            EXPECT_EQ(one.ReadProgramFile("KESTRUN.BAT.elsewhere"), "the user's own file");
        }
    }
}

// The farewell file is all a quit writes: without it the user is told, and still leaves.
TEST_F(FileFailuresTest, AQuitWhoseFarewellCannotBeWrittenSaysSoAndLeaves) {
    kDirectory.make(PathIn(harness, "KESTRUN.BAT"));
    StartAtMainMenu(harness);
    harness.TypeKey("Alt+X");
    ASSERT_FALSE(harness.Ended());
    EXPECT_TRUE(Shows(harness, "Cannot write KESTRUN.BAT: access denied."))
        << harness.Picture(1, 25);
    harness.TypeKey("Enter");
    ASSERT_TRUE(harness.Ended());
    EXPECT_EQ(harness.ExitStatus(), 0);
}

} // namespace
