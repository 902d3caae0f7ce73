// The painter's pixels: a known screen matches reference pictures at scale 1 and 2 (the font,
// the palette, the cursor, blink, the half-block shadow), the 4:3 and square layouts, seamless
// block elements, pictures over cells, and a box painted without touching anything outside it.
//
// OMBRELIN_WRITE_WINDOW_REFERENCES=1 rewrites the reference pictures (look at them before
// committing them).
#include "host/window/screen_painter.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "host/png/png_file.h"
#include "host/window/emulator.h"
#include "host/window/glyph_set.h"
#include "host/window/vga_palette.h"
#include "machine/cp437.h"

namespace host::window {
namespace {

constexpr uint32_t kSentinel = 0xFF123456;

class FakeScreen : public CellSource {
public:
    FakeScreen(int rows, int cols)
        : rows_(rows), cols_(cols), cells_(static_cast<size_t>(rows * cols)) {}
    int Rows() const override { return rows_; }
    int Cols() const override { return cols_; }
    WindowCell Cell(int row, int col) const override { return cells_[Index(row, col)]; }
    WindowCursor Cursor() const override { return cursor; }
    const std::vector<PlacedPicture>& Pictures() const override { return pictures; }

    WindowCell& At(int row, int col) { return cells_[Index(row, col)]; }
    // Writes UTF-32 text from (row, col) in the given colours; returns the next column.
    int Put(int row, int col, std::u32string_view text, int fg, int bg) {
        for (const char32_t ch : text) {
            WindowCell& cell = At(row, col++);
            cell.ch = ch;
            cell.fg = VgaColour(fg);
            cell.bg = VgaColour(bg);
        }
        return col;
    }
    void PutWide(int row, int col, char32_t ch, int fg, int bg) {
        Put(row, col, std::u32string(2, ch), fg, bg);
        At(row, col).wide = true;
        At(row, col + 1).right_half = true;
        At(row, col + 1).ch = 0;
    }

