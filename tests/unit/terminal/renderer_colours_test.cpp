// How attributes look, and the SGR that each kind of terminal gets for them.
#include "host/terminal/colours.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace host::terminal {

// GoogleTest finds this through the namespace of CellLook, so it must stay outside the unnamed
// namespace below. The int conversions make the colours print as numbers instead of characters.
void PrintTo(const CellLook& look, std::ostream* os) {
    *os << "{fg " << int{look.foreground} << ", bg " << int{look.background}
        << (look.blink ? ", blink" : "") << (look.underline ? ", underline" : "") << "}";
}

namespace {

// The dialects of the text renderer, where grey on black is the terminal's default pen.
constexpr SgrDialect kTrueColour{ColourDepth::TrueColour, false, true};
constexpr SgrDialect kPalette256{ColourDepth::Palette256, false, true};
constexpr SgrDialect kAnsi16{ColourDepth::Ansi16, false, true};
constexpr SgrDialect kConsole{ColourDepth::TrueColour, true, true}; // the depth does not matter

// The BIOS has blue in bit 0 and red in bit 2, ANSI the other way round. Colour 3, cyan, is 011 in
// binary and becomes 110, which is 6. The bright bit stays where it is.
TEST(ColoursTest, MapsEachBiosColourToTheTerminalsIndex) {
    // BIOS order: black blue green cyan red magenta brown grey, then the bright ones.
    const std::vector<int> ansi = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    // These all lie at 16 or above, clear of the first sixteen entries that users commonly
    // recolour. Brown is in the colour cube: 16 + 36 * 3 + 6 * 1 + 0 = 130. Grey uses the grey
    // ramp: 248 is level 8 + 10 * 16 = 168, close to the adapter's 170.
    const std::vector<int> xterm = {16,  19, 34, 37, 124, 127, 130, 248,
                                    240, 63, 83, 87, 203, 207, 227, 231};
    for (uint8_t colour = 0; colour < 16; ++colour) {
        SCOPED_TRACE(testing::Message() << "colour " << int{colour});
        EXPECT_EQ(AnsiIndex(colour), ansi[colour]);
        EXPECT_EQ(Xterm256Index(colour), xterm[colour]);
    }
}

// In colour the low four bits are the foreground, the next three the background and the top bit is
// blink: 9Eh gives 14 on 1, blinking. In monochrome the attribute selects a style instead.
// Underline needs background 0, so 01h has it and 11h does not, and the invisible attributes drop
// blink too.
TEST(ColoursTest, ShowsAttributesAsTheAdapterDoes) {
    struct Case {
        uint8_t attr;
        bool monochrome;
        CellLook expected;
    };
    const std::vector<Case> cases = {
        {0x1E, false, {14, 1, false, false}},
        {0x9E, false, {14, 1, true, false}},
        {0xFF, false, {15, 7, true, false}},
        {0x01, false, {1, 0, false, false}},
        // Monochrome: normal, bright, reverse, underline, invisible, blink.
        {0x07, true, {7, 0, false, false}},
        {0x0F, true, {15, 0, false, false}},
        {0x70, true, {0, 7, false, false}},
        {0x78, true, {8, 7, false, false}},
        {0xF0, true, {0, 7, true, false}},
        {0x01, true, {7, 0, false, true}},
        {0x09, true, {15, 0, false, true}},
        {0x81, true, {7, 0, true, true}},
        {0x11, true, {7, 0, false, false}},
        {0x00, true, {0, 0, false, false}},
        {0x08, true, {0, 0, false, false}},
        {0x80, true, {0, 0, false, false}},
        {0x88, true, {0, 0, false, false}},
        {0x87, true, {7, 0, true, false}},
        {0x7F, true, {15, 0, false, false}}, // other backgrounds do not exist there
        {0x30, true, {7, 0, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "attribute " << int{c.attr}
                                        << (c.monochrome ? " monochrome" : " colour"));
        EXPECT_EQ(LookOf(c.attr, c.monochrome), c.expected);
    }
}

TEST(ColoursTest, WritesTheWholeLookWhenThePenIsUnknown) {
    struct Case {
        uint8_t attr;
        SgrDialect dialect;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {0x07, kTrueColour, "0"},
        {0x1E, kTrueColour, "0;38;2;255;255;85;48;2;0;0;170"},
        {0x46, kTrueColour, "0;38;2;170;85;0;48;2;170;0;0"},
        {0x9F, kTrueColour, "0;38;2;255;255;255;48;2;0;0;170;5"},
        {0x07, kPalette256, "0"},
        {0x17, kPalette256, "0;38;5;248;48;5;19"},
        {0x38, kPalette256, "0;38;5;240;48;5;37"},
        {0xE6, kPalette256, "0;38;5;130;48;5;130;5"},
        {0x07, kAnsi16, "0"},
        {0x87, kAnsi16, "0;37;40;5"},
        {0x1E, kAnsi16, "0;93;44"},
        {0x46, kAnsi16, "0;33;41"},
        {0x38, kAnsi16, "0;90;46"},
        {0xCF, kAnsi16, "0;97;41;5"},
        {0x07, kConsole, "0"},
        {0x1E, kConsole, "0;33;44;1"},
        {0x09, kConsole, "0;34;40;1"},
        {0xCF, kConsole, "0;37;41;1;5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << "attribute " << int{c.attr} << " depth " << int(c.dialect.depth)
                     << " console " << c.dialect.linux_console);
        std::string out;
        AppendSgr(out, std::nullopt, LookOf(c.attr, false), c.dialect);
        EXPECT_EQ(out, "\x1b[" + c.expected + "m");
    }
}

TEST(ColoursTest, ChangesOnlyWhatDiffersOrResetsWhereShorter) {
    struct Case {
        CellLook from;
        CellLook to;
        SgrDialect dialect;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{7, 0}, {7, 0}, kAnsi16, ""},
        {{7, 1}, {15, 1}, kAnsi16, "\x1b[97m"},
        {{7, 1}, {7, 1, true}, kAnsi16, "\x1b[5m"},
        {{15, 1, true}, {7, 1}, kAnsi16, "\x1b[37;25m"},
        {{7, 1, false, true}, {7, 1}, kPalette256, "\x1b[24m"},
        {{7, 0, true, true}, {14, 1}, kAnsi16, "\x1b[0;93;44m"},
        {{7, 4}, {7, 1}, kTrueColour, "\x1b[48;2;0;0;170m"},
        {{7, 4, true}, {7, 1}, kTrueColour, "\x1b[48;2;0;0;170;25m"},
        {{7, 4}, {15, 4}, kConsole, "\x1b[1m"},
        {{15, 4}, {7, 4}, kConsole, "\x1b[22m"},
        {{15, 0}, {12, 0}, kConsole, "\x1b[31m"},
        {{4, 1}, {14, 2}, kConsole, "\x1b[33;42;1m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << testing::PrintToString(c.from) << " to " << testing::PrintToString(c.to)
                     << " depth " << int(c.dialect.depth) << " console "
                     << c.dialect.linux_console);
        std::string out;
        AppendSgr(out, c.from, c.to, c.dialect);
        EXPECT_EQ(out, c.expected);
    }
}

// Grey on black is the terminal's own default pen: what a program leaves on the screen then
// has the terminal's background, and after it both colours are set again, since the terminal's
// defaults need not be grey on black.
TEST(ColoursTest, GreyOnBlackIsTheTerminalsDefaultPen) {
    struct Case {
        CellLook from;
        CellLook to;
        SgrDialect dialect;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{15, 1}, {7, 0}, kAnsi16, "\x1b[0m"},
        {{15, 1}, {7, 0}, kTrueColour, "\x1b[0m"},
        {{7, 0, true}, {7, 0}, kPalette256, "\x1b[0m"},
        {{15, 0}, {7, 0}, kConsole, "\x1b[0m"},
        {{7, 0}, {15, 0}, kAnsi16, "\x1b[97;40m"},
        {{7, 0}, {7, 0, true}, kAnsi16, "\x1b[37;40;5m"},
        {{7, 0}, {7, 1}, kTrueColour, "\x1b[38;2;170;170;170;48;2;0;0;170m"},
        {{7, 0}, {0, 7}, kPalette256, "\x1b[38;5;16;48;5;248m"},
        {{7, 0}, {15, 0}, kConsole, "\x1b[37;40;1m"},
        // A picture's grey on black is exact.
        {{15, 1}, {7, 0}, {ColourDepth::Ansi16, false, false}, "\x1b[37;40m"},
        {{7, 0}, {15, 0}, {ColourDepth::Ansi16, false, false}, "\x1b[97m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << testing::PrintToString(c.from) << " to " << testing::PrintToString(c.to)
                     << " depth " << int(c.dialect.depth) << " console "
                     << c.dialect.linux_console);
        std::string out;
        AppendSgr(out, c.from, c.to, c.dialect);
        EXPECT_EQ(out, c.expected);
    }
}

// On text screens at 24-bit colour, black and white, exactly entries 16 and 231 of the fixed
// palette, take that shorter form; the other VGA colours are in no entry and stay RGB, and a
// picture keeps RGB throughout.
TEST(ColoursTest, BlackAndWhiteTakeTheirFixedPaletteEntryOnTextScreens) {
    struct Case {
        uint8_t attr;
        bool fixed_entries;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {0x0F, true, "\x1b[0;38;5;231;48;5;16m"},
        {0x1E, true, "\x1b[0;38;2;255;255;85;48;2;0;0;170m"},
        {0x78, true, "\x1b[0;38;2;85;85;85;48;2;170;170;170m"},
        {0x0F, false, "\x1b[0;38;2;255;255;255;48;2;0;0;0m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.attr) << " " << c.fixed_entries);
        std::string out;
        AppendSgr(out, std::nullopt, LookOf(c.attr, false),
                  {ColourDepth::TrueColour, false, true, c.fixed_entries});
        EXPECT_EQ(out, c.expected);
    }
}

} // namespace
} // namespace host::terminal
