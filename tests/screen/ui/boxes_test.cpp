// Boxes: the blank, the three border styles with margins and insets, both drop shadows with
// their clipping at the screen's edges, centred titles, and odd rectangles that must never
// write off the screen.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "toolkit_fixture.h"
#include "ui/boxes.h"
#include "ui/screen_cells.h"

namespace {

using ui_test::ToolkitTest;

// Draws boxes, shadows and titles on a headless machine and compares the characters and colours
// left in its text memory. Each test hands a drawing function to one helper, which sets up the
// toolkit, covers the screen with a known character and colour, runs the function and exits; the
// pictures are read after that. Checks that need the live toolkit, such as the one on the memory
// beyond the screen, run inside the function and pass their result out through captured variables.
// That memory has to be filled with its pattern before anything is drawn.
constexpr uint16_t kFirstOffScreenByte = machine::kScreenCells * 2;

// Both bounds are inclusive and coordinates count from 1. A cell is one word with the attribute in
// the high byte and the character in the low one, so 'x' in colour 0x1F is stored as 0x1F78.
void Paint(int top, int bottom, int left, int right, uint8_t ch, uint8_t attr) {
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            ui::VideoPokeCell(ui::CellOffset(column, row), static_cast<uint16_t>(attr << 8 | ch));
        }
    }
}

// The video memory below the screen (row 26 on), filled with a pattern and checked for it.
void FillOffScreen() {
    // The counter is 32 bits wide because a 16-bit one would wrap to 0 and never finish if the
    // segment is a full 65536 bytes.
    for (uint32_t offset = kFirstOffScreenByte; offset < machine::kTextSegmentBytes; ++offset) {
        machine::Pc().PokeByte(ui::Tk().VideoSegment, static_cast<uint16_t>(offset), 0xA5);
    }
}

// Means something only after FillOffScreen in the same program, and notices a stray write only if
// the byte written differs from 0xA5.
bool OffScreenIntact() {
    for (uint32_t offset = kFirstOffScreenByte; offset < machine::kTextSegmentBytes; ++offset) {
        if (machine::Pc().InspectByte(ui::Tk().VideoSegment, static_cast<uint16_t>(offset)) !=
            0xA5) {
            return false;
        }
    }
    return true;
}

// Runs `draw` as a program on a fresh machine whose screen is all "x" in `background`.
void DrawOn(host::headless::Harness& harness, uint8_t background, std::function<void()> draw) {
    // The function itself is moved into the program, but whatever it captured by reference still
    // belongs to the test and must outlive the run.
    harness.Start([background, draw = std::move(draw)] {
        ui::ToolkitScope scope(machine::Pc());
        ui::ToolkitSetUp();
        Paint(1, 25, 1, 80, 'x', background);
        draw();
        machine::Pc().Exit(0);
    });
}

// `count` copies of a picture's line.
std::string Lines(const std::string& line, int count) {
    // The break goes in front of each copy but the first, so the result has none at its end, as
    // the pictures it is compared with.
    std::string picture;
    for (int i = 0; i < count; ++i) {
        picture += (i == 0 ? "" : "\n") + line;
    }
    return picture;
}

// Supplies the harness for tests that need one machine; the border and title tables make a new
// harness for each case instead.
class BoxTest : public ToolkitTest {};

