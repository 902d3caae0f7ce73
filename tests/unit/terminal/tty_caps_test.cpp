// Terminal capabilities: what the environment and the console ioctl say before any probe, how
// probe replies refine it, and the console's shift state as BIOS flags.
#include <gtest/gtest.h>

#include <string>

#include "host/terminal/input_decoder.h"
#include "host/terminal/terminal_caps.h"
#include "machine/bios.h"

namespace host::terminal {
namespace {

const char* Name(ColourDepth depth) {
    switch (depth) {
    case ColourDepth::Ansi16:
        return "16";
    case ColourDepth::Palette256:
        return "256";
    case ColourDepth::TrueColour:
        return "truecolor";
    case ColourDepth::Monochrome:
        return "none";
    }
    return "?";
}

TEST(TerminalCapsTest, ColourDepthComesFromTheOptionThenTheEnvironment) {
    struct Case {
        const char* option; // OMBRELIN_COLORS
        const char* term;
        const char* colorterm;
        bool console_ioctl;
        ColourDepth depth;
        bool linux_console;
    };
    const Case cases[] = {
        {"", "xterm-256color", "", false, ColourDepth::Palette256, false},
        {"", "xterm-256color", "truecolor", false, ColourDepth::TrueColour, false},
        {"", "xterm", "24bit", false, ColourDepth::TrueColour, false},
        {"", "xterm-direct", "", false, ColourDepth::TrueColour, false},
        {"", "tmux-256color", "", false, ColourDepth::Palette256, false},
        {"", "screen", "", false, ColourDepth::Ansi16, false},
        {"", "vt100", "", false, ColourDepth::Ansi16, false},
        {"", "", "", false, ColourDepth::Ansi16, false},
        {"16", "xterm-256color", "truecolor", false, ColourDepth::Ansi16, false},
        {"256", "xterm", "", false, ColourDepth::Palette256, false},
        {"TrueColor", "vt100", "", false, ColourDepth::TrueColour, false},
        {"rainbow", "xterm-256color", "", false, ColourDepth::Palette256, false},
        // The console is known by its TERM or by answering the ioctl; it has 16 colours.
        {"", "linux", "", false, ColourDepth::Ansi16, true},
        {"truecolor", "linux", "", false, ColourDepth::Ansi16, true},
        {"", "xterm-256color", "", true, ColourDepth::Ansi16, true},
    };
    for (const Case& c : cases) {
        TerminalOptions options;
        options.colours = ParseColourDepth(c.option);
        options.term = c.term;
        options.colorterm = c.colorterm;
        const TerminalCaps caps = DetectCaps(options, c.console_ioctl);
        const std::string input = std::string("OMBRELIN_COLORS=") + c.option + " TERM=" + c.term +
                                  " COLORTERM=" + c.colorterm + (c.console_ioctl ? " console" : "");
        EXPECT_STREQ(Name(caps.depth), Name(c.depth)) << input;
        EXPECT_EQ(caps.linux_console, c.linux_console) << input;
        EXPECT_FALSE(caps.kitty_keyboard || caps.synchronized_output || caps.probes_answered)
            << input;
    }
}

TEST(TerminalCapsTest, ProbeRepliesTurnFeaturesOnUntilDeviceAttributesEndThem) {
    using Kind = ProbeReply::Kind;
    struct Case {
        const char* input;
        Kind kind;
        int mode;
        int value;
        bool done;
        bool kitty;
        bool synchronized;
    };
    const Case cases[] = {
        {"kitty flags 0", Kind::KittyFlags, 0, 0, false, true, false},
        {"2026 set", Kind::ModeReport, 2026, 1, false, false, true},
        {"2026 reset", Kind::ModeReport, 2026, 2, false, false, true},
        {"2026 permanently set", Kind::ModeReport, 2026, 3, false, false, true},
        {"2026 unknown", Kind::ModeReport, 2026, 0, false, false, false},
        {"2026 permanently reset", Kind::ModeReport, 2026, 4, false, false, false},
        {"another mode", Kind::ModeReport, 2004, 1, false, false, false},
        {"cursor report", Kind::CursorPosition, 0, 0, false, false, false},
        {"device attributes", Kind::DeviceAttributes, 0, 62, true, false, false},
    };
    for (const Case& c : cases) {
        TerminalCaps caps;
        ProbeReply reply;
        reply.kind = c.kind;
        reply.mode = c.mode;
        reply.value = c.value;
        EXPECT_EQ(ApplyProbeReply(caps, reply), c.done) << c.input;
        EXPECT_EQ(caps.probes_answered, c.done) << c.input;
        EXPECT_EQ(caps.kitty_keyboard, c.kitty) << c.input;
        EXPECT_EQ(caps.synchronized_output, c.synchronized) << c.input;
    }
}

TEST(TerminalCapsTest, ConsoleShiftStateBecomesBiosFlags) {
    using machine::kShiftAlt;
    using machine::kShiftCtrl;
    using machine::kShiftLeft;
    using machine::kShiftRight;
    struct Case {
        uint8_t console;
        uint8_t bios;
    };
    const Case cases[] = {
        {0x00, 0},
        {0x01, kShiftLeft},                          // Shift, side not told
        {0x11, kShiftLeft},                          // Shift + left Shift
        {0x21, kShiftRight},                         // Shift + right Shift
        {0x31, kShiftLeft | kShiftRight},            // both Shift keys
        {0x04, kShiftCtrl},                          // Ctrl
        {0x40, kShiftCtrl},                          // left Ctrl alone
        {0x80, kShiftCtrl},                          // right Ctrl alone
        {0x08, kShiftAlt},                           // Alt
        {0x02, kShiftAlt},                           // AltGr is the right Alt
        {0x0D, kShiftLeft | kShiftCtrl | kShiftAlt}, // Shift+Ctrl+Alt
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConsoleShiftToBios(c.console), c.bios) << "console shift " << int{c.console};
    }
}

} // namespace
} // namespace host::terminal
