// The graphics presenter's output on a terminal emulator (libvterm, in process), read back as the
// colours of each cell's two areas: thin lines keep their exact colours (also across pixels that
// look like the background) and the picture fills terminals of any size, a small change costs one
// cell, every colour depth shows the same picture (with 16 colours never on a bright background
// where it can be helped), and frames sent as changes end in the screen of one whole repaint.
#include "host/terminal/graphics_presenter.h"
#include "virtual_terminal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace host::terminal {
namespace {

using machine::kVgaHeight;
using machine::kVgaWidth;

// One kind of terminal under test; the name only labels the failure messages.
struct Config {
    const char* name;
    RenderOptions options;
};

// The true colour entry has to stay first: the tests that need a single terminal take kConfigs[0],
// and the last test paints its reference picture with it.
const std::vector<Config> kConfigs = {
    {"true colour", {ColourDepth::TrueColour, false, true}},
    {"256 colours", {ColourDepth::Palette256, false, true}},
    {"16 colours", {ColourDepth::Ansi16, false, false}},
    {"Linux console", {ColourDepth::Ansi16, true, false}},
};

// The Linux console counts as a 16-colour terminal whatever its depth field says.
bool Sixteen(const RenderOptions& options) {
    return options.linux_console || options.depth == ColourDepth::Ansi16;
}

// The VGA colour that a colour libvterm stored stands for on this terminal, or -1.
int VgaColourOf(const VTermColor& stored, bool bold, const RenderOptions& options) {
    if (VTERM_COLOR_IS_RGB(&stored)) {
        for (uint8_t colour = 0; colour < 16; ++colour) {
            const Rgb rgb = kVgaPalette[colour];
            // A 24-bit colour is accepted only where the terminal is driven in true colour. On the
            // others it gives -1 even when its value matches the palette, so a presenter that
            // sends the wrong kind of colour is noticed.
            if (options.depth == ColourDepth::TrueColour && !options.linux_console &&
                stored.rgb.red == rgb.red && stored.rgb.green == rgb.green &&
                stored.rgb.blue == rgb.blue) {
                return colour;
            }
        }
        return -1;
    }
    if (!VTERM_COLOR_IS_INDEXED(&stored)) {
        return -1;
    }
    // The Linux console shows bold text in the bright colour, so bold adds 8 to the index: 4 with
    // bold counts as 12.
    const int index = stored.indexed.idx + (options.linux_console && bold ? 8 : 0);
    // Turns the colour mapping round by trying all sixteen VGA colours. The index can't be
    // returned as it is, because VGA and ANSI number colours differently: blue is 1 in VGA and 4
    // in ANSI.
    for (uint8_t colour = 0; colour < 16; ++colour) {
        const int expected = options.depth == ColourDepth::Palette256 && !options.linux_console
                                 ? Xterm256Index(colour)
                                 : AnsiIndex(colour);
        if (expected == index) {
            return colour;
        }
    }
    return -1;
}

// The colours of every area the terminal shows, two per cell (top, bottom), row by row of
// areas: -1 where a cell is not one of the presenter's glyphs.
std::vector<int> ShownAreas(const VirtualTerminal& terminal, TerminalSize size,
                            const RenderOptions& options) {
    // Each cell gives two areas, one below the other, so the index of the lower is the upper's
    // plus size.columns. On 80 columns, the cell at row 3, column 5 fills areas 485 and 565.
    std::vector<int> areas(static_cast<size_t>(size.columns * size.rows * 2), -1);
    for (int row = 0; row < size.rows; ++row) {
        for (int column = 0; column < size.columns; ++column) {
            const VTermScreenCell cell = terminal.Cell(row, column);
            const int fg = VgaColourOf(cell.fg, cell.attrs.bold != 0, options);
            // Bold brightens the foreground only, so it is left out for the background.
            const int bg = VgaColourOf(cell.bg, false, options);
            int top = -1;
            int bottom = -1;
            // The half blocks swap the roles of the two colours: the upper one paints its top half
            // in the foreground, the lower one its bottom half. The presenter may use either, and
            // both read back as the same pair of areas. Any other character leaves -1 in both.
            switch (cell.chars[0]) {
            case U'\u2580':
                top = fg, bottom = bg;
                break;
            case U'\u2584':
                top = bg, bottom = fg;
                break;
            case U' ':
                top = bottom = bg;
                break;
            case U'\u2588':
                top = bottom = fg;
                break;
            default:
                break;
            }
            areas[static_cast<size_t>((2 * row) * size.columns + column)] = top;
            areas[static_cast<size_t>((2 * row + 1) * size.columns + column)] = bottom;
        }
    }
    return areas;
}

// A framebuffer with the default palette, drawn with a small line routine of its own.
class Picture {
public:
    Picture() : pixels_(machine::kVgaPixels, 0) {}