TEST_F(BoxTest, ADialogBoxBlanksFramesAndShadesWhatLiesBehindIt) {
    int hide_before = 0;
    int hide_after = 0;
    DrawOn(harness, 0x07, [&] {
        for (const auto& [column, row] : {std::pair{31, 6}, {32, 8}, {12, 11}, {25, 11}}) {
            Paint(row, row, column, column, 219, 0x07);
        }
        hide_before = machine::Pc().Mouse().HideLevel();
        ui::DrawBox(5, 10, 10, 30, 0x1F, ui::BOX_DOUBLE | ui::BOX_SHADOW);
        hide_after = machine::Pc().Mouse().HideLevel();
    });
    // The shadow replaces no characters: the x's and blocks under it are still there, and only
    // their attributes differ, as the next picture shows.
    EXPECT_EQ(harness.Picture(4, 12, 8, 34), "xxxxxxxxxxxxxxxxxxxxxxxxxxx\n"
                                             "xx╔═══════════════════╗xxxx\n"
                                             "xx║                   ║█xxx\n"
                                             "xx║                   ║xxxx\n"
                                             "xx║                   ║x█xx\n"
                                             "xx║                   ║xxxx\n"
                                             "xx╚═══════════════════╝xxxx\n"
                                             "xxxx█xxxxxxxxxxxx█xxxxxxxxx\n"
                                             "xxxxxxxxxxxxxxxxxxxxxxxxxxx");
    const std::map<uint8_t, char> legend{{0x07, '.'}, {0x1F, 'B'}, {0x08, 's'}, {0x00, 'k'}};
    // The shadow is two columns wide and one row deep, and starts one row down and two columns in:
    // columns 31-32 from row 6, and row 11 from column 12 to 32. Letters turn to 0x08, but the
    // four full blocks turn to 0x00, because a full block shows nothing but its foreground colour
    // and would stand out in grey.
    EXPECT_EQ(harness.AttrPicture(4, 12, 8, 34, legend), "...........................\n"
                                                         "..BBBBBBBBBBBBBBBBBBBBB....\n"
                                                         "..BBBBBBBBBBBBBBBBBBBBBks..\n"
                                                         "..BBBBBBBBBBBBBBBBBBBBBss..\n"
                                                         "..BBBBBBBBBBBBBBBBBBBBBsk..\n"
                                                         "..BBBBBBBBBBBBBBBBBBBBBss..\n"
                                                         "..BBBBBBBBBBBBBBBBBBBBBss..\n"
                                                         "....kssssssssssssksssssss..\n"
                                                         "...........................");
    // The level drops by one for a hide, so a caller that wants the pointer back after DrawBox has
    // to show it once itself.
    EXPECT_EQ(hide_after, hide_before - 1) << "the pointer is left hidden one level deeper";
}

TEST_F(BoxTest, AShadowAtTheScreenEdgeShadesOnlyCellsOnTheScreen) {
    bool off_screen_intact = false;
    DrawOn(harness, 0x07, [&] {
        FillOffScreen();
        ui::DrawBox(5, 14, 50, 79, 0x1F, ui::BOX_SHADOW);  // cut after column 80
        ui::DrawBox(20, 25, 70, 80, 0x1F, ui::BOX_SHADOW); // wholly off the screen
        off_screen_intact = OffScreenIntact();
    });
    const std::map<uint8_t, char> legend{{0x07, '.'}, {0x1F, 'B'}, {0x08, 's'}};
    // Row 5 has no shadow because it starts one row lower. Rows 6-14 show the one shadow column
    // that fits, and row 15 the bottom edge out to column 80. The second box, on rows 20-25,
    // reaches the edge and leaves no shadow at all.
    EXPECT_EQ(harness.AttrPicture(4, 25, 76, 80, legend), ".....\n"
                                                          "BBBB.\n"
                                                          "BBBBs\n"
                                                          "BBBBs\n"
                                                          "BBBBs\n"
                                                          "BBBBs\n"
                                                          "BBBBs\n"
                                                          "BBBBs\n"
                                                          "BBBBs\n"
                                                          "BBBBs\n"
                                                          "BBBBs\n"
                                                          "sssss\n"
                                                          ".....\n"
                                                          ".....\n"
                                                          ".....\n"
                                                          ".....\n"
                                                          "BBBBB\n"
                                                          "BBBBB\n"
                                                          "BBBBB\n"
                                                          "BBBBB\n"
                                                          "BBBBB\n"
                                                          "BBBBB");
    EXPECT_EQ(harness.AttrPicture(15, 15, 50, 53, legend), "..ss");
    // Memory runs on from column 80 of one row to column 1 of the next, so an unclipped shadow
    // cell at column 81 of row 6 would darken column 1 of row 7.
    EXPECT_EQ(harness.AttrPicture(5, 25, 1, 2, legend), Lines("..", 21))
        << "columns 81 and 82 are not the next row's first cells";
    EXPECT_TRUE(off_screen_intact) << "row 26 is not under the screen";
}