    WindowCursor cursor;
    std::vector<PlacedPicture> pictures;

private:
    size_t Index(int row, int col) const { return static_cast<size_t>(row * cols_ + col); }
    int rows_;
    int cols_;
    std::vector<WindowCell> cells_;
};

// The known screen: text in colours, the symbols from each font, a blinking cell, underlined
// text, a frame with the menu's half-block shadow, the shades, a wide character and the cursor.
FakeScreen KnownScreen() {
    FakeScreen screen(8, 24);
    for (int row = 0; row < 8; ++row) {
        screen.Put(row, 0, std::u32string(24, U' '), 7, 1);
    }
    screen.Put(0, 0, U" Ombrelin \u263A\u263B\u2665\u25BA\u25C4\u2302 \u00E9\u00DF ", 15, 1);
    for (int colour = 0; colour < 16; ++colour) {
        screen.Put(1, colour, U"\u2588", colour, 0);
        screen.Put(2, colour,
                   std::u32string(1, static_cast<char32_t>(U'a' + static_cast<char32_t>(colour))),
                   15 - colour, colour);
    }
    int col = screen.Put(3, 1, U"Blink:", 14, 1);
    screen.Put(3, col, U"B", 12, 1);
    screen.At(3, col).blink = true;
    col = screen.Put(3, col + 2, U"under", 11, 1);
    for (int c = col - 5; c < col; ++c) {
        screen.At(3, c).underline = true;
    }
    // A frame with its shadow: ▄ along the top-right, █ beside it, ▀ along the bottom.
    screen.Put(4, 2, U"\u2554\u2550\u2550\u2550\u2550\u2557", 0, 7);
    screen.Put(5, 2, U"\u255A\u2550\u2550\u2550\u2550\u255D", 0, 7);
    screen.Put(4, 8, U"\u2584", 0, 1);
    screen.Put(5, 8, U"\u2588", 0, 1);
    screen.Put(6, 3, U"\u2580\u2580\u2580\u2580\u2580\u2580", 0, 1);
    screen.Put(4, 11, U"\u2591\u2592\u2593\u2588\u2596\u259A\u2590", 10, 1);
    screen.PutWide(5, 11, U'\u4E2D', 15, 4);
    screen.Put(5, 14, U"\u235F\U0001F600", 15, 1);
    screen.cursor = {6, 12, true, true, CursorShape::Underline};
    screen.Put(6, 10, U"C:\\>", 7, 0);
    return screen;
}

const GlyphSet& InstalledGlyphs() {
    static const GlyphSet glyphs = [] {
        std::string error;
        std::optional<GlyphSet> loaded = GlyphSet::Load(FontFiles{}, error);
        if (!loaded) {
            ADD_FAILURE() << error;
            return GlyphSet(PsfFont{8, 16, 0, {}, {}}, std::nullopt);
        }
        return std::move(*loaded);
    }();
    return glyphs;
}

Canvas PaintAll(const CellSource& screen, PixelLayout layout, BlinkPhase phase = {}) {
    ScreenPainter painter(InstalledGlyphs(), layout, screen.Rows(), screen.Cols());
    Canvas canvas;
    painter.PaintAll(canvas, screen, phase);
    return canvas;
}

uint32_t At(const Canvas& canvas, int x, int y) {
    return canvas.pixels[static_cast<size_t>(y * canvas.width + x)];
}

uint32_t Argb(Rgb rgb) {
    return 0xFF000000u | uint32_t{rgb.r} << 16 | uint32_t{rgb.g} << 8 | rgb.b;
}

bool WriteReference(const std::string& path, const Canvas& canvas) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(canvas.width);
    image.height = static_cast<png_uint_32>(canvas.height);
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb;
    for (const uint32_t pixel : canvas.pixels) {
        rgb.push_back(static_cast<png_byte>(pixel >> 16));
        rgb.push_back(static_cast<png_byte>(pixel >> 8));
        rgb.push_back(static_cast<png_byte>(pixel));
    }
    const bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

// Compares with a reference picture pixel by pixel, naming the first difference.
void ExpectMatchesReference(const Canvas& canvas, const std::string& name) {
    const std::string path = std::string(OMBRELIN_TEST_DATA) + "/window/" + name;
    if (std::getenv("OMBRELIN_WRITE_WINDOW_REFERENCES") != nullptr) {
        ASSERT_TRUE(WriteReference(path, canvas)) << path;
    }
    std::string error;
    const std::optional<host::png::RgbImage> reference = host::png::ReadPng(path, &error);
    ASSERT_TRUE(reference) << path << ": " << error;
    ASSERT_EQ(reference->width, canvas.width) << name;
    ASSERT_EQ(reference->height, canvas.height) << name;
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            const uint32_t want = reference->pixels[static_cast<size_t>(y * canvas.width + x)];
            ASSERT_EQ(At(canvas, x, y) & 0xFFFFFF, want)
                << name << " differs first at " << x << "," << y;
        }
    }
}

TEST(ScreenPainterTest, AKnownScreenMatchesItsReferencePictures) {
    const FakeScreen screen = KnownScreen();
    ExpectMatchesReference(PaintAll(screen, {1, true}), "screen_4x3_scale1.png");
    ExpectMatchesReference(PaintAll(screen, {2, true}), "screen_4x3_scale2.png");
    ExpectMatchesReference(PaintAll(screen, {1, false}), "screen_square_scale1.png");
}

// The bytes a program would write for a screen: each cell's colours and attributes, then its
// character; the cursor placed last, shown as a blinking underline.
std::string BytesFor(const FakeScreen& screen) {
    std::string out;
    const auto sgr = [&out](const char* what, Rgb rgb) {
        out += std::string("\x1b[") + what + ";2;" + std::to_string(rgb.r) + ";" +
               std::to_string(rgb.g) + ";" + std::to_string(rgb.b) + "m";
    };
    for (int row = 0; row < screen.Rows(); ++row) {
        out += "\x1b[" + std::to_string(row + 1) + ";1H";
        for (int col = 0; col < screen.Cols(); ++col) {
            const WindowCell cell = screen.Cell(row, col);
            if (cell.right_half) {
                continue;
            }
            out += "\x1b[0";
            out += cell.blink ? ";5" : "";
            out += cell.underline ? ";4" : "";
            out += "m";
            sgr("38", cell.fg);
            sgr("48", cell.bg);
            machine::AppendUtf8(out, cell.ch);
        }
    }
    const WindowCursor cursor = screen.Cursor();
    out += "\x1b[0m\x1b[3 q\x1b[" + std::to_string(cursor.row + 1) + ";" +
           std::to_string(cursor.col + 1) + "H";
    return out;
}

