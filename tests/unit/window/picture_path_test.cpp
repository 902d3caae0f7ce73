// The saver's picture on its way into the window: what the terminal host's sixel presenter
// sends for the cell size the window reports, read by the window's emulator and painted,
// is the 640x480 frame pixel for pixel at the 4:3 layout (k x k blocks at scale k).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "host/terminal/sixel_presenter.h"
#include "host/window/emulator.h"
#include "host/window/glyph_set.h"
#include "host/window/screen_painter.h"
#include "machine/graphics_adapter.h"
#include "machine/host.h"

namespace {

using host::window::Canvas;
using host::window::Emulator;
using host::window::FontFiles;
using host::window::GlyphSet;
using host::window::PixelLayout;
using host::window::ScreenPainter;

// A frame where every pixel row and column differs from its neighbours, so that a row or a
// column lost, doubled or moved shows.
std::vector<uint8_t> PatternFrame() {
    std::vector<uint8_t> pixels(static_cast<size_t>(machine::kVgaWidth) * machine::kVgaHeight);
    for (int y = 0; y < machine::kVgaHeight; ++y) {
        for (int x = 0; x < machine::kVgaWidth; ++x) {
            pixels[static_cast<size_t>(y) * machine::kVgaWidth + static_cast<size_t>(x)] =
                static_cast<uint8_t>((x + 3 * y) % 16);
        }
    }
    return pixels;
}

// The cell size the emulator tells a program (CSI 16 t: ESC [ 6 ; height ; width t).
std::array<int, 2> ReportedCell(Emulator& emulator) {
    emulator.Feed("\x1b[16t");
    const std::string reply = emulator.TakeReply();
    int height = 0;
    int width = 0;
    EXPECT_EQ(std::sscanf(reply.c_str(), "\x1b[6;%d;%dt", &height, &width), 2) << reply;
    return {width, height};
}

TEST(PicturePathTest, TheSaversFrameLandsPixelForPixel) {
    std::string error;
    const std::optional<GlyphSet> glyphs = GlyphSet::Load(FontFiles{}, error);
    ASSERT_TRUE(glyphs) << error;
    const std::vector<uint8_t> pixels = PatternFrame();
    machine::GraphicsFrame frame;
    frame.pixels = pixels.data();
    frame.rgb = machine::kVgaRgb;
    for (const int scale : {1, 3}) {
        Emulator emulator(25, 80);
        const auto [cell_width, cell_height] = ReportedCell(emulator);
        host::terminal::SixelPresenter presenter(
            {cell_width, cell_height, machine::kVgaWidth, machine::kVgaHeight});
        std::string bytes;
        presenter.Render(frame, {80, 25}, bytes);
        emulator.Feed(bytes);
        ScreenPainter painter(*glyphs, PixelLayout{scale, true}, 25, 80);
        Canvas canvas;
        painter.PaintAll(canvas, emulator, {});
        ASSERT_EQ(canvas.width, machine::kVgaWidth * scale);
        ASSERT_EQ(canvas.height, machine::kVgaHeight * scale);
        int wrong = 0;
        for (int y = 0; y < canvas.height; ++y) {
            for (int x = 0; x < canvas.width; ++x) {
                const uint32_t want =
                    0xFF000000u |
                    frame.rgb[pixels[static_cast<size_t>(y / scale) * machine::kVgaWidth +
                                     static_cast<size_t>(x / scale)]];
                wrong += canvas.pixels[static_cast<size_t>(y) * static_cast<size_t>(canvas.width) +
                                       static_cast<size_t>(x)] != want
                             ? 1
                             : 0;
            }
        }
        EXPECT_EQ(wrong, 0) << "scale " << scale << ", cells " << cell_width << "x" << cell_height;
        // Nothing scrolled: the picture's band of the last row kept the cursor on the screen.
        EXPECT_EQ(emulator.Pictures().front().row, 0);
    }
}

} // namespace