TEST_F(BoxTest, ABlockShadowKeepsTheBackgroundUnderItsHalfBlocks) {
    DrawOn(harness, 0x30, [] {
        ui::DrawBox(5, 8, 10, 20, 0x1F, ui::BOX_DOUBLE | ui::BOX_BLOCK_SHADOW);
        ui::DrawBox(15, 18, 10, 20, 0x1F, ui::BOX_DOUBLE | ui::BOX_SHADOW | ui::BOX_BLOCK_SHADOW);
    });
    EXPECT_EQ(harness.Picture(4, 10, 9, 22), "xxxxxxxxxxxxxx\n"
                                             "x╔═════════╗▄x\n"
                                             "x║         ║█x\n"
                                             "x║         ║█x\n"
                                             "x╚═════════╝█x\n"
                                             "xx▀▀▀▀▀▀▀▀▀▀▀x\n"
                                             "xxxxxxxxxxxxxx");
    // 0x38 keeps background 3 of the painted 0x30 and takes foreground 8. A half block leaves half
    // of its cell in the background colour, so that must survive; a full block covers it, and
    // plain 0x08 will do.
    const std::map<uint8_t, char> legend{{0x30, '.'}, {0x1F, 'B'}, {0x38, 'h'}, {0x08, 's'}};
    EXPECT_EQ(harness.AttrPicture(4, 10, 9, 22, legend), "..............\n"
                                                         ".BBBBBBBBBBBh.\n"
                                                         ".BBBBBBBBBBBs.\n"
                                                         ".BBBBBBBBBBBs.\n"
                                                         ".BBBBBBBBBBBs.\n"
                                                         "..hhhhhhhhhhh.\n"
                                                         "..............");
    EXPECT_EQ(harness.AttrPicture(14, 19, 9, 22, legend), "..............\n"
                                                          ".BBBBBBBBBBB..\n"
                                                          ".BBBBBBBBBBB..\n"
                                                          ".BBBBBBBBBBB..\n"
                                                          ".BBBBBBBBBBB..\n"
                                                          "..............")
        << "both shadow bits: no shadow";
}

TEST(BoxBorder, MarginInsetAndStylePlaceTheBorder) {
    struct Case {
        uint16_t flags;
        const char* picture; // rows 2-6, columns 2-12 of a box drawn there
    };
    // Blanks at the end of a row are dropped, so an empty box of five rows reads as four line
    // breaks. The low digit of the flags moves the border inwards: 1 means one row and two
    // columns, giving rows 3-5 and columns 4-10. With BOX_INSET as well it is one column, giving
    // columns 3-11; BOX_INSET alone gives those columns but keeps rows 2-6. A margin of 3 would
    // put the top at row 5 and the bottom at row 3, so no border is drawn.
    const Case cases[] = {
        {ui::BOX_SINGLE, "┌─────────┐\n"
                         "│         │\n"
                         "│         │\n"
                         "│         │\n"
                         "└─────────┘"},
        {ui::BOX_SINGLE | 1, "\n"
                             "  ┌─────┐\n"
                             "  │     │\n"
                             "  └─────┘\n"},
        {ui::BOX_SINGLE | ui::BOX_INSET | 1, "\n"
                                             " ┌───────┐\n"
                                             " │       │\n"
                                             " └───────┘\n"},
        {ui::BOX_SINGLE | ui::BOX_INSET, " ┌───────┐\n"
                                         " │       │\n"
                                         " │       │\n"
                                         " │       │\n"
                                         " └───────┘"},
        {ui::BOX_BLOCK, "█▀▀▀▀▀▀▀▀▀█\n"
                        "█         █\n"
                        "█         █\n"
                        "█         █\n"
                        "█▄▄▄▄▄▄▄▄▄█"},
        {ui::BOX_SINGLE | ui::BOX_NO_CLEAR, "┌─────────┐\n"
                                            "│xxxxxxxxx│\n"
                                            "│xxxxxxxxx│\n"
                                            "│xxxxxxxxx│\n"
                                            "└─────────┘"},
        {0, "\n\n\n\n"},
        {0x30, "\n\n\n\n"},               // not a style: blank only
        {ui::BOX_DOUBLE | 3, "\n\n\n\n"}, // no room left for a border
        {ui::BOX_NO_CLEAR, "xxxxxxxxxxx\nxxxxxxxxxxx\nxxxxxxxxxxx\nxxxxxxxxxxx\nxxxxxxxxxxx"},
    };
    for (const Case& c : cases) {
        host::headless::Harness harness;
        const uint16_t flags = c.flags;
        DrawOn(harness, 0x07, [flags] { ui::DrawBox(2, 6, 2, 12, 0x1F, flags); });
        EXPECT_EQ(harness.Picture(2, 6, 2, 12), c.picture) << "flags " << std::hex << flags;
        EXPECT_EQ(harness.Picture(1, 7, 1, 1), "x\nx\nx\nx\nx\nx\nx") << std::hex << flags;
        // A box that clears has laid 0x1F on this cell; with BOX_NO_CLEAR the painted 0x07 stays,
        // despite the colour passed in.
        EXPECT_EQ(harness.Attr(3, 3), (flags & ui::BOX_NO_CLEAR) ? 0x07 : 0x1F)
            << "the border takes the colour already there, flags " << std::hex << flags;
    }
}