    // The coordinates are not checked; callers keep x below kVgaWidth and y below kVgaHeight.
    void Put(int x, int y, uint8_t colour) {
        pixels_[static_cast<size_t>(y * kVgaWidth + x)] = colour;
    }
    // Bresenham's algorithm in whole numbers, for all directions and with both end points drawn.
    // From (0, 0) to (3, 1) the error starts at 3 - 1 = 2, and the pixels set are (0, 0), (1, 0),
    // (2, 1) and (3, 1). A line whose ends are equal sets one pixel.
    void Line(int x0, int y0, int x1, int y1, uint8_t colour) {
        const int dx = std::abs(x1 - x0);
        const int dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1;
        const int sy = y0 < y1 ? 1 : -1;
        int error = dx + dy;
        for (;;) {
            Put(x0, y0, colour);
            if (x0 == x1 && y0 == y1) {
                return;
            }
            // Taken once, before either step changes the error: both tests must see the same
            // value, and when both hold the line moves diagonally.
            const int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x0 += sx;
            }
            if (twice <= dx) {
                error += dx;
                y0 += sy;
            }
        }
    }
    // The generator is passed by reference, so each call goes on where the last one stopped. The
    // distributions include both bounds, hence the - 1, and colour 0 is left out because it would
    // draw in the background.
    void RandomLines(std::mt19937& random, int count) {
        std::uniform_int_distribution<int> x(0, kVgaWidth - 1);
        std::uniform_int_distribution<int> y(0, kVgaHeight - 1);
        std::uniform_int_distribution<int> colour(1, 15);
        for (int i = 0; i < count; ++i) {
            Line(x(random), y(random), x(random), y(random), static_cast<uint8_t>(colour(random)));
        }
    }
    // The frame points into this picture's pixels and does not copy them, so the picture must
    // outlive it.
    machine::GraphicsFrame Frame() const {
        machine::GraphicsFrame frame;
        frame.pixels = pixels_.data();
        frame.rgb = machine::kVgaRgb;
        return frame;
    }

private:
    std::vector<uint8_t> pixels_;
};

// Gives the bytes of this one call alone, so an empty string means that the presenter found
// nothing to send.
std::string RenderOnce(GraphicsPresenter& presenter, const Picture& picture, TerminalSize size) {
    std::string out;
    presenter.Render(picture.Frame(), size, out);
    return out;
}

// The area that pixel (x, y) falls into, as an index of ShownAreas.
size_t AreaOf(int x, int y, TerminalSize size) {
    // The first division has to cut off the fraction before the product with size.columns, so the
    // order of the factors matters. Pixel (500, 295) on 80x25: 295 * 50 / 480 is area row 30, 500
    // * 80 / 640 is column 62, and the index is 30 * 80 + 62 = 2462.
    return static_cast<size_t>(y * size.rows * 2 / kVgaHeight * size.columns +
                               x * size.columns / kVgaWidth);
}

