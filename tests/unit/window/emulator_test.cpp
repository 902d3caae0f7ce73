// The window's terminal: cells and colours from real byte strings, the cursor, damage, the
// answers the window gives itself, the tone sequence and sixel pictures on the cells.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "host/terminal/sixel_encoder.h"
#include "host/window/emulator.h"
#include "version/version.h"

namespace {

using host::window::CellBox;
using host::window::CursorShape;
using host::window::Emulator;
using host::window::Rgb;

TEST(EmulatorTest, CellsCarryResolvedColoursAndAttributes) {
    Emulator emulator(25, 80);
    emulator.Feed("A\x1b[31;44mB\x1b[0;7mC\x1b[0;5;4mD\x1b[0;38;2;1;2;3mE\x1b[0m");
    const auto a = emulator.Cell(0, 0);
    EXPECT_EQ(a.ch, U'A');
    EXPECT_EQ(a.fg, (Rgb{170, 170, 170}));
    EXPECT_EQ(a.bg, (Rgb{0, 0, 0}));
    const auto b = emulator.Cell(0, 1);
    EXPECT_EQ(b.fg, (Rgb{170, 0, 0}));
    EXPECT_EQ(b.bg, (Rgb{0, 0, 170}));
    const auto c = emulator.Cell(0, 2); // reverse video with the default colours
    EXPECT_EQ(c.fg, (Rgb{0, 0, 0}));
    EXPECT_EQ(c.bg, (Rgb{170, 170, 170}));
    const auto d = emulator.Cell(0, 3);
    EXPECT_TRUE(d.blink);
    EXPECT_TRUE(d.underline);
    EXPECT_EQ(emulator.Cell(0, 4).fg, (Rgb{1, 2, 3}));
    EXPECT_EQ(emulator.Cell(0, 5).ch, U' ');
}

TEST(EmulatorTest, WideCharacterHasTwoHalves) {
    Emulator emulator(25, 80);
    emulator.Feed("\x1b[32m\xe4\xb8\xad!");
    const auto left = emulator.Cell(0, 0);
    const auto right = emulator.Cell(0, 1);
    EXPECT_EQ(left.ch, U'\u4e2d');
    EXPECT_TRUE(left.wide);
    EXPECT_FALSE(left.right_half);
    EXPECT_TRUE(right.right_half);
    EXPECT_EQ(right.fg, left.fg);
    EXPECT_EQ(emulator.Cell(0, 2).ch, U'!');
    EXPECT_EQ(emulator.Text(CellBox{0, 0, 1, 80}), "\xe4\xb8\xad!");
}

TEST(EmulatorTest, DamageIsOneBoxWithTheCursorsOldAndNewCells) {
    Emulator emulator(25, 80);
    emulator.TakeDamage();
    emulator.Feed("\x1b[5;10Hx");
    // The old cursor cell (0,0), the written cell (4,9) and the cursor after it (4,10).
    EXPECT_EQ(emulator.TakeDamage(), (CellBox{0, 0, 5, 11}));
    EXPECT_EQ(emulator.TakeDamage(), std::nullopt);
    emulator.Feed("\x1b[?25l");
    EXPECT_EQ(emulator.TakeDamage(), (CellBox{4, 10, 5, 11}));
    EXPECT_FALSE(emulator.Cursor().visible);
}

TEST(EmulatorTest, CursorFollowsPositionAndStyle) {
    EXPECT_EQ(Emulator(25, 80).Cursor(), host::window::WindowCursor{}); // the VGA's at start
    const struct {
        const char* bytes;
        CursorShape shape;
        bool blink;
    } cases[] = {
        {"\x1b[1 q", CursorShape::Block, true},
        {"\x1b[2 q", CursorShape::Block, false},
        {"\x1b[4 q", CursorShape::Underline, false},
        {"\x1b[5 q", CursorShape::Bar, true},
    };
    for (const auto& c : cases) {
        Emulator emulator(25, 80);
        emulator.Feed(std::string("\x1b[3;7H") + c.bytes);
        const auto cursor = emulator.Cursor();
        EXPECT_EQ(cursor.row, 2) << c.bytes;
        EXPECT_EQ(cursor.col, 6) << c.bytes;
        EXPECT_EQ(cursor.shape, c.shape) << c.bytes;
        EXPECT_EQ(cursor.blink, c.blink) << c.bytes;
    }
}

TEST(EmulatorTest, AnswersQueriesLibvtermLeavesAlone) {
    const std::string version(version::kVersion);
    const struct {
        const char* query;
        std::string reply;
    } cases[] = {
        {"\x1b[>q", "\x1bP>|ombrelin-window " + version + "\x1b\\"},
        {"\x1b[>0q", "\x1bP>|ombrelin-window " + version + "\x1b\\"},
        {"\x1b[c", "\x1b[?62;4;22c"},
        {"\x1b[0c", "\x1b[?62;4;22c"},
        {"\x1b[14t", "\x1b[4;480;640t"},
        {"\x1b[16t", "\x1b[6;20;8t"}, // rows 19 or 20 pixels high: told 20
        {"\x1b[18t", "\x1b[8;25;80t"},
        {"\x1b[?1;1;0S", "\x1b[?1;0;256S"},
        {"\x1b[?2;1;0S", "\x1b[?2;0;640;480S"},
        {"\x1b[?u", "\x1b[?0u"},
        {"\x1b]7701;x\x1b\\\x1b]2;title\x07", ""},
    };
    for (const auto& c : cases) {
        Emulator emulator(25, 80);
        emulator.Feed(c.query);
        EXPECT_EQ(emulator.TakeReply(), c.reply) << c.query + 1;
    }
}

TEST(EmulatorTest, SizeAnswersFollowThePixelSizeAndTheGrid) {
    Emulator emulator(25, 80);
    emulator.SetPixelSize(1280, 800);
    emulator.Resize(30, 100);
    emulator.Feed("\x1b[14t\x1b[16t\x1b[18t");
    EXPECT_EQ(emulator.TakeReply(), "\x1b[4;800;1280t\x1b[6;27;12t\x1b[8;30;100t");
}

TEST(EmulatorTest, KittyFlagsStackPerScreen) {
    Emulator emulator(25, 80);
    const struct {
        const char* bytes;
        int flags;
    } steps[] = {
        {"\x1b[>5u", 5},    {"\x1b[>1u", 1}, {"\x1b[=8;2u", 9},  {"\x1b[=1;3u", 8},
        {"\x1b[=3u", 3},    {"\x1b[<u", 5},  {"\x1b[?1049h", 0}, {"\x1b[>31u", 31},
        {"\x1b[?1049l", 5}, {"\x1b[<5u", 0}, {"\x1b[<u", 0},
    };
    for (const auto& step : steps) {
        emulator.Feed(step.bytes);
        EXPECT_EQ(emulator.Modes().kitty_flags, step.flags) << step.bytes + 1;
    }
    emulator.Feed("\x1b[>7u\x1b[?u");
    EXPECT_EQ(emulator.TakeReply(), "\x1b[?7u");
}

TEST(EmulatorTest, KeyModesFollowTheChildsOutputAcrossReads) {
    Emulator emulator(25, 80);
    emulator.Feed("\x1b[?1");
    emulator.Feed("h\x1b");
    emulator.Feed("=\x1b[?2004h");
    auto modes = emulator.Modes();
    EXPECT_TRUE(modes.cursor_keys_application);
    EXPECT_TRUE(modes.keypad_application);
    EXPECT_TRUE(modes.bracketed_paste);
    emulator.Feed("\x1b[!p");
    EXPECT_EQ(emulator.Modes(), host::window::KeyModes{});
}

TEST(EmulatorTest, TonesInOrderOtherCommandsIgnored) {
    Emulator emulator(25, 80);
    emulator.Feed("\x1b]7700;440\x1b\\\x1b]7700;junk\x1b\\\x1b]7700;0\x07\x1b]7700");
    emulator.Feed(";880\x1b\\");
    EXPECT_EQ(emulator.TakeTones(), (std::vector<uint32_t>{440, 0, 880}));
    EXPECT_TRUE(emulator.TakeTones().empty());
}

TEST(EmulatorTest, KeysPastesAndMouseReportsQueueInOrder) {
    Emulator emulator(25, 80);
    emulator.SendKeyBytes("a");
    emulator.Paste("one\ntwo\x1b[201~");
    EXPECT_EQ(emulator.TakeReply(), "aone\rtwo\x1b[201~");
    emulator.Feed("\x1b[?2004h\x1b[?1003h\x1b[?1006h");
    emulator.Paste("x\x1b[201~y");
    EXPECT_EQ(emulator.TakeReply(), "\x1b[200~x[201~y\x1b[201~");
    emulator.MouseMove(2, 3, 0);
    emulator.MouseButton(1, true, 1);
    emulator.MouseButton(1, false, 1);
    EXPECT_EQ(emulator.TakeReply(), "\x1b[<35;4;3M\x1b[<4;4;3M\x1b[<4;4;3m");
}

TEST(EmulatorTest, TextDropsTrailingBlanks) {
    Emulator emulator(25, 80);
    emulator.Feed("ab  \r\n cd\r\n\r\nef");
    EXPECT_EQ(emulator.Text(CellBox{0, 0, 4, 80}), "ab\n cd\n\nef");
    EXPECT_EQ(emulator.Text(CellBox{1, 2, 2, 3}), "d");
}

// A picture from the terminal host's own encoder: `width` x `height` of colour index 1.
std::string Sixel(int width, int height) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height), 1);
    std::array<uint32_t, 16> rgb{};
    rgb[1] = 0xFF0000;
    std::string out;
    host::terminal::AppendSixel(pixels.data(), width, height, rgb, out);
    return out;
}