// The same screen written by a program: the emulator's cells paint the same reference pixels.
TEST(ScreenPainterTest, AKnownScreenFedThroughTheEmulatorMatchesItsReferencePicture) {
    FakeScreen screen = KnownScreen();
    // A terminal takes U+1F600 for a wide character; a narrow one beyond the fonts' plane
    // (U+10000) shows the same replacement box in the cell.
    ASSERT_EQ(screen.Cell(5, 15).ch, U'\U0001F600');
    screen.At(5, 15).ch = U'\U00010000';
    Emulator emulator(screen.Rows(), screen.Cols());
    emulator.Feed(BytesFor(screen));
    for (int row = 0; row < screen.Rows(); ++row) {
        for (int col = 0; col < screen.Cols(); ++col) {
            WindowCell want = screen.Cell(row, col);
            if (want.right_half) {
                want.ch = emulator.Cell(row, col).ch; // a right half's character means nothing
            }
            ASSERT_EQ(emulator.Cell(row, col), want) << row << "," << col;
        }
    }
    ASSERT_EQ(emulator.Cursor(), screen.Cursor());
    ExpectMatchesReference(PaintAll(emulator, {1, true}), "screen_4x3_scale1.png");
}

TEST(ScreenPainterTest, LayoutsGiveTheVgaMonitorsShape) {
    const struct {
        PixelLayout layout;
        int rows;
        int cols;
        int width;
        int height;
        int shortest_row;
        int tallest_row;
    } cases[] = {
        {{1, true}, 25, 80, 640, 480, 19, 20},
        {{2, true}, 25, 80, 1280, 960, 38, 39},
        {{3, true}, 25, 80, 1920, 1440, 57, 58},
        {{1, false}, 25, 80, 640, 400, 16, 16},
        {{3, false}, 25, 80, 1920, 1200, 48, 48},
        {{1, true}, 50, 132, 1056, 960, 19, 20},
        {{0, true}, 25, 80, 640, 480, 19, 20},                // a scale below 1 is taken as 1
        {{1 << 30, false}, 25, 80, 40960, 25600, 1024, 1024}, // an absurd one as 64
    };
    for (const auto& test : cases) {
        ScreenPainter painter(InstalledGlyphs(), test.layout, test.rows, test.cols);
        EXPECT_EQ(painter.Width(), test.width);
        EXPECT_EQ(painter.Height(), test.height);
        int shortest = 1 << 20;
        int tallest = 0;
        int expected_top = 0;
        for (int row = 0; row < test.rows; ++row) {
            const CellRect cell = painter.CellArea(row, test.cols - 1);
            EXPECT_EQ(cell.y, expected_top) << row;
            EXPECT_EQ(cell.x, (test.cols - 1) * cell.w);
            expected_top += cell.h;
            shortest = std::min(shortest, cell.h);
            tallest = std::max(tallest, cell.h);
        }
        EXPECT_EQ(expected_top, test.height) << "the rows fill the canvas";
        EXPECT_EQ(shortest, test.shortest_row);
        EXPECT_EQ(tallest, test.tallest_row);
    }
    // 4:3 at scale 1: the taller rows spread evenly, one in five.
    ScreenPainter painter(InstalledGlyphs(), {1, true}, 25, 80);
    for (int row = 0; row < 25; ++row) {
        EXPECT_EQ(painter.CellArea(row, 0).h, row % 5 == 4 ? 20 : 19) << row;
    }
}

// A column of ▄ over ▀ (the shadow under a frame's edge) and of █: the foreground runs without a
// gap from the middle of the upper cell to the middle of the lower one, at every layout.
TEST(ScreenPainterTest, HalfBlocksMeetWithoutAGap) {
    FakeScreen screen(6, 2);
    for (int row = 0; row < 6; ++row) {
        screen.Put(row, 0, row % 2 == 0 ? U"\u2584" : U"\u2580", 14, 1);
        screen.Put(row, 1, U"\u2588", 14, 1);
    }
    screen.cursor.visible = false;
    const uint32_t yellow = Argb(VgaColour(14));
    const uint32_t blue = Argb(VgaColour(1));
    for (const PixelLayout layout : {PixelLayout{1, true}, PixelLayout{2, true},
                                     PixelLayout{3, true}, PixelLayout{2, false}}) {
        const Canvas canvas = PaintAll(screen, layout);
        ScreenPainter painter(InstalledGlyphs(), layout, 6, 2);
        for (int pair = 0; pair < 3; ++pair) {
            const CellRect lower_half = painter.CellArea(2 * pair, 0);
            const CellRect upper_half = painter.CellArea(2 * pair + 1, 0);
            for (int y = lower_half.y; y < upper_half.y + upper_half.h; ++y) {
                const bool inside = y >= lower_half.y + lower_half.h / 2 &&
                                    y < upper_half.y + (upper_half.h + 1) / 2;
                // The half cut may round either way by a pixel row; both cells cut alike.
                const bool edge =
                    y == lower_half.y + lower_half.h / 2 || y == upper_half.y + upper_half.h / 2;
                for (int x = 0; x < lower_half.w; ++x) {
                    if (!edge) {
                        ASSERT_EQ(At(canvas, x, y), inside ? yellow : blue)
                            << "scale " << layout.scale << " at " << x << "," << y;
                    }
                }
            }
        }
        for (int y = 0; y < canvas.height; ++y) {
            for (int x = canvas.width / 2; x < canvas.width; ++x) {
                ASSERT_EQ(At(canvas, x, y), yellow) << "█ at " << x << "," << y;
            }
        }
    }
}

