// The renderer's bytes: what one frame costs, the SGR of each colour depth, the glyphs, the
// cursor. Whether a terminal shows the right screen is checked on libvterm in
// renderer_vterm_test.cpp.
#include "host/terminal/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace host::terminal {
namespace {

using machine::CursorStyle;
using machine::Frame;

// The last false leaves out the ?2026 markers around a frame, so the expected strings hold just
// the change itself.
constexpr RenderOptions kPlain{ColourDepth::TrueColour, false, false};

// A cell has the attribute in its high byte and the character in the low one: 0720h is a blank in
// grey on black. The cursor is hidden so that no cursor bytes mix with the output for the cells.
Frame Filled(uint16_t cell) {
    Frame frame;
    frame.cells.fill(cell);
    frame.cursor_style = CursorStyle::Hidden;
    return frame;
}

// Rows and columns count from 0, and row 24, column 79 is the last cell, 1999. A column of 80 or
// more would land in the next row.
void Put(Frame& frame, int row, int column, uint16_t cell) {
    frame.cells[static_cast<size_t>(row * 80 + column)] = cell;
}

// The string is new each time but the renderer remembers what it has sent. The first call on a
// renderer gives a full repaint, and later ones give only the differences.
std::string RenderOnce(Renderer& renderer, const Frame& frame) {
    std::string out;
    renderer.Render(frame, out);
    return out;
}

TEST(RendererTest, SendsNothingWhenNothingChanged) {
    Renderer renderer(RenderOptions{});
    Frame frame = Filled(0x0720);
    frame.cursor_style = CursorStyle::Block;
    const std::string first = RenderOnce(renderer, frame);
    EXPECT_TRUE(first.starts_with("\x1b[?2026h"));
    EXPECT_TRUE(first.ends_with("\x1b[?2026l"));
    EXPECT_EQ(RenderOnce(renderer, frame), "");

    // Render appends to the string it is given and must leave earlier content alone, even when it
    // has nothing to add.
    std::string out = "kept";
    renderer.Render(frame, out);
    EXPECT_EQ(out, "kept");

    // After Invalidate nothing about the terminal is taken for known: not the cells, the pen,
    // the cursor's cell, visibility or shape.
    renderer.Invalidate();
    EXPECT_EQ(RenderOnce(renderer, frame), first);
}

TEST(RendererTest, OneChangedCellCostsAMoveTheSgrAndTheGlyph) {
    struct Case {
        int row;
        int column;
        uint16_t cell;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {5, 10, 0x1E58, "\x1b[6;11H\x1b[38;2;255;255;85;48;2;0;0;170mX"},
        {0, 0, 0x0758, "\x1b[HX"},
        {0, 79, 0x0758, "\x1b[;80HX"},
        // The repaint ended erasing the last row from its first column, where the cursor stays.
        {24, 0, 0x0758, "X"},
        // After the terminal's default pen both colours are set.
        {24, 79, 0x0F58, "\x1b[80G\x1b[38;2;255;255;255;48;2;0;0;0mX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column);
        Renderer renderer(kPlain);
        Frame frame = Filled(0x0720);
        RenderOnce(renderer, frame);
        Put(frame, c.row, c.column, c.cell);
        EXPECT_EQ(RenderOnce(renderer, frame), c.expected);
    }

    Renderer synchronized(RenderOptions{});
    Frame frame = Filled(0x0720);
    RenderOnce(synchronized, frame);
    Put(frame, 2, 3, 0x0741);
    EXPECT_EQ(RenderOnce(synchronized, frame), "\x1b[3;4HA") << "a small change needs no frame";
    for (int row = 0; row < 5; ++row) {
        Put(frame, row * 4, row * 7, 0x1E41);
    }
    const std::string large = RenderOnce(synchronized, frame);
    EXPECT_TRUE(large.starts_with("\x1b[?2026h")) << large;
    EXPECT_TRUE(large.ends_with("\x1b[?2026l")) << large;
}

TEST(RendererTest, ShortGapsOfPlainTextAreWrittenOverInsteadOfJumped) {
    struct Case {
        int first_column; // the two changed cells
        int second_column;
        uint16_t gap_cell; // the unchanged cells between them
        std::string expected;
    };
    // Writing over wins only when it is strictly shorter. ESC [17G is five bytes, so four blanks
    // are written and five are jumped. ESC [7G is four bytes, which moves the limit down to three
    // blanks.
    const std::vector<Case> cases = {
        {10, 13, 0x0720, "\x1b[;11Ha  d"},       // two blanks instead of CSI 14 G
        {10, 15, 0x0720, "\x1b[;11Ha    d"},     // four instead of CSI 16 G
        {10, 16, 0x0720, "\x1b[;11Ha\x1b[17Gd"}, // five blanks cost as much as the jump
        {1, 5, 0x0720, "\x1b[;2Ha   d"},         // three instead of CSI 6 G
        {1, 6, 0x0720, "\x1b[;2Ha\x1b[7Gd"},     // four cost as much as CSI 7 G
        {10, 13, 0x07C4, "\x1b[;11Ha\x1b[14Gd"}, // line characters may be drawn wide
        {10, 13, 0x1720, "\x1b[;11Ha\x1b[14Gd"}, // another colour would need SGR twice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "columns " << c.first_column << " and "
                                        << c.second_column << ", gap cell " << c.gap_cell);
        Renderer renderer(kPlain);
        Frame frame = Filled(0x0720);
        for (int column = c.first_column + 1; column < c.second_column; ++column) {
            Put(frame, 0, column, c.gap_cell);
        }
        // Puts the gap cells on the terminal first, so that the next frame differs in the two end
        // cells alone.
        RenderOnce(renderer, frame);
        Put(frame, 0, c.first_column, 0x0761);
        Put(frame, 0, c.second_column, 0x0764);
        EXPECT_EQ(RenderOnce(renderer, frame), c.expected);
    }
}

TEST(RendererTest, TypingAtTheCursorNeedsNoMoves) {
    Renderer renderer(kPlain);
    Frame frame = Filled(0x0720);
    frame.cursor_style = CursorStyle::Underline;
    frame.cursor_row = 3;
    frame.cursor_column = 5;
    EXPECT_TRUE(RenderOnce(renderer, frame).ends_with("\x1b[4;6H\x1b[4 q\x1b[?25h"));

    Put(frame, 3, 5, 0x0778);
    frame.cursor_column = 6;
    // Writing x moves the terminal's cursor to column 6 by itself, exactly where the frame wants
    // it, so no move follows.
    EXPECT_EQ(RenderOnce(renderer, frame), "x");

    // A glyph that may be wide leaves the cursor's column unknown.
    Put(frame, 3, 6, 0x07B0);
    frame.cursor_column = 7;
    EXPECT_EQ(RenderOnce(renderer, frame), "\xe2\x96\x91\x1b[8G");
}

TEST(RendererTest, ShowsCp437GlyphsAndNeverAControlByte) {
    struct Case {
        uint8_t ch;
        std::string utf8;
    };
    const std::vector<Case> cases = {
        {0x00, " "},
        {0x01, "\xe2\x98\xba"},
        {0x0A, "\xe2\x97\x99"},
        {0x1B, "\xe2\x86\x90"},
        {0x41, "A"},
        {0x7F, "\xe2\x8c\x82"},
        {0x9B, "\xc2\xa2"},
        {0xB0, "\xe2\x96\x91"},
        {0xDB, "\xe2\x96\x88"},
        {0xFF, "\xc2\xa0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "character " << int{c.ch});
        Renderer renderer(kPlain);
        Frame frame = Filled(0x0720);
        RenderOnce(renderer, frame);
        Put(frame, 0, 0, static_cast<uint16_t>(0x0700 | c.ch));
        EXPECT_EQ(RenderOnce(renderer, frame), "\x1b[H" + c.utf8);
    }

    // Every byte below 20h is the start of an escape sequence, and no C1 control is encoded.
    Frame all = Filled(0);
    // Characters run through all 256 values more than seven times over the 2000 cells, while the
    // attribute advances by 7 per cell, so the glyphs appear among many colour changes.
    for (size_t i = 0; i < all.cells.size(); ++i) {
        all.cells[i] = static_cast<uint16_t>(i * 7 % 256 << 8 | i % 256);
    }
    for (const bool linux_console : {false, true}) {
        Renderer renderer(RenderOptions{ColourDepth::Ansi16, linux_console, true});
        const std::string out = RenderOnce(renderer, all);
        for (size_t i = 0; i < out.size(); ++i) {
            const auto byte = static_cast<unsigned char>(out[i]);
            if (byte == 0x1B) {
                ASSERT_EQ(out[i + 1], '[') << "at byte " << i;
                // Steps over ESC and [ and then over the parameters up to the final byte. The set
                // contains a space because the cursor shape sequence, ESC [4 q, has one before its
                // q. The loop's own increment then passes the final byte.
                i += 2;
                while (i < out.size() &&
                       std::string_view("0123456789;? ").find(out[i]) != std::string_view::npos) {
                    ++i;
                }
                ASSERT_LT(i, out.size());
                ASSERT_TRUE(out[i] >= 0x40 && out[i] <= 0x7E) << "at byte " << i;
                continue;
            }
            ASSERT_TRUE(byte >= 0x20 && byte != 0x7F) << "byte " << int{byte} << " at " << i;
            // In UTF-8, C2h followed by 80h to 9Fh encodes the C1 controls. From A0h on it is
            // printable, as in the glyphs for 9Bh and FFh.
            if (byte == 0xC2) {
                ASSERT_GE(static_cast<unsigned char>(out[i + 1]), 0xA0) << "at byte " << i;
            }
        }
    }
}

TEST(RendererTest, SendsCursorChangesOnlyWhenTheyChange) {
    struct Step {
        CursorStyle style;
        int column;
        int row;
        std::string expected;
    };
    // The steps build on each other. A hidden cursor is not moved, so the jump to 9,9 sends
    // nothing, and showing it later sends the move but not the shape, which is still block. Column
    // 500, row -3 ends at column 79, row 0, so the last step finds place and shape already right.
    const std::vector<Step> terminal_steps = {
        {CursorStyle::Underline, 0, 0, "\x1b[H\x1b[4 q\x1b[?25h"},
        {CursorStyle::Underline, 0, 0, ""},
        {CursorStyle::Block, 0, 0, "\x1b[2 q"},
        {CursorStyle::Hidden, 0, 0, "\x1b[?25l"},
        {CursorStyle::Hidden, 9, 9, ""},
        {CursorStyle::Block, 5, 2, "\x1b[3;6H\x1b[?25h"},
        {CursorStyle::Block, 6, 2, "\x1b[7G"},
        {CursorStyle::Underline, 6, 3, "\x1b[4;7H\x1b[4 q"},
        {CursorStyle::Underline, 500, -3, "\x1b[;80H"}, // out of range: clamped
        {static_cast<CursorStyle>(9), 79, 0, ""},       // unknown style: underline
    };
    // The console has its own sequences for the shape, ?2c for underline and ?6c for block, but
    // shares the moves and the show and hide sequences.
    const std::vector<Step> console_steps = {
        {CursorStyle::Underline, 0, 0, "\x1b[H\x1b[?2c\x1b[?25h"},
        {CursorStyle::Block, 0, 0, "\x1b[?6c"},
        {CursorStyle::Hidden, 0, 0, "\x1b[?25l"},
        {CursorStyle::Underline, 0, 1, "\x1b[2H\x1b[?2c\x1b[?25h"},
    };
    for (const bool linux_console : {false, true}) {
        Renderer renderer(RenderOptions{ColourDepth::TrueColour, linux_console, false});
        Frame frame = Filled(0x0720);
        // Draws the cells with the cursor hidden, so step 0 has to send position, shape and
        // visibility, and no glyphs.
        RenderOnce(renderer, frame);
        const auto& steps = linux_console ? console_steps : terminal_steps;
        for (size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(testing::Message()
                         << (linux_console ? "console" : "terminal") << " step " << i);
            frame.cursor_style = steps[i].style;
            frame.cursor_column = steps[i].column;
            frame.cursor_row = steps[i].row;
            EXPECT_EQ(RenderOnce(renderer, frame), steps[i].expected);
        }
    }
}

TEST(RendererTest, RepaintsEverythingWhenTheAdapterChanges) {
    Renderer renderer(kPlain);
    Frame frame = Filled(0x0720);
    RenderOnce(renderer, frame);
    frame.monochrome = true;
    const std::string out = RenderOnce(renderer, frame);
    // Every row again, erased in the adapter's grey on black.
    int rows = 0;
    for (size_t at = out.find("\x1b[80X"); at != std::string::npos;
         at = out.find("\x1b[80X", at + 1)) {
        ++rows;
    }
    EXPECT_EQ(rows, 25) << testing::PrintToString(out);
}

// The screen a program leaves, blanks of attribute 07 and a coloured bar, costs the reset pen
// for the blanks at every depth: they take the terminal's own background, never black.
TEST(RendererTest, BlanksOfTheDosPromptsColourAreTheTerminalsDefault) {
    struct Case {
        RenderOptions options;
        const char* bar_pen;
    };
    const std::vector<Case> cases = {
        {kPlain, "\x1b[0;38;2;255;255;255;48;2;0;0;170m"},
        {{ColourDepth::Palette256, false, false}, "\x1b[0;38;5;231;48;5;19m"},
        {{ColourDepth::Ansi16, false, false}, "\x1b[0;97;44m"},
        {{ColourDepth::Ansi16, true, false}, "\x1b[0;37;44;1m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "depth " << int(c.options.depth) << " console " << c.options.linux_console);
        Renderer renderer(c.options);
        Frame frame = Filled(0x0720);
        Put(frame, 0, 0, 0x1F41);
        const std::string out = RenderOnce(renderer, frame);
        const std::string expected = std::string("\x1b[?25l\x1b[H") + c.bar_pen + "A\x1b[0m\x1b[K";
        EXPECT_TRUE(out.starts_with(expected)) << testing::PrintToString(out.substr(0, 80));
        EXPECT_EQ(out.find("37;40"), std::string::npos);
        EXPECT_EQ(out.find("48;2;0;0;0"), std::string::npos);
        EXPECT_EQ(out.find("48;5;16"), std::string::npos);
    }
}

// The monochrome adapter's look on a colour terminal keeps its exact greys on black, also
// right after a colour frame whose blanks were in the terminal's own colours.
TEST(RendererTest, TheMonochromeAdaptersBlanksStayGreyOnBlack) {
    constexpr const char* kGreyOnBlack = "\x1b[0;38;2;170;170;170;48;2;0;0;0m";
    Renderer renderer(kPlain);
    Frame frame = Filled(0x0720);
    frame.monochrome = true;
    EXPECT_TRUE(
        RenderOnce(renderer, frame).starts_with(std::string("\x1b[?25l\x1b[H") + kGreyOnBlack));

    Renderer switched(kPlain);
    Frame colour = Filled(0x0720);
    EXPECT_TRUE(RenderOnce(switched, colour).starts_with("\x1b[?25l\x1b[H\x1b[0m"));
    EXPECT_NE(RenderOnce(switched, frame).find(kGreyOnBlack), std::string::npos);
}

TEST(RendererTest, SetsTheVgaPaletteWhereTheTerminalsOwnColoursWouldShow) {
    const Renderer console(RenderOptions{ColourDepth::Ansi16, true, false});
    EXPECT_EQ(console.PaletteSetup(), "\x1b]P0000000\x1b]P1aa0000\x1b]P200aa00\x1b]P3aa5500"
                                      "\x1b]P40000aa\x1b]P5aa00aa\x1b]P600aaaa\x1b]P7aaaaaa"
                                      "\x1b]P8555555\x1b]P9ff5555\x1b]Pa55ff55\x1b]Pbffff55"
                                      "\x1b]Pc5555ff\x1b]Pdff55ff\x1b]Pe55ffff\x1b]Pfffffff");
    EXPECT_EQ(console.PaletteReset(), "\x1b]R");

    // Sixteen colours elsewhere: OSC 4 for each ANSI index, OSC 104 puts them all back.
    const Renderer sixteen(RenderOptions{ColourDepth::Ansi16, false, false});
    const std::string setup = sixteen.PaletteSetup();
    EXPECT_TRUE(setup.starts_with("\x1b]4;0;rgb:00/00/00\x1b\\\x1b]4;1;rgb:aa/00/00\x1b\\"))
        << setup;
    for (const char* entry : {"\x1b]4;3;rgb:aa/55/00\x1b\\", "\x1b]4;4;rgb:00/00/aa\x1b\\",
                              "\x1b]4;7;rgb:aa/aa/aa\x1b\\", "\x1b]4;8;rgb:55/55/55\x1b\\",
                              "\x1b]4;15;rgb:ff/ff/ff\x1b\\"}) {
        EXPECT_NE(setup.find(entry), std::string::npos) << testing::PrintToString(entry);
    }
    EXPECT_EQ(std::count(setup.begin(), setup.end(), ']'), 16);
    EXPECT_EQ(sixteen.PaletteReset(), "\x1b]104\x1b\\");

    // Nothing where the colours are named exactly, and nothing at all with no colour.
    for (const RenderOptions options :
         {RenderOptions{}, RenderOptions{ColourDepth::Palette256, false, false},
          RenderOptions{ColourDepth::Monochrome, false, false},
          RenderOptions{ColourDepth::Monochrome, true, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "depth " << int(options.depth) << " console " << options.linux_console);
        const Renderer renderer(options);
        EXPECT_EQ(renderer.PaletteSetup(), "");
        EXPECT_EQ(renderer.PaletteReset(), "");
    }
}

// Runs of blanks go out as erases and runs of one character as REP where that is shorter: one
// whole row changed on a screen of 07 blanks, in 16 colours.
TEST(RendererTest, WritesRunsOfBlanksAsErasesAndRunsOfOneCharacterAsRepeats) {
    struct Case {
        const char* name;
        bool repeat;
        std::vector<std::pair<int, uint16_t>> cells; // from the column on, to the next
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"blue blanks to the end of the line: ECH, no colour right of the screen",
         false,
         {{0, 0x1F41}, {1, 0x1F20}},
         "\x1b[3H\x1b[97;44mA\x1b[79X"},
        {"grey blanks to the end of the line: EL in the default pen",
         false,
         {{0, 0x1F41}, {1, 0x0720}, {3, 0x0742}, {4, 0x0720}},
         "\x1b[3H\x1b[97;44mA\x1b[0m  B\x1b[K"},
        {"blanks in the middle: ECH, then a move past them",
         false,
         {{0, 0x1F41}, {1, 0x1F20}, {40, 0x1F42}, {41, 0x0720}},
         "\x1b[3H\x1b[97;44mA\x1b[39X\x1b[41GB\x1b[0m\x1b[K"},
        {"a few blanks are cheaper written",
         false,
         {{0, 0x1F41}, {1, 0x1F20}, {3, 0x1F42}, {4, 0x0720}},
         "\x1b[3H\x1b[97;44mA  B\x1b[0m\x1b[K"},
        {"blinking blanks are written: an erase takes only colours, the console's blink a bright "
         "background",
         false,
         {{0, 0x9720}, {10, 0x0720}},
         "\x1b[3H\x1b[37;44;5m          \x1b[0m\x1b[K"},
        {"a run of one letter where REP is announced, the cursor after it",
         true,
         {{0, 0x1F2D}, {20, 0x0720}},
         "\x1b[3H\x1b[97;44m-\x1b[19b\x1b[0m\x1b[K"},
        {"no REP where it is not announced",
         false,
         {{0, 0x1F2D}, {20, 0x0720}},
         "\x1b[3H\x1b[97;44m--------------------\x1b[0m\x1b[K"},
        {"REP after a glyph of several bytes, then a move, since it may be drawn wide",
         true,
         {{0, 0x1FC4}, {4, 0x0720}},
         "\x1b[3H\x1b[97;44m\u2500\x1b[3b\x1b[5G\x1b[0m\x1b[K"},
        {"no REP where writing the glyph again is shorter",
         true,
         {{0, 0x1FC4}, {2, 0x0720}},
         "\x1b[3H\x1b[97;44m\u2500\u2500\x1b[3G\x1b[0m\x1b[K"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderOptions options{ColourDepth::Ansi16, false, false};
        options.repeat = c.repeat;
        Renderer renderer(options);
        Frame frame = Filled(0x0720);
        for (int column = 0; column < 80; ++column) {
            Put(frame, 2, column, 0x0778); // the row to be changed, all of it
        }
        RenderOnce(renderer, frame);
        for (size_t i = 0; i < c.cells.size(); ++i) {
            const int end = i + 1 < c.cells.size() ? c.cells[i + 1].first : 80;
            for (int column = c.cells[i].first; column < end; ++column) {
                Put(frame, 2, column, c.cells[i].second);
            }
        }
        EXPECT_EQ(RenderOnce(renderer, frame), c.expected);
    }
}

// In 7-bit, lines of the line-drawing set are never repeated, and the cursor after a repeat is
// where the next cell goes, with no move.
TEST(RendererTest, RepeatsOnlyPlainCharactersInSevenBit) {
    RenderOptions options{ColourDepth::Ansi16, false, false, false, true};
    Renderer renderer(options);
    Frame frame = Filled(0x0720);
    RenderOnce(renderer, frame);
    for (int column = 0; column < 10; ++column) {
        Put(frame, 1, column, 0x07C4);
        Put(frame, 1, column + 10, 0x072A);
    }
    Put(frame, 1, 20, 0x0741);
    EXPECT_EQ(RenderOnce(renderer, frame), "\x1b[2H\x1b(0qqqqqqqqqq*\x1b[9bA\x1b(B");
}

} // namespace
} // namespace host::terminal
