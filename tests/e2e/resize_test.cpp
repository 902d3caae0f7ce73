// The window's size: a terminal smaller than 80x25 shows a notice instead of the screen, and
// the whole picture comes back as soon as the terminal is large enough again.
#include <gtest/gtest.h>

#include <string>

#include "painted_program.h"

namespace e2e {
namespace {

// The screen's text with line ends as spaces, so that a wrapped notice reads as one line.
std::string Flattened(const PtyTerminal& terminal) {
    std::string text = terminal.ScreenText();
    for (char& c : text) {
        c = c == '\n' ? ' ' : c;
    }
    std::string single;
    for (const char c : text) {
        if (!(c == ' ' && !single.empty() && single.back() == ' ')) {
            single += c;
        }
    }
    return single;
}

bool ShowsNotice(const PtyTerminal& terminal, int columns, int rows) {
    const std::string notice = "Ombrelin needs a terminal of at least 80x25; this one is " +
                               std::to_string(columns) + "x" + std::to_string(rows) + ".";
    return Flattened(terminal).find(notice) != std::string::npos;
}

TEST(ResizeTest, SmallTerminalShowsANoticeUntilItIsLargeEnough) {
    struct Step {
        int columns;
        int rows;
        bool picture; // else the notice
    };
    const Step steps[] = {{60, 20, false}, {79, 25, false}, {100, 30, true},
                          {80, 24, false}, {30, 6, false},  {80, 25, true}};
    PainterRun run;
    PtyTerminal terminal(80, 25);
    StartPainter(terminal, run);
    ASSERT_EQ(AwaitPicture(terminal, run), "");
    for (const Step& step : steps) {
        const std::string size = std::to_string(step.columns) + "x" + std::to_string(step.rows);
        terminal.Resize(step.columns, step.rows);
        if (step.picture) {
            EXPECT_EQ(AwaitPicture(terminal, run, milliseconds(3000)), "") << size;
            EXPECT_EQ(Flattened(terminal).find("needs a terminal"), std::string::npos) << size;
        } else {
            EXPECT_TRUE(terminal.WaitUntil(
                [&] { return ShowsNotice(terminal, step.columns, step.rows); }, milliseconds(3000)))
                << size << ":\n"
                << terminal.ScreenText();
        }
    }
    EXPECT_EQ(HeldProblems(terminal), "");
}

TEST(ResizeTest, ProgramStartedInASmallTerminalDrawsOnceItGrows) {
    PainterRun run;
    PtyTerminal terminal(70, 20);
    StartPainter(terminal, run);
    EXPECT_TRUE(
        terminal.WaitUntil([&] { return ShowsNotice(terminal, 70, 20); }, milliseconds(3000)))
        << terminal.ScreenText();
    terminal.Resize(81, 26);
    EXPECT_EQ(AwaitPicture(terminal, run), "");
}

} // namespace
} // namespace e2e