// Pictures as the saver sends them: a 640x480 picture over 80x25 cells lands pixel for pixel at
// scale 1, in k x k blocks at scale k, squeezed into the rows with square pixels.
TEST(ScreenPainterTest, AFullScreenPictureLandsPixelForPixel) {
    FakeScreen screen(25, 80);
    screen.cursor.visible = false;
    Picture picture{640, 480, {}};
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            picture.pixels.push_back(0xFF000000u | static_cast<uint32_t>(x) << 12 |
                                     static_cast<uint32_t>(y));
        }
    }
    screen.pictures.push_back({0, 0, picture});
    const struct {
        PixelLayout layout;
        int across; // canvas pixels per picture pixel, across
        int down_num;
        int down_den; // picture row = canvas row * down_num / down_den
    } cases[] = {
        {{1, true}, 1, 1, 1},  {{2, true}, 2, 1, 2},   {{3, true}, 3, 1, 3},
        {{1, false}, 1, 6, 5}, {{2, false}, 2, 6, 10},
    };
    for (const auto& test : cases) {
        const Canvas canvas = PaintAll(screen, test.layout);
        for (int y = 0; y < canvas.height; ++y) {
            for (int x = 0; x < canvas.width; ++x) {
                const uint32_t want = 0xFF000000u | static_cast<uint32_t>(x / test.across) << 12 |
                                      static_cast<uint32_t>(y * test.down_num / test.down_den);
                ASSERT_EQ(At(canvas, x, y), want)
                    << "scale " << test.layout.scale << " at " << x << "," << y;
            }
        }
    }
}

TEST(ScreenPainterTest, TransparentPicturePixelsLeaveTheCells) {
    FakeScreen screen(4, 6);
    screen.Put(1, 1, U"\u2588\u2588\u2588", 2, 0);
    screen.cursor.visible = false;
    Picture picture{20, 30, std::vector<uint32_t>(600, 0xFFFF00FF)};
    for (int y = 5; y < 25; ++y) {
        for (int x = 4; x < 12; ++x) {
            picture.pixels[static_cast<size_t>(y * 20 + x)] = 0x00FFFFFF; // alpha 0
        }
    }
    const Canvas cells_only = PaintAll(screen, {2, true});
    screen.pictures.push_back({1, 1, picture});
    const Canvas canvas = PaintAll(screen, {2, true});
    ScreenPainter painter(InstalledGlyphs(), {2, true}, 4, 6);
    const CellRect origin = painter.CellArea(1, 1);
    for (int y = 0; y < canvas.height; ++y) {
        for (int x = 0; x < canvas.width; ++x) {
            const int px = (x - origin.x) / 2;
            const int py = (y - origin.y) / 2;
            const bool covered = x >= origin.x && px < 20 && y >= origin.y && py < 30;
            const bool hole = px >= 4 && px < 12 && py >= 5 && py < 25;
            EXPECT_EQ(At(canvas, x, y), covered && !hole ? 0xFFFF00FFu : At(cells_only, x, y))
                << x << "," << y;
        }
    }
    EXPECT_NE(At(cells_only, origin.x + 9, origin.y + 11), 0xFFFF00FFu) << "a cell in the hole";
}

