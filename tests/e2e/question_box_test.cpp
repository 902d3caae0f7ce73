// The question box in a real terminal: a warning box over a painted screen, answered with a key,
// a mouse click on "~Yes" or a click beside the box; the screen under it comes back and the
// answer is the program's exit status.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "painted_program.h"

namespace e2e {
namespace {

// 0-based terminal rows of the box (screen rows 9..16) and of its buttons (row 14).
constexpr int kBoxTopRow = 8;
constexpr int kBoxShadowRow = 16;
constexpr int kButtonRow = 13;
constexpr int kAnswerRow = 24;

// The program paints row r (0-based) with the letter 'A' + r.
std::string PaintedRow(int row) { return std::string(80, static_cast<char>('A' + row)); }

struct Case {
    const char* name;
    std::function<void(PtyTerminal&)> answer;
    int status;
};

TEST(QuestionBoxTest, AKeyOrAClickAnswersAndTheScreenComesBack) {
    const Case cases[] = {
        {"n", [](PtyTerminal& t) { t.Send("n"); }, 78},
        {"Alt+Y", [](PtyTerminal& t) { t.Send("\x1by"); }, 89},
        {"Tab then Enter", [](PtyTerminal& t) { t.Send("\t\r"); }, 78},
        {"Esc", [](PtyTerminal& t) { t.Send("\x1b"); }, 27},
        {"a click on ~Yes",
         [](PtyTerminal& t) {
             // "Yes" stands at columns 25..27; pressed, the face moves a column right.
             t.SendMousePress(26, kButtonRow + 1);
             EXPECT_TRUE(t.WaitUntil([&] { return t.Cell(kButtonRow, 25).character == U'Y'; },
                                     milliseconds(3000)))
                 << t.RowText(kButtonRow);
             t.SendMouseRelease(26, kButtonRow + 1);
         },
         89},
        {"a click outside", [](PtyTerminal& t) { t.Click(5, 3); }, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtyTerminal terminal(80, 25);
        terminal.Start({OMBRELIN_QUESTION_BOX_PATH}, {"OMBRELIN_COLORS=truecolor"});
        ASSERT_TRUE(terminal.WaitUntil(
            [&] {
                return terminal.RowText(kBoxTopRow).find(" Warning ") != std::string::npos &&
                       terminal.RowText(kButtonRow).find("Cancel") != std::string::npos;
            },
            milliseconds(5000)))
            << terminal.ScreenText();
        EXPECT_NE(terminal.RowText(kBoxTopRow + 2).find("║   Save the changes?"), std::string::npos)
            << terminal.RowText(kBoxTopRow + 2);
        EXPECT_NE(terminal.RowText(kBoxTopRow + 3).find("║   Second line"), std::string::npos)
            << terminal.RowText(kBoxTopRow + 3);
        EXPECT_EQ(HeldProblems(terminal), "");

        c.answer(terminal);
        const std::string shown = "Answer " + std::to_string(c.status);
        ASSERT_TRUE(terminal.WaitUntil([&] { return terminal.RowText(kAnswerRow) == shown; },
                                       milliseconds(3000)))
            << terminal.ScreenText();
        for (int row = kBoxTopRow; row <= kBoxShadowRow; ++row) {
            EXPECT_EQ(terminal.RowText(row), PaintedRow(row)) << "row " << row;
        }

        terminal.Send("x");
        const std::optional<int> status = terminal.WaitExit(milliseconds(3000));
        ASSERT_TRUE(status.has_value()) << "still running";
        EXPECT_TRUE(ExitedWith(*status, c.status)) << DescribeWaitStatus(*status);
        EXPECT_EQ(GivenBackProblems(terminal), "");
    }
}

} // namespace
} // namespace e2e