TEST(EmulatorTest, SixelIsPlacedAtTheCursorAndTextClearsItsCells) {
    Emulator emulator(25, 80);
    emulator.Feed("\x1b[3;5H");
    emulator.TakeDamage();
    emulator.Feed(Sixel(16, 40)); // two cells wide, two of the told rows of 20 pixels
    ASSERT_EQ(emulator.Pictures().size(), 1U);
    const auto& placed = emulator.Pictures()[0];
    // Told row 2 starts at pixel 40, painted row 2 at pixel 38: the picture stands on row 2,
    // two blank pixel rows down.
    EXPECT_EQ(placed.row, 2);
    EXPECT_EQ(placed.col, 4);
    EXPECT_EQ(placed.picture.width, 16);
    EXPECT_EQ(placed.picture.height, 42);
    EXPECT_EQ(placed.picture.pixels[16 + 0], 0U);
    EXPECT_EQ(placed.picture.pixels[2 * 16], 0xFFFF0000U);
    // The cursor is left below the picture, in its first column.
    EXPECT_EQ(emulator.Cursor().row, 4);
    EXPECT_EQ(emulator.Cursor().col, 4);
    const auto damage = emulator.TakeDamage();
    ASSERT_TRUE(damage);
    EXPECT_LE(damage->row0, 2);
    EXPECT_GE(damage->row1, 5); // painted rows 2, 3 and 4 (pixels 38 to 79)
    EXPECT_LE(damage->col0, 4);
    EXPECT_GE(damage->col1, 6);

    emulator.Feed("\x1b[3;5Hx"); // over the picture's top-left cell: painted pixels 38 to 56
    ASSERT_EQ(emulator.Pictures().size(), 1U);
    const auto& picture = emulator.Pictures()[0].picture;
    EXPECT_EQ(picture.pixels[2 * 16], 0U);              // (0,2): in the written cell
    EXPECT_EQ(picture.pixels[2 * 16 + 7], 0U);          // (7,2)
    EXPECT_EQ(picture.pixels[2 * 16 + 8], 0xFFFF0000U); // (8,2): the next cell
    EXPECT_EQ(picture.pixels[19 * 16], 0xFFFF0000U);    // (0,19): the row below
    EXPECT_EQ(picture.pixels[18 * 16 + 7], 0U);         // (7,18): the cell's last pixel

    emulator.Feed("\x1b[3;6Hy\x1b[4;5Hzz\x1b[5;5Hzz");
    EXPECT_TRUE(emulator.Pictures().empty()); // nothing left to show
}