TEST(BoxTitle, TheTitleIsCentredWithTruncatingDivision) {
    struct Case {
        int left;
        int right;
        const char* title;
        int centre;
        int from; // the columns of row 3 compared
        int to;
        const char* expected;
    };
    // A centred title starts one column after (left + right - length - 1) / 2. For " Help Topics
    // ", 13 characters in columns 19-61, that is 66 / 2 = 33, so column 34. Uncentred, it starts
    // at left + 1: the last title has its '0' at column 61, hence 'E' at 75 and 'J' at 80, and the
    // rest is cut.
    const Case cases[] = {
        {19, 61, " Help Topics ", 1, 32, 48, "══ Help Topics ══"}, // columns 34-46
        {19, 61, " Help ", 0, 19, 27, "╔ Help ══"},
        {10, 31, "ab", 1, 18, 23, "══ab══"},
        // (1 + 3 - 6 - 1) / 2 is -1, not -2: the title starts at column 0, one cell off the
        // screen.
        {1, 3, "abcdef", 1, 1, 8, "bcdef"},
        {60, 80, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0, 75, 80, "EFGHIJ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        host::headless::Harness harness;
        DrawOn(harness, 0x07, [&c] {
            // Blanks replace the x's so that rows 2 and 4 read as empty unless a title character
            // strays there.
            Paint(1, 25, 1, 80, ' ', 0x07);
            const uint16_t flags = c.left == 1 ? ui::BOX_SINGLE : ui::BOX_DOUBLE;
            ui::DrawTitledBox(3, 8, c.left, c.right, 0x1F, flags, c.title, c.centre);
        });
        EXPECT_EQ(harness.Picture(3, 3, c.from, c.to), c.expected);
        EXPECT_EQ(harness.Attr(c.from + 2, 3), 0x1F) << "the title takes the border's colour";
        EXPECT_EQ(harness.Picture(4, 4, 1, c.left - 1), "") << "nothing goes on to the next row";
        // In memory, column 0 of row 3 is column 80 of row 2, where the 'a' of "abcdef" would land
        // if it were not dropped.
        EXPECT_EQ(harness.Picture(2, 2), "") << "nothing lands on the row above";
    }
}

TEST(ShadeCell, CellsOffTheScreenAreLeftAlone) {
    host::headless::Harness harness;
    bool off_screen_intact = false;
    DrawOn(harness, 0x07, [&] {
        Paint(3, 3, 5, 6, 'A', 0x4E);
        Paint(3, 3, 7, 11, 219, 0x4E);
        // This overwrites the line above from column 8 on, so column 7 holds 219 and columns 8-11
        // hold 220, and one cell of each kind gets shaded.
        Paint(3, 3, 8, 11, 220, 0x4E);
        FillOffScreen();
        for (const auto& [column, row] : {std::pair{5, 3},
                                          {6, 3},
                                          {7, 3},
                                          {8, 3},
                                          {1, 1},
                                          {80, 25},
                                          {81, 1},
                                          {82, 7},
                                          {0, 5},
                                          {5, 0},
                                          {1, 26},
                                          {-3, -3},
                                          {INT_MAX, INT_MAX}}) {
            ui::ShadeCell(column, row);
        }
        off_screen_intact = OffScreenIntact();
    });
    const std::map<uint8_t, char> legend{{0x07, '.'}, {0x4E, 'o'}, {0x08, 's'}, {0x00, 'k'}};
    EXPECT_EQ(harness.AttrPicture(3, 3, 4, 9, legend), ".sskko") << "letters grey, blocks black";
    EXPECT_EQ(harness.Attr(1, 1), 0x08);
    EXPECT_EQ(harness.Attr(80, 25), 0x08);
    // These are the cells the off-screen positions would hit if offsets were worked out unchecked:
    // (81, 1) falls on (1, 2), (82, 7) on (2, 8) and (0, 5) on (80, 4).
    EXPECT_EQ(harness.Attr(1, 2), 0x07) << "column 81";
    EXPECT_EQ(harness.Attr(2, 8), 0x07) << "column 82";
    EXPECT_EQ(harness.Attr(80, 4), 0x07) << "column 0";
    EXPECT_TRUE(off_screen_intact);
}

TEST(BoxOddInput, NoRectangleWritesOffTheScreen) {
    struct Case {
        int top;
        int bottom;
        int left;
        int right;
        uint16_t flags;
        // Whether a screen cell should change, in character or colour. It is checked both ways, so
        // a box that ought to show but does not fails too.
        bool touches_screen;
        const char* title = nullptr; // DrawTitledBox (centred) when given
    };
    constexpr uint16_t kDialog = ui::BOX_DOUBLE | ui::BOX_SHADOW | 1;
    constexpr uint16_t kBlocky = ui::BOX_BLOCK | ui::BOX_BLOCK_SHADOW | 1;
    // A shadow can reach the screen when its box does not: for a box at column 0 the shadow
    // columns are 1 and 2, and under row 0 a block shadow lies on row 1. The int extremes are
    // there because a sum such as bottom + 1 overflows at INT_MAX unless it is clipped or widened
    // first.
    const Case cases[] = {
        {5, 10, -20, -3, kDialog, false},       // left of the screen
        {5, 10, -20, -3, kBlocky, false},       //
        {5, 10, 81, 100, kDialog, false},       // right of it
        {5, 10, 81, 100, kBlocky, false},       //
        {26, 30, 10, 20, kDialog, false},       // below it
        {-10, -1, 10, 20, kDialog, false},      // above it
        {10, 5, 30, 20, kDialog, false},        // corners swapped
        {5, 10, 0, 0, kDialog, true},           // shadow only
        {0, 0, 10, 20, kBlocky, true},          // block shadow only
        {-5, 40, -10, 100, kDialog, true},      // around the whole screen
        {-5, 40, -10, 100, kBlocky | 15, true}, //
        {INT_MIN, INT_MAX, INT_MIN, INT_MAX, kDialog, true},
        {INT_MAX, INT_MAX, INT_MAX, INT_MAX, kBlocky, false},
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN, kBlocky, false},
        {1, 25, 1, 80, ui::BOX_SINGLE | ui::BOX_INSET | 0x0F, true},
        {INT_MIN, INT_MAX, INT_MIN, INT_MAX, kDialog, true, " Title "},
        {INT_MAX, INT_MAX, INT_MIN, INT_MAX, kDialog, false, " Title "},
        {3, 5, 70, 90, kDialog, true,
         "a title far wider than the screen, so wide that it runs "
         "past either edge of it, whichever way it is centred"},
    };
    std::vector<bool> off_intact;
    std::vector<bool> screen_untouched;
    host::headless::Harness harness;
    DrawOn(harness, 0x07, [&] {
        machine::Machine& pc = machine::Pc();
        for (const Case& c : cases) {
            // The cases share one program, so the screen and the memory beyond it are both
            // refilled, or a case would be judged by what earlier boxes left.
            Paint(1, 25, 1, 80, 'x', 0x07);
            FillOffScreen();
            if (c.title == nullptr) {
                ui::DrawBox(c.top, c.bottom, c.left, c.right, 0x1F, c.flags);
            } else {
                ui::DrawTitledBox(c.top, c.bottom, c.left, c.right, 0x1F, c.flags, c.title, 1);
            }
            off_intact.push_back(OffScreenIntact());
            bool untouched = true;
            // Even offsets hold characters and odd ones attributes. Both are compared because a
            // plain shadow changes attributes alone, as in the case at column 0.
            for (uint16_t offset = 0; offset < kFirstOffScreenByte; offset += 2) {
                untouched = untouched && pc.InspectByte(ui::Tk().VideoSegment, offset) == 'x' &&
                            pc.InspectByte(ui::Tk().VideoSegment,
                                           static_cast<uint16_t>(offset + 1)) == 0x07;
            }
            screen_untouched.push_back(untouched);
        }
    });
    // Stops here if the program did not get through the whole table, since the loop below would
    // index past the end of the shorter vectors.
    ASSERT_EQ(off_intact.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::to_string(c.top) + ".." + std::to_string(c.bottom) + " x " +
                     std::to_string(c.left) + ".." + std::to_string(c.right));
        EXPECT_TRUE(off_intact[i]);
        EXPECT_EQ(screen_untouched[i], !c.touches_screen);
    }
}

} // namespace