TEST(GraphicsPresenterTest, OnePixelLinesShowInTheirExactColoursOnTheWholeTerminal) {
    constexpr uint8_t kMagenta = 13;
    constexpr uint8_t kBrown = 6;
    constexpr uint8_t kLightBlue = 9;
    Picture picture;
    picture.Line(0, 100, kVgaWidth - 1, 100, kMagenta);
    picture.Line(321, 0, 321, kVgaHeight - 1, kBrown);
    picture.Put(kVgaWidth - 1, kVgaHeight - 1, kLightBlue);
    for (const Config& config : kConfigs) {
        // An area covers 8 by 9.6 pixels at 80x25 and about 17 by 22 at 37x11, so a line one pixel
        // wide is always a small part of the areas it crosses.
        for (const TerminalSize size :
             {TerminalSize{80, 25}, TerminalSize{200, 60}, TerminalSize{37, 11}}) {
            SCOPED_TRACE(testing::Message()
                         << config.name << " " << size.columns << "x" << size.rows);
            GraphicsPresenter presenter(config.options);
            VirtualTerminal terminal(size.rows, size.columns);
            terminal.Feed(RenderOnce(presenter, picture, size));
            const std::vector<int> shown = ShownAreas(terminal, size, config.options);
            // Both lines pass through this area and it can show only one colour, so the checks
            // along the lines leave it out.
            const size_t crossing = AreaOf(321, 100, size);
            for (int x = 0; x < kVgaWidth; ++x) {
                if (AreaOf(x, 100, size) != crossing) {
                    ASSERT_EQ(shown[AreaOf(x, 100, size)], kMagenta) << "x " << x;
                }
            }
            for (int y = 0; y < kVgaHeight; ++y) {
                if (AreaOf(321, y, size) != crossing) {
                    ASSERT_EQ(shown[AreaOf(321, y, size)], kBrown) << "y " << y;
                }
            }
            EXPECT_EQ(shown.back(), kLightBlue) << "the last pixel is in the terminal's last cell";
            const auto inked =
                std::count_if(shown.begin(), shown.end(), [](int c) { return c != 0; });
            // The lines share the crossing, which takes one area off the sum, and the single pixel
            // in the corner adds one back: 80 + 50 - 1 + 1 = 130 at 80x25. A cell with a foreign
            // glyph reads as -1 and would count as inked too.
            EXPECT_EQ(inked, size.columns + size.rows * 2) << "the rest is black";
            // Filling the last column of the last row can make a terminal wrap and move the whole
            // screen up by a line.
            EXPECT_FALSE(terminal.scrolled());
        }
    }
}

TEST(GraphicsPresenterTest, PixelsThatLookLikeTheBackgroundNeverHideALine) {
    // The background is red (index 0 shows colour 4), and a band drawn in index 4 looks like
    // it; a green line across the band is all that shows there.
    const TerminalSize size{80, 25};
    Picture picture;
    // The band fills whole rows of areas: 192 * 50 / 480 is 20 and 288 gives 30, so rows 20 to 29
    // hold no pixel of index 0.
    for (int y = 192; y < 288; ++y) {
        picture.Line(0, y, kVgaWidth - 1, y, 4);
    }
    // One row of green among some nine rows of index 4 in the same areas. The green must win
    // although it is outnumbered, because the others show the same red as the background.
    picture.Line(0, 240, kVgaWidth - 1, 240, 2);
    machine::GraphicsFrame frame = picture.Frame();
    // Changes the palette of this frame only; the pixels keep their indices.
    frame.rgb[0] = machine::kVgaRgb[4];
    GraphicsPresenter presenter(kConfigs[0].options);
    VirtualTerminal terminal(size.rows, size.columns);
    std::string out;
    presenter.Render(frame, size, out);
    terminal.Feed(out);
    const std::vector<int> shown = ShownAreas(terminal, size, kConfigs[0].options);
    for (int x = 0; x < kVgaWidth; x += 8) {
        ASSERT_EQ(shown[AreaOf(x, 240, size)], 2) << "x " << x;
        ASSERT_EQ(shown[AreaOf(x, 200, size)], 4) << "x " << x;
    }
}