TEST(EmulatorTest, SixelSplitAcrossReadsIsShownWhole) {
    Emulator emulator(25, 80);
    // Twenty-four told rows high, as large as one picture from the terminal host gets.
    const std::string picture = "\r\nab" + Sixel(624, 480) + "cd";
    for (size_t at = 0; at < picture.size(); at += 4095) {
        emulator.Feed(std::string_view(picture).substr(at, 4095));
    }
    ASSERT_EQ(emulator.Pictures().size(), 1U);
    EXPECT_EQ(emulator.Pictures()[0].picture.width, 624);
    EXPECT_EQ(emulator.Pictures()[0].picture.height, 480);
    EXPECT_EQ(emulator.Pictures()[0].row, 0); // scrolled up by the one row it did not fit
    EXPECT_EQ(emulator.Pictures()[0].col, 2);
    EXPECT_EQ(emulator.Text(CellBox{0, 0, 25, 80}), "ab" + std::string(24, '\n') + "  cd");
}

TEST(EmulatorTest, ErasingTheScreenDropsPictures) {
    Emulator emulator(25, 80);
    emulator.Feed(Sixel(8, 6) + "\x1b[10;10H" + Sixel(8, 6));
    EXPECT_EQ(emulator.Pictures().size(), 2U);
    emulator.Feed("\x1b[2J");
    EXPECT_TRUE(emulator.Pictures().empty());
}

