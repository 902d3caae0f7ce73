// The painter's seeded video-memory writes, shown through the renderer on a real terminal,
// must end as exactly the video memory: every cell's character, colours and blink, at each
// colour depth that can be checked exactly, and on terminals larger than 80x25.
#include <gtest/gtest.h>

#include <string>

#include "paint_sequence.h"
#include "pty_terminal.h"
#include "screen_check.h"

namespace e2e {
namespace {

struct PaintCase {
    const char* name;
    int columns;
    int rows;
    const char* colours; // OMBRELIN_COLORS
    ColourCheck check;
    uint32_t seed;
};

void PrintTo(const PaintCase& c, std::ostream* out) { *out << c.name; }

class PainterTest : public ::testing::TestWithParam<PaintCase> {};

TEST_P(PainterTest, ScreenEndsAsVideoMemory) {
    const PaintCase& c = GetParam();
    const int writes = 4000;
    PtyTerminal terminal(c.columns, c.rows);
    terminal.Start({PainterPath(), "--seed=" + std::to_string(c.seed),
                    "--writes=" + std::to_string(writes), "--end=exit0"},
                   {std::string("OMBRELIN_COLORS=") + c.colours});
    const auto expected = PaintedScreen(c.seed, writes);
    const bool same = terminal.WaitUntil(
        [&] { return CompareScreen(terminal, expected, c.check).empty(); }, milliseconds(5000));
    EXPECT_TRUE(same) << c.name << ":\n" << CompareScreen(terminal, expected, c.check);
    // Outside the 80x25 picture the terminal stays blank.
    if (c.columns > 80) {
        EXPECT_EQ(terminal.Cell(0, 80).character, 0u) << c.name;
    }
    if (c.rows > 25) {
        EXPECT_EQ(terminal.RowText(25), "") << c.name;
    }
    terminal.Send("x");
    const std::optional<int> status = terminal.WaitExit(milliseconds(3000));
    ASSERT_TRUE(status.has_value()) << c.name;
    EXPECT_TRUE(ExitedWith(*status, 0)) << c.name << ": " << DescribeWaitStatus(*status);
}

INSTANTIATE_TEST_SUITE_P(
    Depths, PainterTest,
    ::testing::Values(PaintCase{"truecolor 80x25", 80, 25, "truecolor", ColourCheck::Rgb, 1},
                      PaintCase{"16 colours 80x25", 80, 25, "16", ColourCheck::Ansi16, 2},
                      PaintCase{"256 colours 80x25", 80, 25, "256", ColourCheck::Ignore, 3},
                      PaintCase{"truecolor 120x40", 120, 40, "truecolor", ColourCheck::Rgb, 4}),
    [](const ::testing::TestParamInfo<PaintCase>& param) { return std::to_string(param.index); });

} // namespace
} // namespace e2e
