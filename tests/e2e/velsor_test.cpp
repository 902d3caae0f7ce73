// The graphic screen saver started by hand in a real terminal: its usage screen, its picture in
// coloured half blocks, and its way out by a key or the mouse, which gives the terminal back in
// its normal state with the banner line on top.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "painted_program.h"
#include "pty_terminal.h"

namespace e2e {
namespace {

#ifdef OMBRELIN_VELSOR_PATH

constexpr auto kWait = milliseconds(4000);
constexpr char kBanner[] = "Velsor 1.0";
// The colours of the banner bar on a colour adapter: bright white on blue.
constexpr uint32_t kBarForeground = 0xFFFFFF;
constexpr uint32_t kBarBackground = 0x0000AA;

// Cells drawn as a half block in two different colours: a picture, not text.
int PictureCells(const PtyTerminal& terminal) {
    int count = 0;
    for (int row = 0; row < terminal.Rows(); ++row) {
        for (int column = 0; column < terminal.Columns(); ++column) {
            const ScreenCell cell = terminal.Cell(row, column);
            if ((cell.character == U'\u2580' || cell.character == U'\u2584') &&
                cell.fg_rgb != cell.bg_rgb) {
                ++count;
            }
        }
    }
    return count;
}

void StartVelsor(PtyTerminal& terminal, const std::vector<std::string>& options) {
    std::vector<std::string> argv = {OMBRELIN_VELSOR_PATH};
    argv.insert(argv.end(), options.begin(), options.end());
    terminal.Start(argv, {"OMBRELIN_COLORS=truecolor"});
}

// "" when velsor has ended as after its main loop: status 0, the terminal given back, nothing
// left for the shell to read, the banner bar on the top line and the cursor on the third.
std::string EndedWithBanner(PtyTerminal& terminal) {
    const std::optional<int> status = terminal.WaitExit(kWait);
    if (!status) {
        return "still running:\n" + terminal.ScreenText();
    }
    std::string problems;
    if (!ExitedWith(*status, 0)) {
        problems += "ended: " + DescribeWaitStatus(*status) + "\n";
    }
    problems += GivenBackProblems(terminal);
    if (!terminal.PendingInput().empty()) {
        problems += "input left for the shell: " + terminal.PendingInput() + "\n";
    }
    if (terminal.RowText(0).rfind(kBanner, 0) != 0) {
        problems += "top line: " + terminal.RowText(0) + "\n";
    }
    const ScreenCell bar = terminal.Cell(0, 79);
    if (bar.fg_rgb != kBarForeground || bar.bg_rgb != kBarBackground) {
        problems += "the bar does not fill the top line in white on blue\n";
    }
    if (PictureCells(terminal) != 0) {
        problems += "picture cells left on the screen\n";
    }
    if (terminal.CursorRow() != 2 || terminal.CursorColumn() != 0) {
        problems += "cursor at row " + std::to_string(terminal.CursorRow()) + " column " +
                    std::to_string(terminal.CursorColumn()) + "\n";
    }
    return problems;
}

TEST(VelsorTest, UsageScreenShowsTheOptionTableAndEndsWithStatusZero) {
    PtyTerminal terminal(80, 25);
    StartVelsor(terminal, {"/3", "/k?"}); // a "?" anywhere, options before it ignored
    const std::optional<int> status = terminal.WaitExit(kWait);
    ASSERT_TRUE(status.has_value()) << terminal.ScreenText();
    EXPECT_TRUE(ExitedWith(*status, 0)) << DescribeWaitStatus(*status);
    EXPECT_EQ(GivenBackProblems(terminal), "");
    EXPECT_EQ(PictureCells(terminal), 0) << "graphics started";
    EXPECT_EQ(terminal.RowText(0).rfind(kBanner, 0), 0u) << terminal.ScreenText();
    // The table starts on the line below the banner's empty line.
    const std::vector<std::string> expected = {
        "╔═══════════╦═════════════════════════╦═══════╗",
        "║ Parameter ║ Task                    ║ Delay ║",
        "╠═══════════╬═════════════════════════╬═══════╣",
        "║ /K        ║ Kaleidoscope (default)  ║   20  ║",
        "║ /1        ║ GraphicDemo1            ║    3  ║",
        "║ /2        ║ GraphicDemo2            ║   15  ║",
        "║ /3        ║ GraphicDemo3            ║    0  ║",
        "║ /4        ║ GraphicDemo4            ║   10  ║",
        "║ /5        ║ GraphicDemo5            ║   10  ║",
        "║ /6        ║ GraphicDemo6            ║   10  ║",
        "║ /A        ║ Alternate from /K to /6 ║       ║",
        "║ /NoMouse  ║ Turn off mouse checking ║       ║",
        "║ /Delay=nn ║ Set the speed (0 to 99) ║   nn  ║",
        "╚═══════════╩═════════════════════════╩═══════╝",
        "",
        " Space Bar      Go to next screen saver.",
        " +              Increase the speed.",
        " -              Decrease the speed.",
    };
    for (size_t line = 0; line < expected.size(); ++line) {
        EXPECT_EQ(terminal.RowText(static_cast<int>(line) + 3), expected[line])
            << "line " << line + 1 << " of the table\n"
            << terminal.ScreenText();
    }
}

// How a drawing saver is started, and what ends it.
struct DrawingRun {
    const char* name;
    std::vector<std::string> options;
    bool mouse_ends; // a mouse movement ends it; else only a key does
    const char* key; // the key typed to end it
};

void PrintTo(const DrawingRun& run, std::ostream* out) { *out << run.name; }

class VelsorDrawingTest : public ::testing::TestWithParam<DrawingRun> {};

// Motion with no button down, as a terminal reports it with any-motion tracking (mode 1003).
std::string MouseMotion(int column, int row) {
    return "\x1b[<35;" + std::to_string(column) + ";" + std::to_string(row) + "M";
}

TEST_P(VelsorDrawingTest, DrawsInHalfBlocksUntilAKeyOrTheMouseEndsIt) {
    const DrawingRun& run = GetParam();
    PtyTerminal terminal(80, 25);
    StartVelsor(terminal, run.options);
    ASSERT_TRUE(terminal.WaitUntil([&] { return PictureCells(terminal) >= 100; }, kWait))
        << run.name << ": no picture\n"
        << terminal.ScreenText();
    EXPECT_EQ(HeldProblems(terminal), "") << run.name;

    // Two movements to different cells: one of them leaves the position the saver started at.
    terminal.Send(MouseMotion(5, 5));
    terminal.Send(MouseMotion(60, 20));
    if (run.mouse_ends) {
        EXPECT_EQ(EndedWithBanner(terminal), "") << run.name << ", ended by the mouse";
        return;
    }
    EXPECT_FALSE(terminal.WaitExit(milliseconds(500)).has_value())
        << run.name << ": the mouse ended it";
    terminal.Send(run.key);
    EXPECT_EQ(EndedWithBanner(terminal), "") << run.name << ", ended by a key";
}

INSTANTIATE_TEST_SUITE_P(
    Savers, VelsorDrawingTest,
    ::testing::Values(DrawingRun{"/3 /NOMOUSE, then x", {"/3", "/NOMOUSE"}, false, "x"},
                      DrawingRun{"/k /nomouse, then F1", {"/k", "/nomouse"}, false, "\x1bOP"},
                      DrawingRun{"/K /NOMOUSE, then Esc", {"/K", "/NOMOUSE"}, false, "\x1b"},
                      // Esc, and the terminal's answer to the query after a picture right
                      // behind it, within the time that would make the ESC an Alt prefix
                      DrawingRun{"/K /NOMOUSE, then Esc as the terminal answers",
                                 {"/K", "/NOMOUSE"},
                                 false,
                                 "\x1b\x1b[?1;2c"},
                      DrawingRun{"/1 /NOMOUSE, then Esc as the terminal answers",
                                 {"/1", "/NOMOUSE"},
                                 false,
                                 "\x1b\x1b[?1;2c"},
                      DrawingRun{"/K /DELAY=0 /NOMOUSE, then Esc as the terminal answers",
                                 {"/K", "/DELAY=0", "/NOMOUSE"},
                                 false,
                                 "\x1b\x1b[?1;2c"},
                      DrawingRun{"/3, the mouse", {"/3"}, true, ""},
                      DrawingRun{"/K, the mouse", {"/K"}, true, ""}),
    [](const ::testing::TestParamInfo<DrawingRun>& param) { return std::to_string(param.index); });

#else

TEST(VelsorTest, NotBuilt) { GTEST_SKIP() << "velsor is not built"; }

#endif

} // namespace
} // namespace e2e
