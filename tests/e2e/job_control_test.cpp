// The terminal is lent and taken back: a stop (SIGTSTP) gives it back in its normal state and
// continuing takes it again with a full redraw; a child program runs with the terminal in its
// normal state, gets Ctrl+C itself, and afterwards the picture comes back whole.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "painted_program.h"

namespace e2e {
namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(JobControlTest, StopGivesTheTerminalBackAndContinueTakesItAgain) {
    PainterRun run;
    PtyTerminal terminal(80, 25);
    StartPainter(terminal, run);
    ASSERT_EQ(AwaitPicture(terminal, run), "");
    ASSERT_EQ(HeldProblems(terminal), "");

    terminal.Signal(SIGTSTP);
    ASSERT_TRUE(terminal.WaitStopped(milliseconds(3000)));
    EXPECT_EQ(GivenBackProblems(terminal), "") << "while stopped";
    // The shell writes over the screen while the program is stopped.
    terminal.FeedScreen("\x1b[2J\x1b[Huser@host:~$ fg");

    terminal.Signal(SIGCONT);
    EXPECT_EQ(AwaitPicture(terminal, run, milliseconds(3000)), "") << "after continuing";
    EXPECT_EQ(HeldProblems(terminal), "") << "after continuing";

    terminal.Signal(SIGTERM);
    ASSERT_TRUE(terminal.WaitExit(milliseconds(3000)).has_value());
    EXPECT_EQ(GivenBackProblems(terminal), "") << "after SIGTERM";
}

TEST(JobControlTest, ChildRunsOnTheNormalTerminalAndThePictureComesBack) {
    const std::string answer = testing::TempDir() + "ombrelin_child_" + std::to_string(getpid());
    std::remove(answer.c_str());
    PainterRun run;
    run.end = "child";
    run.extra_arguments = {"--child=echo CHILD-RUNNING; read line; echo \"got $line\" > " + answer};
    PtyTerminal terminal(80, 25);
    StartPainter(terminal, run);
    ASSERT_EQ(AwaitPicture(terminal, run), "");

    terminal.Send("x"); // the painter starts the child
    ASSERT_TRUE(terminal.WaitUntil(
        [&] { return terminal.ScreenText().find("CHILD-RUNNING") != std::string::npos; },
        milliseconds(3000)))
        << terminal.ScreenText();
    EXPECT_EQ(GivenBackProblems(terminal), "") << "while the child runs";
    // The child's output starts where the program's cursor was.
    std::string at_cursor;
    for (int column = run.cursor_column; column < run.cursor_column + 13; ++column) {
        at_cursor += static_cast<char>(terminal.Cell(run.cursor_row, column).character);
    }
    EXPECT_EQ(at_cursor, "CHILD-RUNNING") << terminal.RowText(run.cursor_row);

    terminal.Send("hello\r"); // a cooked line: Enter ends it, as in a shell
    EXPECT_EQ(AwaitPicture(terminal, run, milliseconds(3000)), "") << "after the child";
    EXPECT_EQ(ReadFile(answer), "got hello\n");
    EXPECT_EQ(HeldProblems(terminal), "") << "after the child";

    terminal.Send("x");
    const std::optional<int> status = terminal.WaitExit(milliseconds(3000));
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(ExitedWith(*status, 0)) << DescribeWaitStatus(*status);
    EXPECT_EQ(GivenBackProblems(terminal), "") << "at the end";
    std::remove(answer.c_str());
}

TEST(JobControlTest, CtrlCEndsTheChildAndNotTheProgram) {
    PainterRun run;
    run.end = "child";
    run.extra_arguments = {"--child=echo CHILD-RUNNING; sleep 20"};
    PtyTerminal terminal(80, 25);
    StartPainter(terminal, run);
    ASSERT_EQ(AwaitPicture(terminal, run), "");
    terminal.Send("x");
    ASSERT_TRUE(terminal.WaitUntil(
        [&] { return terminal.ScreenText().find("CHILD-RUNNING") != std::string::npos; },
        milliseconds(3000)));
    // The shell defers a Ctrl+C that comes between its echo and the start of sleep, so
    // Ctrl+C is typed again until the child is gone; the program must survive every one.
    std::string left = "the child is still running";
    for (int attempt = 0; attempt < 10 && !left.empty(); ++attempt) {
        terminal.Send("\x03");
        left = AwaitPicture(terminal, run, milliseconds(300));
    }
    EXPECT_EQ(left, "") << "after Ctrl+C";
    terminal.Send("x");
    const std::optional<int> status = terminal.WaitExit(milliseconds(3000));
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(ExitedWith(*status, 0)) << DescribeWaitStatus(*status);
}

} // namespace
} // namespace e2e
