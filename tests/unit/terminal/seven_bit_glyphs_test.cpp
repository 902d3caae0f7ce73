// A terminal whose locale is not UTF-8 gets only 7-bit bytes: the lines and corners in the VT100
// line-drawing set, everything else as an ASCII stand-in, and the ASCII set back at the end of
// every frame, so that nothing written after a frame (a program's text, the farewell) comes out
// as line pieces. What the terminal shows is checked on libvterm in renderer_vterm_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/terminal/glyph_encoding.h"
#include "host/terminal/graphics_presenter.h"
#include "host/terminal/renderer.h"
#include "host/terminal/teletype_text.h"
#include "host/terminal/terminal_caps.h"
#include "host/terminal/terminal_modes.h"

namespace host::terminal {
namespace {

using machine::CursorStyle;
using machine::Frame;

constexpr RenderOptions kSevenBit{ColourDepth::Ansi16, false, false, false};

// Every character in every colour, over 33 frames of 2000 cells.
std::string RenderAllPairs(Renderer& renderer) {
    std::string out;
    for (int first = 0; first < 0x10000; first += 2000) {
        Frame frame;
        for (size_t i = 0; i < frame.cells.size(); ++i) {
            frame.cells[i] = static_cast<uint16_t>((first + static_cast<int>(i)) % 0x10000);
        }
        frame.cursor_style = CursorStyle::Block;
        renderer.Render(frame, out);
    }
    return out;
}

TEST(SevenBitGlyphsTest, NoByteAboveSevenBitsAndEachFrameEndsInTheAsciiSet) {
    Renderer renderer(kSevenBit);
    const std::string out = RenderAllPairs(renderer);
    ASSERT_FALSE(out.empty());
    for (size_t i = 0; i < out.size(); ++i) {
        ASSERT_LT(static_cast<unsigned char>(out[i]), 0x80) << "byte " << i;
    }
    EXPECT_NE(out.find(kLineDrawingSet), std::string::npos);
    EXPECT_EQ(out.rfind("\x1b("), out.rfind(kAsciiSet));

    // A frame that ends on a line still gives the ASCII set back before the next one starts.
    Renderer lines(kSevenBit);
    Frame frame;
    frame.cells.fill(0x07C4);
    frame.cursor_style = CursorStyle::Hidden;
    std::string one;
    lines.Render(frame, one);
    EXPECT_TRUE(one.ends_with(kAsciiSet));
}

TEST(SevenBitGlyphsTest, TheCharacterSetIsSwitchedOnlyWhereAGlyphNeedsIt) {
    struct Case {
        const char* name;
        std::string cp437;
        std::string expected_text; // the row's bytes after the move
    };
    const std::vector<Case> cases = {
        {"box top", "\xC9\xCD\xCD\xBB", "\x1b(0lqqk\x1b(B"},
        {"capitals and digits need no switch",
         "\xB3"
         "AB1\xB3",
         "\x1b(0xAB1x\x1b(B"},
        {"lower case needs ASCII back",
         "\xB3"
         "yb\xB3",
         "\x1b(0x\x1b(Byb\x1b(0x\x1b(B"},
        {"an unchanged cell in the other set is jumped, not written over",
         "\xB3"
         "ab\xB3",
         "\x1b(0x\x1b[3G\x1b(Bb\x1b(0x\x1b(B"},
        {"no line, no switch", "Caf\x82 \x1e", "Cafe ^"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Renderer renderer(kSevenBit);
        Frame frame;
        frame.cells.fill(0x0761); // lower case: the first frame puts the ASCII set in
        frame.cursor_style = CursorStyle::Hidden;
        std::string out;
        renderer.Render(frame, out);
        ASSERT_NE(out.find("\x1b(Ba"), std::string::npos);
        for (size_t i = 0; i < c.cp437.size(); ++i) {
            frame.cells[i] = static_cast<uint16_t>(0x0700 | static_cast<uint8_t>(c.cp437[i]));
        }
        out.clear();
        renderer.Render(frame, out);
        EXPECT_EQ(out, "\x1b[H" + c.expected_text);
    }
}

// The documented stand-ins of the kinds of characters, and the lines of both weights.
TEST(SevenBitGlyphsTest, StandInsKeepTheSenseOfEachKindOfCharacter) {
    struct Case {
        uint8_t cp437;
        char stand_in;
    };
    const Case cases[] = {
        {0x82, 'e'}, {0x99, 'O'}, {0xA4, 'n'}, {0x10, '>'}, {0x11, '<'}, {0x18, '^'},
        {0x19, 'v'}, {0x1E, '^'}, {0x1F, 'v'}, {0xB0, '.'}, {0xB1, ':'}, {0xB2, '#'},
        {0xDB, '#'}, {0xC4, '-'}, {0xCD, '='}, {0xB3, '|'}, {0xC9, '+'}, {0xF8, 'o'},
        {0x00, ' '}, {0xFF, ' '}, {'A', 'A'},  {'~', '~'},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AsciiStandIn(c.cp437), c.stand_in) << std::hex << int{c.cp437};
    }
    const GlyphTable table = MakeGlyphTable(false);
    for (const size_t single : {0xDAu, 0xC9u, 0xD5u, 0xD6u}) {
        EXPECT_EQ(table[single].bytes[0], 'l');
        EXPECT_EQ(table[single].set, GlyphSet::Lines);
    }
}

TEST(SevenBitGlyphsTest, TeletypeTextUsesTheStandInsLinesIncluded) {
    EXPECT_EQ(TeletypeBytes("\xC9\xCD\xBB Caf\x82\r\n", 0x07, false), "+=+ Cafe\r\n");
    EXPECT_EQ(TeletypeBytes("\xC9", 0x07), "\xE2\x95\x94");
}

// The session's own lines (the DOS prompt, its notices) are UTF-8 text: outside a UTF-8 locale
// each character beyond ASCII becomes its stand-in, controls and broken bytes included.
TEST(SevenBitGlyphsTest, TheSessionsUtf8TextGoesOutAsStandIns) {
    const struct {
        const char* utf8;
        const char* sent;
    } cases[] = {
        {"C:\\>\r\n", "C:\\>\r\n"},
        {"Type EXIT \u25C4\u2500\u2518 to return", "Type EXIT <-+ to return"},
        {"Caf\u00E9 \u2588\u2591", "Cafe #."},
        {"\u4E2D \xFF\xC3", "? ??"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SevenBitText(c.utf8), c.sent) << c.utf8;
    }
}

// The screen saver's pictures too: no half blocks, only blanks on a background and #.
TEST(SevenBitGlyphsTest, GraphicsPicturesAreSevenBitToo) {
    for (const ColourDepth depth : {ColourDepth::Ansi16, ColourDepth::TrueColour}) {
        RenderOptions options = kSevenBit;
        options.depth = depth;
        GraphicsPresenter presenter(options);
        std::vector<uint8_t> pixels(static_cast<size_t>(machine::kVgaPixels));
        for (size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = static_cast<uint8_t>(i * 7 / 640 % 16);
        }
        machine::GraphicsFrame frame;
        frame.pixels = pixels.data();
        for (size_t i = 0; i < 16; ++i) {
            const Rgb rgb = kVgaPalette[i];
            frame.rgb[i] = uint32_t{rgb.red} << 16 | uint32_t{rgb.green} << 8 | rgb.blue;
        }
        std::string out;
        presenter.Render(frame, TerminalSize{100, 40}, out);
        ASSERT_GT(out.size(), 4000u);
        for (size_t i = 0; i < out.size(); ++i) {
            ASSERT_LT(static_cast<unsigned char>(out[i]), 0x80) << "byte " << i;
        }
    }
}

TEST(SevenBitGlyphsTest, OnlyAUtf8LocaleGetsUtf8) {
    struct Case {
        const char* lc_all;
        const char* lc_ctype;
        const char* lang;
        bool utf8;
    };
    const Case cases[] = {
        {"", "", "C.UTF-8", true},          {"", "", "en_GB.utf8", true},
        {"", "", "de_DE.UTF-8@euro", true}, {"", "", "C", false},
        {"", "", "POSIX", false},           {"", "", "", false}, // nothing set is the C locale
        {"", "", "en_US", false},           {"", "", "en_US.ISO-8859-1", false},
        {"C", "", "en_US.UTF-8", false}, // LC_ALL wins
        {"", "C", "en_US.UTF-8", false}, // then LC_CTYPE
        {"", "fr_FR.UTF-8", "C", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocaleIsUtf8(c.lc_all, c.lc_ctype, c.lang), c.utf8)
            << "LC_ALL=" << c.lc_all << " LC_CTYPE=" << c.lc_ctype << " LANG=" << c.lang;
    }
}

TEST(SevenBitGlyphsTest, EveryWayOutPutsTheAsciiSetBack) {
    TerminalOptions options;
    options.term = "xterm";
    options.utf8 = false;
    const TerminalCaps caps = DetectCaps(options, false);
    EXPECT_NE(LeaveModesSequence(caps, "").find(kAsciiSet), std::string::npos);
    EXPECT_NE(RecoverSequence(caps, true).find(kAsciiSet), std::string::npos);
}

} // namespace
} // namespace host::terminal
