// Running real commands from the menu in a real terminal, through the launcher: a command's
// placeholders, its directory, Pause, the menu back at the same sub-menu without the start
// password; quick runs, exit to DOS, both DOS shells with EXIT, the quit question and Alt+X.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "about_box.h"
#include "access/password.h"
#include "pty_terminal.h"
#include "session_fixture.h"
#include "support/menu_files.h"
#include "tmux_session.h"

namespace e2e {
namespace {

using test_support::MakeMenuFile;
using test_support::SetCommand;

// xterm's modifyOtherKeys form of the Enter keys that plain terminals cannot tell apart.
constexpr char kCtrlEnter[] = "\x1b[27;5;13~";
// The second number is one more than the modifier's bits: Shift is 1, which gives 2 here, and Ctrl
// is 4, which gives 5 above; 13 is the code of Enter itself.
constexpr char kShiftEnter[] = "\x1b[27;2;13~";

class RunCommandTest : public SessionTest {
protected:
    // A menu file titled "Main menu" for the main menu, then changed by `edit`.
    void WriteMenu(const std::string& id, const std::function<void(shell::MenuState&)>& edit) {
        WriteFile(home_ + "/MENU" + id + ".DAT", MakeMenuFile([&](shell::MenuState& s) {
                      // Set before `edit` runs, so that an edit can give a title of its own, as
                      // the one for C000 does.
                      s.menu.title.Set(id == "0000" ? "Main menu" : "");
                      edit(s);
                  }));
    }
    // The menu is drawn when its last command row is.
    static bool MenuShown(PtyTerminal& terminal, const std::string& title) {
        return terminal.WaitUntil(
            [&] {
                // The title tells which menu it is, and both rows must hold in the same look at
                // the screen, so a sub-menu half drawn over its parent does not count.
                return terminal.RowText(1).find(title) != std::string::npos &&
                       terminal.RowText(22).find("U)") != std::string::npos;
            },
            kWait);
    }
    // The menu program's process under the launcher.
    static std::string MenuChild(const PtyTerminal& terminal) {
        // Linux lists children per thread, and a process's main thread has the process's own
        // number, hence `pid` twice. The result is the raw list, fit only for comparing with an
        // earlier one; it is empty when there is no child or the file cannot be read.
        const std::string pid = std::to_string(terminal.Pid());
        return ReadFile("/proc/" + pid + "/task/" + pid + "/children").value_or("");
    }
};

TEST_F(RunCommandTest, ALetterRunsTheCommandInItsDirectoryAndTheMenuComesBackWhereItWas) {
    // A start password, asked at the first start only.
    WriteFile(home_ + "/GENERAL.DAT", test_support::MakeGeneralFile([](shell::MenuState& s) {
                  // Stored in capitals and typed below in small letters: the case of a password
                  // must not matter.
                  access_control::StorePassword("SECRET", s.general.startPassword.text);
                  s.general.startPassword.kind = shell::kPasswordSpecific;
              }));
    // Index 2 is the row with the letter C, so the key "c" opens this sub-menu, whose contents
    // come from MENUC000.DAT.
    WriteMenu("0000", [](shell::MenuState& s) { SetCommand(s, 2, "^Tools", "", ""); });
    WriteMenu("C000", [](shell::MenuState& s) {
        s.menu.title.Set("My tools");
        // The directory is given in capitals and must be found as "Sub Dir". The placeholder asks
        // for a value named Text and offers "hello", which the test replaces, so the file proves
        // that the typed answer was used.
        SetCommand(s, 0, "Write", "E:\\SUB DIR", "printf %s [Text=hello] > out.txt",
                   shell::kOptionPause);
    });
    PtyTerminal terminal(80, 25);
    StartLauncher(terminal);
    ASSERT_TRUE(Shows(terminal, "Enter the password >")) << terminal.ScreenText();
    terminal.Send("secret\r");
    ASSERT_TRUE(MenuShown(terminal, "Main menu")) << terminal.ScreenText();
    terminal.Send("c");
    ASSERT_TRUE(MenuShown(terminal, "My tools")) << terminal.ScreenText();
    terminal.Send("a");
    ASSERT_TRUE(Shows(terminal, "Parameters")) << terminal.ScreenText();
    EXPECT_NE(terminal.RowText(11).find("hello"), std::string::npos);
    terminal.Send("\x19world\r"); // Ctrl+Y empties the field
    ASSERT_TRUE(Shows(terminal, "Press any key to continue")) << terminal.ScreenText();
    EXPECT_EQ(ReadFile(work_ + "/Sub Dir/out.txt"), "world");
    terminal.Send(" ");
    ASSERT_TRUE(MenuShown(terminal, "My tools")) << terminal.ScreenText();
    // A prompt that came a little late would be missed by looking at once, so the terminal is read
    // for a while longer before the password's absence is checked.
    terminal.Pump(milliseconds(300));
    EXPECT_EQ(terminal.ScreenText().find("password"), std::string::npos);
}

// What is typed at the prompt reaches the command as its arguments and never runs as code.
TEST_F(RunCommandTest, AnAnswerWithShellSignsRunsNothingOfItsOwn) {
    WriteMenu("0000", [](shell::MenuState& s) {
        // printf repeats its format for every argument it gets, so each argument stands in its own
        // pair of angle brackets and the file shows exactly how the answer was split.
        SetCommand(s, 0, "Say", "E:\\", "printf '<%s>' [Name=x] > said.txt", shell::kOptionPause);
    });
    PtyTerminal terminal(80, 25);
    StartLauncher(terminal);
    ASSERT_TRUE(MenuShown(terminal, "Main menu")) << terminal.ScreenText();
    terminal.Send("a");
    ASSERT_TRUE(Shows(terminal, "Parameters")) << terminal.ScreenText();
    terminal.Send("\x19x; touch PWNED $(touch PWNED2) `touch PWNED3`\r");
    ASSERT_TRUE(Shows(terminal, "Press any key to continue")) << terminal.ScreenText();
    // The answer is split at its spaces and nowhere else: seven arguments, with the semicolon, the
    // dollar sign and the backquotes still in them as plain characters.
    EXPECT_EQ(ReadFile(work_ + "/said.txt"),
              "<x;><touch><PWNED><$(touch><PWNED2)><`touch><PWNED3`>");
    // touch prints nothing, so a command that ran out of the answer is looked for by the file it
    // would leave.
    for (const char* made : {"PWNED", "PWNED2", "PWNED3", "PWNED)", "PWNED3`"}) {
        EXPECT_FALSE(std::filesystem::exists(work_ + "/" + made)) << made;
    }
    terminal.Send(" ");
    ASSERT_TRUE(MenuShown(terminal, "Main menu")) << terminal.ScreenText();
}

TEST_F(RunCommandTest, AQuickRunComesBackWithoutARestartAndExitToDosEndsTheSession) {
    WriteMenu("0000", [](shell::MenuState& s) {
        SetCommand(s, 0, "Quick", "E:\\", "touch quick.txt", shell::kOptionQuickRun);
        SetCommand(s, 1, "Last", "E:\\", "touch last.txt", shell::kOptionExitToDos);
    });
    PtyTerminal terminal(80, 25);
    StartLauncher(terminal);
    ASSERT_TRUE(MenuShown(terminal, "Main menu")) << terminal.ScreenText();
    // Taken before the quick run: the same process number afterwards shows that the menu waited
    // for the command and was not started anew.
    const std::string menu = MenuChild(terminal);
    ASSERT_FALSE(menu.empty());
    terminal.Send("a");
    // The file is awaited before the menu, because the menu is already on the screen when the key
    // is sent and its old picture would pass for the new one.
    ASSERT_TRUE(
        terminal.WaitUntil([&] { return std::filesystem::exists(work_ + "/quick.txt"); }, kWait));
    ASSERT_TRUE(MenuShown(terminal, "Main menu")) << terminal.ScreenText();
    EXPECT_EQ(MenuChild(terminal), menu);

    terminal.Send("b");
    const std::optional<int> status = terminal.WaitExit(kWait);
    ASSERT_TRUE(status) << terminal.ScreenText();
    EXPECT_TRUE(ExitedWith(*status, 0)) << DescribeWaitStatus(*status);
    // No wait is needed here: the session has ended, and the command must have run before that.
    EXPECT_TRUE(std::filesystem::exists(work_ + "/last.txt"));
}

TEST_F(RunCommandTest, BothDosShellsShowTheHintAndExitInAnyCaseReturns) {
    PtyTerminal terminal(80, 25);
    StartLauncher(terminal);
    ASSERT_TRUE(MenuShown(terminal, "Welcome to Ombrelin")) << terminal.ScreenText();
    struct Shell {
        const char* key;
        bool restarts; // through the batch file, or with the menu waiting
    };
    // The second key is Alt+D, sent as Esc and the letter. Its string is in two pieces because d
    // is a hexadecimal digit and would otherwise be read as part of the escape.
    for (const Shell shell : {Shell{kCtrlEnter, true},
                              Shell{"\x1b"
                                    "d",
                                    true},
                              Shell{kShiftEnter, false}}) {
        // Read again on each pass, since the shell before may have put a new menu process in place
        // of the old one.
        const std::string menu = MenuChild(terminal);
        terminal.Send(shell.key);
        ASSERT_TRUE(Shows(terminal, "Type \"EXIT\" ◄─┘ to return to Ombrelin. . ."))
            << terminal.ScreenText();
        ASSERT_TRUE(Shows(terminal, "M:\\>")) << terminal.ScreenText();
        int hint_row = 0;
        // Stopping at 24 keeps the row after the hint within the 25 rows, numbered 0 to 24, even
        // when the hint is not found.
        while (hint_row < 24 && !terminal.RowText(hint_row).starts_with("Type \"EXIT\"")) {
            ++hint_row;
        }
        EXPECT_TRUE(terminal.RowText(hint_row + 1).starts_with("M:\\>")) << terminal.ScreenText();
        terminal.Send("echo made > made.txt\r");
        ASSERT_TRUE(terminal.WaitUntil([&] { return std::filesystem::exists(home_ + "/made.txt"); },
                                       kWait));
        // Left in place, the file would satisfy the next pass before its shell had run anything.
        std::filesystem::remove(home_ + "/made.txt");
        terminal.Send("Exit\r");
        ASSERT_TRUE(MenuShown(terminal, "Welcome to Ombrelin")) << terminal.ScreenText();
        EXPECT_EQ(MenuChild(terminal) != menu, shell.restarts) << shell.key;
    }
}

TEST_F(RunCommandTest, EscThenYesPrintsTheFarewellAndAltXLeavesASubMenuAtOnce) {
    WriteMenu("0000", [](shell::MenuState& s) { SetCommand(s, 2, "^Tools", "", ""); });
    {
        // The inner block closes this terminal before the second session starts on the same
        // `home_`.
        PtyTerminal terminal(80, 25);
        StartLauncher(terminal);
        ASSERT_TRUE(MenuShown(terminal, "Main menu")) << terminal.ScreenText();
        // Nothing may follow until the question shows: Esc with a letter right behind it means Alt
        // and that letter, as in the Alt+X further down.
        terminal.Send("\x1b");
        ASSERT_TRUE(Shows(terminal, "Do you really want to quit?")) << terminal.ScreenText();
        terminal.Send("y");
        const std::optional<int> status = terminal.WaitExit(kWait);
        ASSERT_TRUE(status) << terminal.ScreenText();
        EXPECT_TRUE(ExitedWith(*status, 0));
        EXPECT_NE(terminal.ScreenText().find("Thanks for using Ombrelin."), std::string::npos);
    }
    PtyTerminal terminal(80, 25);
    StartLauncher(terminal);
    ASSERT_TRUE(MenuShown(terminal, "Main menu")) << terminal.ScreenText();
    terminal.Send("c");
    ASSERT_TRUE(MenuShown(terminal, "Tools")) << terminal.ScreenText();
    // Sent from the sub-menu, and no answer follows: a quit question here would keep the session
    // running until the wait for its end failed.
    terminal.Send("\x1bx");
    const std::optional<int> status = terminal.WaitExit(kWait);
    ASSERT_TRUE(status) << terminal.ScreenText();
    EXPECT_TRUE(ExitedWith(*status, 0));
    EXPECT_NE(terminal.ScreenText().find("Thanks for using Ombrelin."), std::string::npos);
}

TEST_F(RunCommandTest, ACommandRunsAndTheMenuComesBackInsideTmux) {
    if (!TmuxSession::Available()) {
        GTEST_SKIP() << "tmux is not installed";
    }
    WriteMenu("0000", [](shell::MenuState& s) {
        // Without Pause the menu returns by itself, so no key is sent between the command and the
        // menu.
        SetCommand(s, 0, "Note", "E:\\", "printf tmux > tmux.txt");
    });
    TmuxSession tmux("OMBRELIN_HOME='" + home_ + "' OMBRELIN_DRIVES='E=" + work_ + "' " +
                         OMBRELIN_LAUNCHER_PATH,
                     true);
    const auto shows = [&](const std::string& text) {
        return tmux.WaitUntil([&] { return tmux.Capture(false).find(text) != std::string::npos; },
                              kWait);
    };
    ASSERT_TRUE(PassAboutBox(tmux)) << tmux.Capture(false);
    ASSERT_TRUE(shows("Main menu")) << tmux.Capture(false);
    tmux.SendKeys({"a"});
    // The content is compared, not just the file's existence, because the shell creates the file
    // before printf has written to it.
    ASSERT_TRUE(tmux.WaitUntil([&] { return ReadFile(work_ + "/tmux.txt") == "tmux"; }, kWait));
    ASSERT_TRUE(shows("U)")) << tmux.Capture(false);
    // The frame is whole: tmux repeats only ASCII with REP, so no repeat of a line may reach it.
    std::string frame = "\u2554";
    // 78 bars and the two corners make the full width of 80 columns.
    for (int i = 0; i < 78; ++i) {
        frame += "\u2550";
    }
    frame += "\u2557";
    const std::string screen = tmux.Capture(false);
    EXPECT_EQ(screen.substr(0, screen.find('\n')), frame) << screen;
    tmux.SendKeys({"M-x"});
    ASSERT_TRUE(shows("Thanks for using Ombrelin.")) << tmux.Capture(false);
}

} // namespace
} // namespace e2e
