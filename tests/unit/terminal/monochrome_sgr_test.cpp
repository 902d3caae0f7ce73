// The terminal with no colour: attributes shown as a monochrome adapter shows them, in bold,
// underline, reverse and blink; invisible cells written blank; the option that asks for it and
// the one that leaves the mouse to the terminal.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/terminal/colours.h"
#include "host/terminal/renderer.h"
#include "host/terminal/terminal_caps.h"
#include "host/terminal/terminal_modes.h"

namespace host::terminal {
namespace {

// The two dialects differ only in the second field. The attribute table below expects the same
// bytes from both, so with no colour that flag must not alter a full sequence.
constexpr SgrDialect kNoColour{ColourDepth::Monochrome, false};
constexpr SgrDialect kConsoleNoColour{ColourDepth::Monochrome, true};

// With `from` empty nothing is known of the look in force, so the expected sequences start from a
// reset (0). With a `from`, only the difference is appended, which may be nothing.
std::string Sgr(const std::optional<CellLook>& from, const CellLook& to, SgrDialect dialect) {
    std::string out;
    AppendSgr(out, from, to, dialect);
    return out;
}

TEST(MonochromeSgrTest, ShowsEachAttributeAsAMonochromeAdapterDoes) {
    struct Case {
        uint8_t attr;
        bool monochrome; // the machine's adapter
        std::string expected;
    };
    // After the 0 the parameters stand in rising order: 1, 4, 5, 7. 0xF0 is the blink bit 0x80
    // plus the reverse pair 0x70, hence 0;5;7. 0x00 adds nothing here, because hiding the
    // character is left to the renderer. On a colour adapter 0x9E is blink, background 1 and
    // bright foreground 0xE, hence 0;1;5;7.
    const std::vector<Case> cases = {
        {0x07, true, "\x1b[0m"},
        {0x0F, true, "\x1b[0;1m"},   // intensity
        {0x01, true, "\x1b[0;4m"},   // underline
        {0x09, true, "\x1b[0;1;4m"}, // bright underline
        {0x70, true, "\x1b[0;7m"},   // reverse
        {0x78, true, "\x1b[0;1;7m"},
        {0x87, true, "\x1b[0;5m"}, // blink
        {0xF0, true, "\x1b[0;5;7m"},
        {0x81, true, "\x1b[0;4;5m"},
        {0x00, true, "\x1b[0m"},
        // A colour adapter's attributes: bright is bold, a background other than black reverse.
        {0x1F, false, "\x1b[0;1;7m"},
        {0x0E, false, "\x1b[0;1m"},
        {0x02, false, "\x1b[0m"},
        {0x9E, false, "\x1b[0;1;5;7m"},
    };
    for (const Case& c : cases) {
        // The braces widen the attribute to int, since a uint8_t would be streamed as a character.
        SCOPED_TRACE(testing::Message() << std::hex << "attribute " << int{c.attr}
                                        << (c.monochrome ? " monochrome" : " colour"));
        const CellLook look = LookOf(c.attr, c.monochrome);
        EXPECT_EQ(Sgr(std::nullopt, look, kNoColour), c.expected);
        EXPECT_EQ(Sgr(std::nullopt, look, kConsoleNoColour), c.expected);
    }
}

TEST(MonochromeSgrTest, ChangesOnlyWhatDiffers) {
    struct Case {
        uint8_t from;
        uint8_t to;
        std::string expected;
    };
    // An attribute is switched off by its own code when others must stay: 0x78 to 0x70 drops bold
    // but keeps reverse, and 22 is shorter than 0;7. From 0x09 to 0x0F both are bright, so only
    // the underline ends, with 24.
    const std::vector<Case> cases = {
        {0x07, 0x0F, "\x1b[1m"},  {0x07, 0x01, "\x1b[4m"},
        {0x07, 0x70, "\x1b[7m"},  {0x07, 0x87, "\x1b[5m"},
        {0x78, 0x70, "\x1b[22m"}, {0x09, 0x0F, "\x1b[24m"},
        {0xF0, 0x87, "\x1b[27m"}, {0x8F, 0x0F, "\x1b[25m"},
        {0x0F, 0x07, "\x1b[0m"}, // a reset is shorter than 22
        {0x07, 0x00, ""},        // invisible: the glyph is written blank instead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int{c.from} << " to " << int{c.to});
        EXPECT_EQ(Sgr(LookOf(c.from, true), LookOf(c.to, true), kNoColour), c.expected);
    }
}

TEST(MonochromeSgrTest, WritesInvisibleCellsBlank) {
    RenderOptions options;
    options.depth = ColourDepth::Monochrome;
    options.synchronized_output = false;
    Renderer renderer(options);
    machine::Frame frame{};
    frame.monochrome = true;
    // Every cell gets a visible A first, so an X or R in the output can only come from the two
    // cells set next.
    for (uint16_t& cell : frame.cells) {
        cell = 0x0700 | 'A';
    }
    // The high byte is the attribute and the low byte the character: a hidden X, then a reverse R.
    frame.cells[0] = 0x0000 | 'X';
    frame.cells[1] = 0x7000 | 'R';
    std::string out;
    renderer.Render(frame, out);
    EXPECT_EQ(out.find('X'), std::string::npos) << out;
    // The hidden cell must still send a space, or R would land one column too far left.
    EXPECT_NE(out.find("\x1b[0m \x1b[7mR"), std::string::npos) << out;
}

TEST(MonochromeSgrTest, NoColourWinsOverEveryDepthAndTerminal) {
    struct Case {
        const char* term;
        const char* colorterm;
        bool console_ioctl;
    };
    // The options ask for true colour in each case, so Monochrome can only come from `no_colour`.
    // The last case also reports a console under a terminal name that is not the console's.
    const std::vector<Case> cases = {
        {"xterm-256color", "truecolor", false},
        {"xterm", "", false},
        {"linux", "", false},
        {"xterm", "", true},
    };
    for (const Case& c : cases) {
        TerminalOptions options;
        options.colours = ColourDepth::TrueColour;
        options.term = c.term;
        options.colorterm = c.colorterm;
        options.no_colour = true;
        EXPECT_EQ(DetectCaps(options, c.console_ioctl).depth, ColourDepth::Monochrome) << c.term;
    }
}

// What the session's console sends to undo a menu it found killed: the palette goes back where
// one was set, and none is touched with no colour.
TEST(MonochromeSgrTest, TheRecoveryPutsBackOnlyAPaletteThatWasSet) {
    struct Case {
        const char* term;
        bool no_colour;
        const char* reset; // nullptr: no palette reset at all
    };
    const std::vector<Case> cases = {
        {"xterm", false, "\x1b]104\x1b\\"}, {"screen", false, "\x1b]104\x1b\\"},
        {"linux", false, "\x1b]R"},         {"xterm-256color", false, nullptr},
        {"xterm", true, nullptr},           {"linux", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.term << (c.no_colour ? " NO_COLOR" : ""));
        TerminalOptions options;
        options.term = c.term;
        options.no_colour = c.no_colour;
        const std::string recovery = RecoverSequence(DetectCaps(options, false), true);
        if (c.reset != nullptr) {
            EXPECT_NE(recovery.find(c.reset), std::string::npos);
        } else {
            // Both reset forms are ruled out, as which one a terminal would get depends on its
            // name.
            EXPECT_EQ(recovery.find("\x1b]104"), std::string::npos);
            EXPECT_EQ(recovery.find("\x1b]R"), std::string::npos);
        }
    }
}

TEST(MonochromeSgrTest, TheMouseOffLeavesTheMouseModesAlone) {
    for (const bool console : {false, true}) {
        SCOPED_TRACE(console ? "console" : "terminal");
        TerminalOptions options;
        options.term = console ? "linux" : "xterm";
        options.mouse = false;
        const TerminalCaps caps = DetectCaps(options, false);
        // Entering and leaving are searched as one string, and the modes carry no final letter, so
        // neither setting nor resetting one goes unnoticed.
        const std::string modes = EnterModesSequence(caps) + LeaveModesSequence(caps, "");
        for (const char* mode : {"?1000", "?1002", "?1003", "?1006"}) {
            EXPECT_EQ(modes.find(mode), std::string::npos) << mode;
        }
        // The same terminal with the mouse on must set mode 1000, which shows that the silence
        // above comes from the option.
        options.mouse = true;
        EXPECT_NE(EnterModesSequence(DetectCaps(options, false)).find("\x1b[?1000h"),
                  std::string::npos);
    }
}

} // namespace
} // namespace host::terminal
