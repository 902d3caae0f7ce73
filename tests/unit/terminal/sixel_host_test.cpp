// The terminal host shows the graphics picture the way the terminal answers it can: a terminal
// that lists sixel in its device attributes (and tells its cell size) gets the picture in real
// pixels, the first frame whole and after it only the changed cell rows; one that does not gets
// half blocks as before. The host runs in a child on a pty; the test plays the terminal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/terminal/terminal_host.h"
#include "pty_host.h"
#include "sixel_canvas.h"

namespace host::terminal {
namespace {

using machine::kVgaHeight;
using machine::kVgaWidth;
using test::HostSide;
using test::PtyHost;

// 800x480 pixels of 8x16 cells above the last row: the picture one to one, ten columns in from
// the left.
constexpr int kColumns = 100;
constexpr int kRows = 31;
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kLeft = 80;

std::vector<uint8_t> Picture(int changed_row) {
    std::vector<uint8_t> pixels(machine::kVgaPixels, 0);
    for (int x = 0; x < kVgaWidth; ++x) {
        pixels[static_cast<size_t>(240 * kVgaWidth + x)] = 4;
    }
    for (int y = 0; y < kVgaHeight; ++y) {
        pixels[static_cast<size_t>(y * kVgaWidth + y * 4 / 3)] = 14; // a slanted line
    }
    for (int x = 100; x < 300; x += 2) {
        pixels[static_cast<size_t>(changed_row * kVgaWidth + x)] = 9;
    }
    return pixels;
}

std::string RunHost(HostSide& side) {
    TerminalOptions options;
    options.term = "xterm-256color";
    options.colours = ColourDepth::TrueColour;
    TerminalHost host(options);
    for (const int changed_row : {0, 100}) {
        const std::vector<uint8_t> pixels = Picture(changed_row);
        machine::GraphicsFrame frame;
        frame.pixels = pixels.data();
        frame.rgb = machine::kVgaRgb;
        host.PresentGraphics(frame);
        side.Reached();
    }
    return "";
}

// The picture as the canvas shows it, or the first pixel that differs.
std::string Compare(const test::SixelCanvas& canvas, const std::vector<uint8_t>& pixels) {
    for (int y = 0; y < kVgaHeight; ++y) {
        for (int x = 0; x < kVgaWidth; ++x) {
            const uint32_t expected =
                machine::kVgaRgb[pixels[static_cast<size_t>(y * kVgaWidth + x)]];
            const uint32_t got = canvas.At(kLeft + x, y);
            // Percents round 0xAA to 0xAB and 0x55 to 0x54.
            const auto near = [](uint32_t a, uint32_t b) {
                for (const int shift : {16, 8, 0}) {
                    const int d =
                        static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF);
                    if (d > 2 || d < -2) {
                        return false;
                    }
                }
                return true;
            };
            if (got == test::SixelCanvas::kUnpainted || !near(got, expected)) {
                return "pixel " + std::to_string(x) + "," + std::to_string(y);
            }
        }
    }
    return "";
}

TEST(SixelHostTest, ASixelTerminalGetsPixelsAndThenOnlyTheChangedRows) {
    PtyHost run(kColumns, kRows, RunHost);
    ASSERT_TRUE(run.Started());
    run.SetAttributes("\x1b[?63;1;2;4;6;22c");
    run.AnswerAlso("\x1b[16t", "\x1b[6;16;8t");
    ASSERT_TRUE(run.AwaitHost());
    const std::string first = run.Output();
    test::SixelCanvas canvas(kColumns * kCellWidth, kRows * kCellHeight + 6, kCellWidth,
                             kCellHeight);
    canvas.Feed(first);
    EXPECT_FALSE(canvas.Malformed());
    EXPECT_EQ(Compare(canvas, Picture(0)), "");
    EXPECT_EQ(first.find("\xE2\x96\x80"), std::string::npos) << "half blocks sent";
    // An image that reaches the last row scrolls the screen.
    EXPECT_LE(canvas.EndRow(), (kRows - 1) * kCellHeight);
    run.Go();
    ASSERT_TRUE(run.AwaitHost());
    const std::string second = run.Output().substr(first.size());
    canvas.ForgetRows();
    const int images = canvas.Images();
    canvas.Feed(second);
    EXPECT_EQ(Compare(canvas, Picture(100)), "");
    EXPECT_EQ(canvas.Images(), images + 2) << "rows 0 and 100 are in two cell rows";
    // Only the cell rows of rows 0 and 100 (0-15, 96-111) were drawn again, in the cells of
    // columns 100 to 298 (96 to 303).
    EXPECT_EQ(canvas.FirstRow(), 0);
    EXPECT_EQ(canvas.EndRow(), 112);
    EXPECT_EQ(canvas.FirstColumn(), kLeft + 96);
    EXPECT_EQ(canvas.EndColumn(), kLeft + 304);
    EXPECT_LT(second.size(), first.size() / 4);
    EXPECT_EQ(run.Finish(), "");
}

TEST(SixelHostTest, ATerminalWithoutSixelGetsHalfBlocks) {
    PtyHost run(kColumns, kRows, RunHost);
    ASSERT_TRUE(run.Started());
    run.AnswerAlso("\x1b[16t", "\x1b[6;16;8t");
    ASSERT_TRUE(run.AwaitHost());
    run.Go();
    ASSERT_TRUE(run.AwaitHost());
    const std::string& out = run.Output();
    EXPECT_NE(out.find("\xE2\x96\x80"), std::string::npos);
    EXPECT_EQ(out.find("\x1bP9;1;0q"), std::string::npos);
    EXPECT_EQ(run.Finish(), "");
}

} // namespace
} // namespace host::terminal