// What the blink and the cursor change, against the same screen with blinking text shown and
// no cursor.
TEST(ScreenPainterTest, BlinkAndCursorPhases) {
    FakeScreen screen(3, 6);
    screen.Put(1, 0, U"ABCDEF", 15, 1);
    screen.At(1, 2).blink = true;
    screen.At(1, 2).underline = true;
    const uint32_t white = Argb(VgaColour(15));
    const uint32_t blue = Argb(VgaColour(1));
    const PixelLayout layout{2, true};
    ScreenPainter painter(InstalledGlyphs(), layout, 3, 6);
    FakeScreen plain = screen;
    plain.cursor.visible = false;
    const Canvas reference = PaintAll(plain, layout);

    const CellRect blink_cell = painter.CellArea(1, 2);
    const CellRect cursor_cell = painter.CellArea(1, 4);
    // Each case: which pixels differ from the reference, and what colour they take.
    const struct {
        const char* name;
        WindowCursor cursor;
        BlinkPhase phase;
        bool blink_cell_blank;
        int cursor_rows_first; // font rows the cursor covers in its cell (-1: none)
        int cursor_rows_last;
        int cursor_columns; // font columns, from the left
        bool reversed;
    } cases[] = {
        {"underline on",
         {1, 4, true, true, CursorShape::Underline},
         {true, true},
         false,
         13,
         14,
         8,
         false},
        {"underline off",
         {1, 4, true, true, CursorShape::Underline},
         {true, false},
         false,
         -1,
         -1,
         0,
         false},
        {"steady underline",
         {1, 4, true, false, CursorShape::Underline},
         {false, false},
         true,
         13,
         14,
         8,
         false},
        {"hidden", {1, 4, false, false, CursorShape::Block}, {true, true}, false, -1, -1, 0, false},
        {"block", {1, 4, true, true, CursorShape::Block}, {true, true}, false, 0, 15, 8, true},
        {"bar", {1, 4, true, true, CursorShape::Bar}, {false, true}, true, 0, 15, 2, false},
    };
    for (const auto& test : cases) {
        screen.cursor = test.cursor;
        const Canvas canvas = PaintAll(screen, layout, test.phase);
        for (int y = 0; y < canvas.height; ++y) {
            for (int x = 0; x < canvas.width; ++x) {
                uint32_t want = At(reference, x, y);
                const bool in_blink = x >= blink_cell.x && x < blink_cell.x + blink_cell.w &&
                                      y >= blink_cell.y && y < blink_cell.y + blink_cell.h;
                if (in_blink && test.blink_cell_blank) {
                    want = blue;
                }
                const bool in_cursor = x >= cursor_cell.x && x < cursor_cell.x + cursor_cell.w &&
                                       y >= cursor_cell.y && y < cursor_cell.y + cursor_cell.h;
                if (in_cursor && test.cursor_rows_first >= 0) {
                    const int font_row = (y - cursor_cell.y) * 16 / cursor_cell.h;
                    const int font_col = (x - cursor_cell.x) / layout.scale;
                    if (font_row >= test.cursor_rows_first && font_row <= test.cursor_rows_last &&
                        font_col < test.cursor_columns) {
                        want = test.reversed ? (want == white ? blue : white) : white;
                    }
                }
                ASSERT_EQ(At(canvas, x, y), want) << test.name << " at " << x << "," << y;
            }
        }
    }
    // The blinking cell's underline shows in the on phase.
    const int underline_y = blink_cell.y + blink_cell.h * 14 / 16 + 1;
    EXPECT_EQ(At(reference, blink_cell.x, underline_y), white);
}

// Paint of a box writes exactly the box's pixels, and what it writes is what a whole paint
// writes there: wide characters cut by the box edge, pictures and the cursor included.
TEST(ScreenPainterTest, PaintingABoxTouchesOnlyThatBox) {
    FakeScreen screen = KnownScreen();
    screen.cursor = {5, 12, true, false, CursorShape::Block}; // on the wide character's right half
    screen.pictures.push_back({2, 3, Picture{30, 50, std::vector<uint32_t>(1500, 0xFF00FF00)}});
    const PixelLayout layout{2, true};
    const Canvas whole = PaintAll(screen, layout);
    ScreenPainter painter(InstalledGlyphs(), layout, screen.Rows(), screen.Cols());
    const CellBox boxes[] = {
        {5, 12, 6, 13},   // the right half of the wide character, under the cursor
        {5, 10, 7, 12},   // its left half and the cell before it
        {0, 0, 1, 1},     // a corner
        {2, 4, 5, 9},     // across the picture's edge and the frame
        {7, 20, 8, 24},   // the far corner
        {-3, -3, 2, 100}, // beyond the grid: clipped to it
        {3, 3, 3, 9},     // empty
    };
    for (const CellBox& box : boxes) {
        Canvas canvas{whole.width, whole.height,
                      std::vector<uint32_t>(whole.pixels.size(), kSentinel)};
        painter.Paint(canvas, screen, {}, box);
        const CellRect area = painter.BoxArea(box);
        for (int y = 0; y < canvas.height; ++y) {
            for (int x = 0; x < canvas.width; ++x) {
                const bool inside =
                    x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
                ASSERT_EQ(At(canvas, x, y), inside ? At(whole, x, y) : kSentinel)
                    << "box " << box.row0 << "," << box.col0 << "-" << box.row1 << "," << box.col1
                    << " at " << x << "," << y;
            }
        }
    }
}