TEST(GraphicsPresenterTest, ASmallChangeSendsOnlyItsCell) {
    const TerminalSize size{80, 25};
    Picture picture;
    std::mt19937 random(7);
    picture.RandomLines(random, 40);
    GraphicsPresenter presenter(kConfigs[0].options);
    VirtualTerminal terminal(size.rows, size.columns);
    terminal.Feed(RenderOnce(presenter, picture, size));
    EXPECT_EQ(RenderOnce(presenter, picture, size), "") << "nothing changed";

    // A pixel of a new colour in an empty box: one move, the pen, one glyph.
    for (int y = 290; y < 300; ++y) {
        for (int x = 496; x < 504; ++x) {
            picture.Put(x, y, 0);
        }
    }
    // This output is not fed to the terminal; the call only makes the presenter take the emptied
    // box as shown. The box lies in area rows 30 and 31 of column 62, which are the two halves of
    // one cell, and the next step repaints that cell.
    RenderOnce(presenter, picture, size);
    picture.Put(500, 295, 10);
    const std::string step = RenderOnce(presenter, picture, size);
    // The pixel is in area row 30 and column 62, so in cell row 15; cursor positions count from 1,
    // which makes it 16;63.
    EXPECT_TRUE(step.starts_with("\x1b[31;63H") || step.starts_with("\x1b[16;63H")) << step;
    EXPECT_LE(step.size(), 40u) << step;
    size_t glyphs = 0;
    // These are the first two of the three UTF-8 bytes of the block characters U+2580 to U+2588,
    // so each block sent is counted once, whichever it is.
    for (size_t at = step.find("\xE2\x96"); at != std::string::npos;
         at = step.find("\xE2\x96", at + 1)) {
        ++glyphs;
    }
    EXPECT_EQ(glyphs, 1u) << step;
    terminal.Feed(step);
    EXPECT_EQ(ShownAreas(terminal, size, kConfigs[0].options)[AreaOf(500, 295, size)], 10);
}

TEST(GraphicsPresenterTest, EveryDepthShowsThePictureAndChangesEndInTheWholeRepaint) {
    const TerminalSize size{50, 20};
    for (const Config& config : kConfigs) {
        SCOPED_TRACE(config.name);
        Picture picture;
        std::mt19937 random(99);
        picture.RandomLines(random, 150);
        GraphicsPresenter presenter(config.options);
        VirtualTerminal terminal(size.rows, size.columns);
        terminal.Feed(RenderOnce(presenter, picture, size));
        for (int step = 0; step < 60; ++step) {
            picture.RandomLines(random, 3);
            // Every twentieth step the screen is wiped and written on behind the presenter's back.
            // Invalidate has to come before the next render, or the presenter would send only the
            // changes against a picture that is gone.
            if (step % 20 == 19) {
                terminal.Feed("\x1b[0m\x1b[2Jsomething else was shown");
                presenter.Invalidate();
            }
            terminal.Feed(RenderOnce(presenter, picture, size));
        }

        // The reference: the final picture painted whole in 24-bit colour.
        GraphicsPresenter reference_presenter(kConfigs[0].options);
        VirtualTerminal reference_terminal(size.rows, size.columns);
        reference_terminal.Feed(RenderOnce(reference_presenter, picture, size));
        const std::vector<int> reference =
            ShownAreas(reference_terminal, size, kConfigs[0].options);
        const std::vector<int> shown = ShownAreas(terminal, size, config.options);
        for (int row = 0; row < size.rows; ++row) {
            for (int column = 0; column < size.columns; ++column) {
                SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
                const auto top = static_cast<size_t>(2 * row * size.columns + column);
                const auto bottom = top + static_cast<size_t>(size.columns);
                ASSERT_NE(reference[top], -1);
                ASSERT_EQ(shown[top], reference[top]);
                // Two different bright colours in a cell force one of them into the background.
                // Two equal ones do not, since a full block shows them with the foreground alone.
                const bool both_bright = reference[top] >= 8 && reference[bottom] >= 8 &&
                                         reference[top] != reference[bottom];
                if (config.options.linux_console && both_bright) {
                    // The top keeps its exact colour and the bottom gives up its brightness: 12
                    // above 10 shows as 12 above 2.
                    EXPECT_EQ(shown[bottom], reference[bottom] - 8) << "no bright backgrounds";
                } else {
                    ASSERT_EQ(shown[bottom], reference[bottom]);
                }
                // With at most one bright colour in the cell, the choice of glyph can always put
                // it in the foreground: 4 above 12 is a lower half block in 12 on a background of
                // 4.
                if (Sixteen(config.options) && !both_bright) {
                    const VTermScreenCell cell = terminal.Cell(row, column);
                    EXPECT_TRUE(VTERM_COLOR_IS_INDEXED(&cell.bg) && cell.bg.indexed.idx < 8)
                        << "the bright colour goes in the foreground";
                }
            }
        }
    }
}

} // namespace
} // namespace host::terminal
