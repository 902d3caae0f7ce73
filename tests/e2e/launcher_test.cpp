// The session and the command interpreter in a real terminal: Pause waits for one key in raw
// mode and gives the terminal back; the prompt takes drives, CD and "exit" in lower case,
// survives Ctrl+C and reads each line in the terminal's own modes; the menu's DOS shell goes
// out to the prompt and comes back to the menu; a second session on the same program directory
// is refused at once, and so is the menu started by hand there, which is a session of its own.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <termios.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "about_box.h"
#include "painted_program.h"
#include "support/temp_dir.h"

namespace e2e {
namespace {

#if defined(OMBRELIN_LAUNCHER_PATH)

// Upper limit for the waits on a screen, a file or an exit. Checks that a program is still running
// pass milliseconds(0) instead, so they ask once and do not spend these five seconds.
const milliseconds kWait(5000);

// Takes the launcher's directory and puts the interpreter's name after it: /x/bin/launcher gives
// /x/bin/ombrelin-command. The two programs must therefore lie in the same directory.
std::string InterpreterPath() {
    return (std::filesystem::path(OMBRELIN_LAUNCHER_PATH).parent_path() / "ombrelin-command")
        .string();
}

// GoogleTest makes a new fixture object for each test, so tests do not see each other's program
// directory, while terminals started within one test share it through Environment(). The refusal
// tests depend on that sharing.
class LauncherTest : public ::testing::Test {
protected:
    std::vector<std::string> Environment() const {
        return {"OMBRELIN_HOME=" + home_, "OMBRELIN_COLORS=truecolor"};
    }
    // The stream is a temporary, closed at the end of the statement, so the bytes are written out
    // before the caller starts a program that reads them.
    void WriteProgramFile(const std::string& name, const std::string& bytes) const {
        std::ofstream(home_ + "/" + name, std::ios::binary) << bytes;
    }
    // A file that cannot be opened gives nullopt and an empty one gives "", so a test can wait for
    // a file to appear.
    std::optional<std::string> ProgramFile(const std::string& name) const {
        std::ifstream in(home_ + "/" + name, std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static bool Shows(PtyTerminal& terminal, const std::string& text) {
        return terminal.ScreenText().find(text) != std::string::npos;
    }
    static bool WaitFor(PtyTerminal& terminal, const std::string& text) {
        return terminal.WaitUntil([&] { return Shows(terminal, text); }, kWait);
    }
    // Rows count from 0. An item "U)" on row 22 is taken as the sign that the menu is drawn.
    static bool MenuShown(PtyTerminal& terminal) {
        return terminal.WaitUntil(
            [&] { return terminal.RowText(22).find("U)") != std::string::npos; }, kWait);
    }

    // Must stay above home_: members are initialised in the order of declaration, and home_ is
    // read from temp_.
    test_support::TempDir temp_{"ombrelin-e2e-launcher"};
    std::string home_ = temp_.String();
};

TEST_F(LauncherTest, PauseWaitsForOneKeyInRawModeAndGivesTheTerminalBack) {
    // The last line has no line end, so the run also covers a batch file that stops right after
    // its last command.
    WriteProgramFile("TEST.BAT", "@Echo Off\r\nEcho before\r\nPause\r\nEcho after");
    PtyTerminal terminal(80, 25);
    terminal.Start({InterpreterPath(), "/C", "M:\\TEST.BAT"}, Environment());
    ASSERT_TRUE(WaitFor(terminal, "Press any key to continue . . .")) << terminal.ScreenText();
    // Time for a Pause that does not wait to run on and print "after"; without it the next check
    // could pass merely by being early.
    terminal.Pump(milliseconds(300));
    EXPECT_FALSE(Shows(terminal, "after"));
    EXPECT_FALSE(terminal.WaitExit(milliseconds(0)).has_value()) << "did not wait";
    // Zero means that both bits are off: input arrives without waiting for a line end, and keys
    // are not echoed.
    EXPECT_EQ(terminal.SlaveTermios().c_lflag & (ICANON | ECHO), 0u) << "not raw while waiting";

    terminal.Send("\x1b[A"); // an arrow: one key of three bytes
    const std::optional<int> status = terminal.WaitExit(kWait);
    ASSERT_TRUE(status.has_value()) << "still running";
    EXPECT_TRUE(ExitedWith(*status, 0)) << DescribeWaitStatus(*status);
    EXPECT_EQ(terminal.RowText(0), "before");
    EXPECT_EQ(terminal.RowText(1), "Press any key to continue . . .");
    EXPECT_EQ(terminal.RowText(2), "after");
    // Had Pause taken only the first byte of the arrow, "[A" would be left over here for the next
    // reader.
    EXPECT_EQ(terminal.PendingInput(), "");
    EXPECT_EQ(GivenBackProblems(terminal), "");
}

TEST_F(LauncherTest, ThePromptTakesDrivesCdAndExitInLowerCaseAndSurvivesCtrlC) {
    std::filesystem::create_directory(home_ + "/Sub");
    PtyTerminal terminal(80, 25);
    // The shell sets the starting directory, which the prompt shows as M:\. With exec the
    // interpreter replaces the shell, so the exit status read below is its own.
    terminal.Start({"/bin/sh", "-c", "cd '" + home_ + "' && exec '" + InterpreterPath() + "'"},
                   Environment());
    ASSERT_TRUE(WaitFor(terminal, "M:\\>")) << terminal.ScreenText();
    terminal.Send("cd sub\r");
    ASSERT_TRUE(WaitFor(terminal, "M:\\Sub>")) << terminal.ScreenText();
    // The relative file name shows that the directory really changed, not just the prompt's text.
    terminal.Send("echo typed > typed.txt\r");
    ASSERT_TRUE(terminal.WaitUntil(
        [&] { return std::filesystem::exists(home_ + "/Sub/typed.txt"); }, kWait));
    terminal.Send("half a line\x03");
    // Rows 0 to 2 hold the two commands and the broken-off line, so the new prompt is on row 3.
    // The whole row is compared, because "M:\Sub>" already stands on the rows above.
    ASSERT_TRUE(terminal.WaitUntil([&] { return terminal.RowText(3) == "M:\\Sub>"; }, kWait))
        << terminal.ScreenText();
    EXPECT_FALSE(terminal.WaitExit(milliseconds(0)).has_value()) << "Ctrl+C ended the prompt";

    terminal.Send("exit\r");
    const std::optional<int> status = terminal.WaitExit(kWait);
    ASSERT_TRUE(status.has_value()) << "still running";
    EXPECT_TRUE(ExitedWith(*status, 0)) << DescribeWaitStatus(*status);
    EXPECT_EQ(GivenBackProblems(terminal), "");
}

TEST_F(LauncherTest, TheMenusDosShellGoesToThePromptAndExitBringsTheMenuBack) {
    PtyTerminal terminal(80, 25);
    terminal.Start({OMBRELIN_LAUNCHER_PATH}, Environment());
    ASSERT_TRUE(PassAboutBox(terminal)) << terminal.ScreenText();
    ASSERT_TRUE(MenuShown(terminal)) << terminal.ScreenText();

    // Split in two because d is a hex digit: "\x1bd" would be read as one escape. "\x1bx" needs no
    // split.
    terminal.Send("\x1b"
                  "d"); // Alt+D, the DOS shell
    ASSERT_TRUE(WaitFor(terminal, "Type \"EXIT\" ◄─┘ to return to Ombrelin. . .") &&
                WaitFor(terminal, "M:\\>"))
        << terminal.ScreenText();
    // Looks only for a termios difference; other problems reported at this point do not fail the
    // test.
    EXPECT_EQ(GivenBackProblems(terminal).find("termios"), std::string::npos);
    terminal.Send("echo $COMSPEC > shell.txt\r");
    ASSERT_TRUE(terminal.WaitUntil([&] { return ProgramFile("shell.txt").has_value(); }, kWait));
    terminal.Send("exit\r");
    ASSERT_TRUE(MenuShown(terminal)) << terminal.ScreenText();
    // Read only now, since the redirection creates the file before echo fills it; once the menu is
    // back, the command has finished.
    EXPECT_EQ(ProgramFile("shell.txt"), "ombrelin-command\n");

    terminal.Send("\x1bx"); // Alt+X
    const std::optional<int> status = terminal.WaitExit(kWait);
    ASSERT_TRUE(status.has_value()) << "still running";
    EXPECT_TRUE(ExitedWith(*status, 0)) << DescribeWaitStatus(*status);
    // Below the banner the menu leaves, where its cursor was.
    EXPECT_EQ(terminal.RowText(2), "Thanks for using Ombrelin.") << terminal.ScreenText();
    EXPECT_EQ(GivenBackProblems(terminal), "");
}

TEST_F(LauncherTest, ASecondSessionOnTheSameProgramDirectoryIsRefused) {
    PtyTerminal first(80, 25);
    first.Start({OMBRELIN_LAUNCHER_PATH}, Environment());
    ASSERT_TRUE(PassAboutBox(first)) << first.ScreenText();
    ASSERT_TRUE(MenuShown(first)) << first.ScreenText();

    PtyTerminal second(80, 25);
    second.Start({OMBRELIN_LAUNCHER_PATH}, Environment());
    const std::optional<int> refused = second.WaitExit(kWait);
    ASSERT_TRUE(refused.has_value()) << "the second session runs";
    EXPECT_TRUE(ExitedWith(*refused, 1)) << DescribeWaitStatus(*refused);
    EXPECT_EQ(second.RowText(0),
              "Ombrelin is already running on this program directory in another session.");
    EXPECT_EQ(GivenBackProblems(second), "");

    // The first session must still answer keys and end normally after the refusal.
    first.Send("\x1bx");
    const std::optional<int> status = first.WaitExit(kWait);
    ASSERT_TRUE(status.has_value()) << "still running";
    EXPECT_TRUE(ExitedWith(*status, 0)) << DescribeWaitStatus(*status);
}

TEST_F(LauncherTest, ThePromptReadsEachLineWithTheTerminalsOwnModesWhateverACommandLeft) {
    PtyTerminal terminal(80, 25);
    terminal.Start({"/bin/sh", "-c", "cd '" + home_ + "' && exec '" + InterpreterPath() + "'"},
                   Environment());
    ASSERT_TRUE(WaitFor(terminal, "M:\\>")) << terminal.ScreenText();
    // Leaves the terminal without line editing or echo when the command ends, so the interpreter
    // has to put the modes back itself.
    terminal.Send("stty raw -echo\r");
    EXPECT_TRUE(terminal.WaitUntil(
        [&] {
            // Row 0 keeps the typed command, so the next prompt is on row 1. Text and modes are
            // tested together, because the prompt may appear at a different moment from the mode
            // change.
            return terminal.RowText(1) == "M:\\>" &&
                   SameTermios(terminal.SlaveTermios(), terminal.InitialTermios());
        },
        kWait))
        << terminal.ScreenText();
    terminal.Send("exit\r");
    const std::optional<int> status = terminal.WaitExit(kWait);
    ASSERT_TRUE(status.has_value()) << "still running";
    EXPECT_TRUE(ExitedWith(*status, 0)) << DescribeWaitStatus(*status);
    EXPECT_EQ(GivenBackProblems(terminal), "");
}

#if defined(OMBRELIN_MENU_PATH)

TEST_F(LauncherTest, TheMenuStartedByHandIsASessionAndIsRefusedBesideAnother) {
    PtyTerminal session(80, 25);
    session.Start({OMBRELIN_LAUNCHER_PATH}, Environment());
    ASSERT_TRUE(PassAboutBox(session)) << session.ScreenText();
    ASSERT_TRUE(MenuShown(session)) << session.ScreenText();
    PtyTerminal beside(80, 25);
    // Environment() does not set OMBRELIN_SESSION=1, the mark the menu tests use for a menu
    // started by a session, so this menu counts as a session of its own.
    beside.Start({OMBRELIN_MENU_PATH}, Environment());
    const std::optional<int> refused = beside.WaitExit(kWait);
    ASSERT_TRUE(refused.has_value()) << "the menu runs beside a session";
    EXPECT_TRUE(ExitedWith(*refused, 1)) << DescribeWaitStatus(*refused);
    EXPECT_EQ(beside.RowText(0),
              "Ombrelin is already running on this program directory in another session.");
    EXPECT_EQ(GivenBackProblems(beside), "");
    session.Send("\x1bx");
    // The first session has to be gone before the menu is started alone on the same directory, or
    // that start would be refused too.
    ASSERT_TRUE(session.WaitExit(kWait).has_value()) << "still running";

    // Alone, the menu started by hand runs its batch files: the farewell is printed.
    PtyTerminal alone(80, 25);
    alone.Start({OMBRELIN_MENU_PATH}, Environment());
    ASSERT_TRUE(PassAboutBox(alone)) << alone.ScreenText();
    ASSERT_TRUE(MenuShown(alone)) << alone.ScreenText();
    alone.Send("\x1bx");
    const std::optional<int> status = alone.WaitExit(kWait);
    ASSERT_TRUE(status.has_value()) << "still running";
    EXPECT_TRUE(ExitedWith(*status, 0)) << DescribeWaitStatus(*status);
    EXPECT_EQ(alone.RowText(2), "Thanks for using Ombrelin.") << alone.ScreenText();
    EXPECT_EQ(GivenBackProblems(alone), "");
}

#endif

#endif

} // namespace
} // namespace e2e