TEST(ScreenPainterTest, TheCanvasIsSizedForTheLayoutAndGrid) {
    FakeScreen screen(25, 80);
    ScreenPainter painter(InstalledGlyphs(), {1, true}, 25, 80);
    Canvas canvas;
    painter.Paint(canvas, screen, {}, CellBox{0, 0, 1, 1});
    EXPECT_EQ(canvas.width, 640);
    EXPECT_EQ(canvas.height, 480);
    EXPECT_EQ(canvas.pixels.size(), 640u * 480u);
    painter.SetLayout({2, false});
    painter.Resize(30, 100);
    painter.PaintAll(canvas, screen, {}); // a source smaller than the grid: the rest is black
    EXPECT_EQ(canvas.width, 1600);
    EXPECT_EQ(canvas.height, 960);
    EXPECT_EQ(At(canvas, 1599, 959), 0xFF000000u);
}

// The selection shows as reverse video: inside its box the pixels are those of the same cells
// with their colours swapped (the cursor, a wide character and blink included, a picture's
// colours inverted); outside they are untouched. The cells are not changed.
TEST(ScreenPainterTest, TheSelectionShowsItsCellsReversed) {
    const CellBox selection{2, 1, 7, 13};
    const uint32_t green = 0xFF00AA00;
    for (const CursorShape shape : {CursorShape::Underline, CursorShape::Block, CursorShape::Bar}) {
        FakeScreen screen = KnownScreen();
        screen.cursor.shape = shape;
        screen.cursor.blink = false;
        // A picture half in the box (columns 0 to 1 of row 4).
        screen.pictures.push_back({4, 0, Picture{16, 8, std::vector<uint32_t>(128, green)}});
        FakeScreen reversed = screen;
        for (int row = selection.row0; row < selection.row1; ++row) {
            for (int col = selection.col0; col < selection.col1; ++col) {
                std::swap(reversed.At(row, col).fg, reversed.At(row, col).bg);
            }
        }
        const PixelLayout layout{2, true};
        const Canvas plain = PaintAll(screen, layout);
        const Canvas swapped = PaintAll(reversed, layout);
        ScreenPainter painter(InstalledGlyphs(), layout, screen.Rows(), screen.Cols());
        painter.SetSelection(selection);
        Canvas shown;
        painter.PaintAll(shown, screen, {});
        const CellRect box = painter.BoxArea(selection);
        const int picture_top = 4 * 96 / 5 * 2; // row 4's top at scale 1, scaled
        for (int y = 0; y < shown.height; ++y) {
            for (int x = 0; x < shown.width; ++x) {
                const bool inside =
                    x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h;
                const bool on_picture = x < 16 * 2 && y >= picture_top && y < picture_top + 8 * 2;
                const uint32_t expected = !inside      ? At(plain, x, y)
                                          : on_picture ? (0xFF000000 | ~green)
                                                       : At(swapped, x, y);
                ASSERT_EQ(At(shown, x, y), expected)
                    << "cursor " << static_cast<int>(shape) << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(screen.Cell(2, 1).fg, KnownScreen().Cell(2, 1).fg);
    }
    // Taken away, the cells show as before.
    FakeScreen screen = KnownScreen();
    ScreenPainter painter(InstalledGlyphs(), {1, true}, screen.Rows(), screen.Cols());
    painter.SetSelection(selection);
    Canvas canvas;
    painter.PaintAll(canvas, screen, {});
    painter.SetSelection(std::nullopt);
    painter.PaintAll(canvas, screen, {});
    EXPECT_EQ(canvas.pixels, PaintAll(screen, {1, true}).pixels);
}

} // namespace
} // namespace host::window