TEST(EmulatorTest, NewPictureReplacesTheOneItCovers) {
    Emulator emulator(25, 80);
    for (int i = 0; i < 5; ++i) {
        emulator.Feed("\x1b[1;1H" + Sixel(64, 38));
    }
    EXPECT_EQ(emulator.Pictures().size(), 1U);
}

TEST(EmulatorTest, PictureAboveTheLastRowDoesNotScroll) {
    // As the terminal host sends a full-screen picture: the told cell rows of 20 pixels, the
    // last text row left free.
    Emulator emulator(25, 80);
    emulator.Feed("top");
    std::string frame;
    for (int row = 0; row < 24; ++row) {
        frame += "\x1b[" + std::to_string(row + 1) + ";1H" + Sixel(640, 20);
    }
    emulator.Feed(frame);
    EXPECT_EQ(emulator.Pictures().size(), 24U);
    EXPECT_EQ(emulator.Pictures().front().row, 0);
    EXPECT_EQ(emulator.Pictures().back().row, 24); // told pixel 460 is painted row 24's first
    EXPECT_EQ(emulator.Cursor().row, 24);
}

TEST(EmulatorTest, PictureReachingTheBottomScrollsWithTheText) {
    Emulator emulator(25, 80);
    emulator.Feed("\x1b[2;1Hline\x1b[24;1H" + Sixel(8, 38)); // rows 23 and 24 (0-based)
    ASSERT_EQ(emulator.Pictures().size(), 1U);
    EXPECT_EQ(emulator.Pictures()[0].row, 22);
    // Told row 22 starts at pixel 440, painted row 22 at 422: 18 blank rows above it.
    EXPECT_EQ(emulator.Pictures()[0].picture.height, 18 + 38);
    EXPECT_EQ(emulator.Cell(0, 0).ch, U'l');
    EXPECT_EQ(emulator.Cursor().row, 24);
}

