// A program that only prints with the console (the menu's usage text) never takes the
// terminal: the lines it showed before stay, the text comes at the terminal's own cursor in its
// colour, and the modes and termios are left as they were. A program that goes on to read a key
// takes the terminal at that moment and gives it back as every program does.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "painted_program.h"

namespace e2e {
namespace {

constexpr const char* kEarlierLines =
    "user@host:~$ ls\r\nnotes.txt\r\nuser@host:~$ ombrelin /?\r\n";
constexpr const char* kUsage = "To run Ombrelin, type \"Menu\".";
constexpr uint8_t kBrightWhite = 15;

void StartPrinter(PtyTerminal& terminal, const char* then) {
    terminal.FeedScreen(kEarlierLines);
    terminal.Start({OMBRELIN_PRINTER_PATH, then});
}

void ExpectEarlierLines(const PtyTerminal& terminal) {
    EXPECT_EQ(terminal.RowText(0), "user@host:~$ ls");
    EXPECT_EQ(terminal.RowText(1), "notes.txt");
    EXPECT_EQ(terminal.RowText(2), "user@host:~$ ombrelin /?");
}

TEST(TeletypeTest, APrintOnlyProgramWritesBelowWhatWasThereAndChangesNothingElse) {
    PtyTerminal terminal(80, 25);
    StartPrinter(terminal, "--then=exit");
    const std::optional<int> status = terminal.WaitExit(milliseconds(3000));
    ASSERT_TRUE(status.has_value()) << "still running";
    EXPECT_TRUE(ExitedWith(*status, 0)) << DescribeWaitStatus(*status);

    ExpectEarlierLines(terminal);
    EXPECT_EQ(terminal.RowText(3), "");
    EXPECT_EQ(terminal.RowText(4), kUsage);
    const ScreenCell first = terminal.Cell(4, 0);
    EXPECT_TRUE(first.fg_indexed && first.fg_index == kBrightWhite);
    EXPECT_EQ(terminal.CursorRow(), 6);
    EXPECT_EQ(terminal.CursorColumn(), 0);
    // The pen was reset after the text: what the shell writes next has its own colours.
    terminal.FeedScreen("$");
    const ScreenCell prompt = terminal.Cell(6, 0);
    EXPECT_FALSE(prompt.fg_indexed && prompt.fg_index == kBrightWhite);

    EXPECT_EQ(GivenBackProblems(terminal), "");
    EXPECT_EQ(terminal.PendingInput(), "") << "nothing asked, so nothing answered";
}

TEST(TeletypeTest, AKeyReadAfterThePrintTakesTheTerminalAndGivesItBack) {
    PtyTerminal terminal(80, 25);
    StartPrinter(terminal, "--then=key");
    // Taken: cleared, and the frame shows video memory, where the text went too.
    ASSERT_TRUE(terminal.WaitUntil(
        [&] { return terminal.RowText(1) == kUsage && terminal.RowText(4).empty(); },
        milliseconds(3000)))
        << terminal.ScreenText();
    EXPECT_EQ(terminal.RowText(0), "");
    EXPECT_EQ(HeldProblems(terminal), "");

    terminal.Send("x");
    const std::optional<int> status = terminal.WaitExit(milliseconds(3000));
    ASSERT_TRUE(status.has_value()) << "still running";
    EXPECT_TRUE(ExitedWith(*status, 0)) << DescribeWaitStatus(*status);
    EXPECT_EQ(GivenBackProblems(terminal), "");
    EXPECT_EQ(terminal.RowText(1), kUsage);
    EXPECT_EQ(terminal.CursorRow(), 3);
    EXPECT_EQ(terminal.CursorColumn(), 0);
}

} // namespace
} // namespace e2e