TEST(EmulatorTest, SixelDisplayModePlacesAtTheTopLeftWithoutMovingTheCursor) {
    Emulator emulator(25, 80);
    emulator.Feed("\x1b[?80h\x1b[10;10H" + Sixel(8, 6));
    ASSERT_EQ(emulator.Pictures().size(), 1U);
    EXPECT_EQ(emulator.Pictures()[0].row, 0);
    EXPECT_EQ(emulator.Pictures()[0].col, 0);
    EXPECT_EQ(emulator.Cursor().row, 9);
    EXPECT_EQ(emulator.Cursor().col, 9);
}

} // namespace

TEST(EmulatorTest, AProgramAsksForItsGridAndTheAnswersFollow) {
    // From 80x25 on 640x480: the grid asked for, and what the size queries then answer. The
    // pixels grow with the grid, a told cell stays 8x20.
    const struct {
        const char* request;
        int rows;
        int cols;
        const char* answers; // CSI 18 t, CSI 14 t, CSI 16 t
    } cases[] = {
        {"\x1b[8;40;100t", 40, 100, "\x1b[8;40;100t\x1b[4;768;800t\x1b[6;20;8t"},
        {"\x1b[8;0;100t", 25, 100, "\x1b[8;25;100t\x1b[4;480;800t\x1b[6;20;8t"},
        {"\x1b[8;;100t", 25, 100, "\x1b[8;25;100t\x1b[4;480;800t\x1b[6;20;8t"},
        {"\x1b[8;40t", 40, 80, "\x1b[8;40;80t\x1b[4;768;640t\x1b[6;20;8t"},
        {"\x1b[8;1;1t", 1, 1, "\x1b[8;1;1t\x1b[4;19;8t\x1b[6;19;8t"},
        {"\x1b[8;9999;99999t", 200, 400, "\x1b[8;200;400t\x1b[4;3840;3200t\x1b[6;20;8t"},
        {"\x1b[8t", 25, 80, "\x1b[8;25;80t\x1b[4;480;640t\x1b[6;20;8t"},
        {"\x1b[?8;40;100t", 25, 80, "\x1b[8;25;80t\x1b[4;480;640t\x1b[6;20;8t"},
        // Back to 80x25 after another size: the first pixels again.
        {"\x1b[8;33;81t\x1b[8;25;80t", 25, 80, "\x1b[8;25;80t\x1b[4;480;640t\x1b[6;20;8t"},
    };
    for (const auto& c : cases) {
        Emulator emulator(25, 80);
        emulator.TakeDamage();
        emulator.Feed(c.request);
        EXPECT_EQ(emulator.Rows(), c.rows) << c.request + 1;
        EXPECT_EQ(emulator.Cols(), c.cols) << c.request + 1;
        EXPECT_EQ(emulator.TakeReply(), "") << c.request + 1;
        emulator.Feed("\x1b[18t\x1b[14t\x1b[16t");
        EXPECT_EQ(emulator.TakeReply(), c.answers) << c.request + 1;
    }
}

TEST(EmulatorTest, OutputAfterAGridRequestLandsOnTheNewGrid) {
    // In the same write as the request: drawn at the new size, all of it damaged.
    Emulator emulator(25, 80);
    emulator.Feed("top\x1b[8;40;100t\x1b[40;100HZ");
    EXPECT_EQ(emulator.Cell(39, 99).ch, U'Z');
    EXPECT_EQ(emulator.Text(CellBox{0, 0, 1, 100}), "top");
    EXPECT_EQ(emulator.TakeDamage(), (CellBox{0, 0, 40, 100}));
    emulator.Feed("\x1b[8;25;80t");
    EXPECT_EQ(emulator.Cell(39, 99).ch, U' ');
    EXPECT_EQ(emulator.Cursor().row, 24);
}
