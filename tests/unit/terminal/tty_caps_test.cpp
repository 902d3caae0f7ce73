// Terminal capabilities: what the environment and the console ioctl say before any probe, how
// probe replies refine it, and the console's shift state as BIOS flags.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/terminal/input_decoder.h"
#include "host/terminal/terminal_caps.h"
#include "host/terminal/terminal_modes.h"
#include "machine/bios.h"

namespace host::terminal {
namespace {

// Turns a depth into text so that a failed check prints "256" and not a bare enumerator value.
// Callers compare the results with EXPECT_STREQ, which looks at the characters; comparing the
// pointers would only ask whether two literals share an address.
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
    // Reached only by a value outside the four enumerators. The switch has no default, so a
    // compiler that warns about unhandled enumerators can point here when a depth is added.
    return "?";
}

// Each row goes through ParseColourDepth and DetectCaps with no reply applied. The rows fix the
// precedence: the console beats the option, the option beats COLORTERM, and COLORTERM beats TERM.
TEST(TerminalCapsTest, ColourDepthComesFromTheOptionThenTheEnvironment) {
    struct Case {
        const char* option; // OMBRELIN_COLORS
        const char* term;
        const char* colorterm;
        // The result of the console ioctl, handed to DetectCaps as a plain bool, so the rows need
        // no real console.
        bool console_ioctl;
        ColourDepth depth;
        bool linux_console;
    };
    // An option that names no depth counts as no option: "rainbow" with xterm-256color still gives
    // 256 colours, taken from TERM. "TrueColor" and "truecolor" are both accepted spellings, but
    // the second has no effect on the linux row because the console stays at 16.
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
        // Names the row in each failure message, as this loop sets no trace. The first literal is
        // wrapped in std::string because two character pointers cannot be joined with +.
        const std::string input = std::string("OMBRELIN_COLORS=") + c.option + " TERM=" + c.term +
                                  " COLORTERM=" + c.colorterm + (c.console_ioctl ? " console" : "");
        EXPECT_STREQ(Name(caps.depth), Name(c.depth)) << input;
        EXPECT_EQ(caps.linux_console, c.linux_console) << input;
        // These flags may come only from a terminal's replies, so none may be set yet, whatever
        // the environment claims.
        EXPECT_FALSE(caps.kitty_keyboard || caps.synchronized_output || caps.probes_answered)
            << input;
    }
}

// Each row applies one reply to default capabilities, so what it turns on is that reply's effect
// alone. Only the device attributes make ApplyProbeReply return true, which tells the caller that
// the probing is over.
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
        int column = 0; // of a cursor report
        bool repeat = false;
    };
    // For a mode report the value says whether the terminal knows the mode. 1, 2 and 3 turn
    // synchronized output on, even 2, where the mode is merely off at the moment; 0 (unknown) and
    // 4 (can never be set) leave it off. The 2004 row has a good value but the wrong mode number,
    // so the number must be checked too.
    const Case cases[] = {
        {"kitty flags 0", Kind::KittyFlags, 0, 0, false, true, false},
        {"2026 set", Kind::ModeReport, 2026, 1, false, false, true},
        {"2026 reset", Kind::ModeReport, 2026, 2, false, false, true},
        {"2026 permanently set", Kind::ModeReport, 2026, 3, false, false, true},
        {"2026 unknown", Kind::ModeReport, 2026, 0, false, false, false},
        {"2026 permanently reset", Kind::ModeReport, 2026, 4, false, false, false},
        {"another mode", Kind::ModeReport, 2004, 1, false, false, false},
        // The REP trial: a blank and two repeats end in column 4; in column 2 REP did nothing.
        {"cursor after REP repeated", Kind::CursorPosition, 0, 0, false, false, false, 4, true},
        {"cursor after REP ignored", Kind::CursorPosition, 0, 0, false, false, false, 2, false},
        {"cursor somewhere else", Kind::CursorPosition, 0, 0, false, false, false, 1, false},
        {"device attributes", Kind::DeviceAttributes, 0, 62, true, false, false},
    };
    for (const Case& c : cases) {
        TerminalCaps caps;
        ProbeReply reply;
        reply.kind = c.kind;
        reply.mode = c.mode;
        reply.value = c.value;
        // The row is 1 in every case, so the cursor cases differ by column alone.
        reply.row = 1;
        reply.column = c.column;
        EXPECT_EQ(ApplyProbeReply(caps, reply), c.done) << c.input;
        // The return value and the stored flag are both held to the same expectation, so they
        // cannot drift apart.
        EXPECT_EQ(caps.probes_answered, c.done) << c.input;
        EXPECT_EQ(caps.kitty_keyboard, c.kitty) << c.input;
        EXPECT_EQ(caps.synchronized_output, c.synchronized) << c.input;
        EXPECT_EQ(caps.repeat, c.repeat) << c.input;
    }
}

// The depth a terminal ends with after it answered the colour queries: the bytes it sent (the
// device attributes reply last, as it comes), through the decoder, into the caps.
ColourDepth DepthAfterReplies(const TerminalOptions& options, std::string_view bytes,
                              std::vector<std::string>& keys) {
    TerminalCaps caps = DetectCaps(options, false);
    InputDecoder decoder;
    std::vector<TerminalEvent> events;
    decoder.Feed(bytes, 0, events);
    // The bytes were fed at time 0, so twice the escape timeout is late enough to release whatever
    // the decoder still holds as the possible start of a sequence. Without this, leftover bytes
    // would not show up as keys.
    decoder.Expire(kEscapeTimeoutNs * 2, events);
    for (const TerminalEvent& event : events) {
        if (event.kind == TerminalEvent::Kind::Reply) {
            // The return value is not needed: the loop goes through all the events, also those
            // after the device attributes.
            ApplyProbeReply(caps, event.reply);
        } else if (event.host.kind == machine::HostEvent::Kind::Key) {
            keys.push_back(std::to_string(event.host.key.ascii));
        }
    }
    // Holds for every caller, so the bytes passed in must contain a whole device attributes reply.
    EXPECT_TRUE(caps.probes_answered);
    return caps.depth;
}

TEST(TerminalCapsTest, ASixteenColourGuessIsAskedAndTheAnswerGivesTheDepth) {
    struct Case {
        const char* what;
        const char* replies; // before the device attributes reply
        ColourDepth depth;
    };
    // The replies carry names and values as hex digits: "Co=8" sends 38, the code of the character
    // 8. A colour count gives at most the 256 palette, even 16777216, and 88 is too few to leave
    // 16. Only RGB gives true colour, and it wins in either order, so a later Co=256 does not
    // lower the depth. Odd or invalid hex digits change nothing.
    const Case cases[] = {
        {"RGB", "\x1bP1+r524742\x1b\\", ColourDepth::TrueColour},
        {"RGB=8/8/8", "\x1bP1+r524742=382F382F38\x1b\\", ColourDepth::TrueColour},
        {"Co=256", "\x1bP1+r436f=323536\x1b\\", ColourDepth::Palette256},
        {"colors=16777216", "\x1bP1+r636f6c6f7273=3136373737323136\x1b\\", ColourDepth::Palette256},
        {"Co=8", "\x1bP1+r436f=38\x1b\\", ColourDepth::Ansi16},
        {"Co=88", "\x1bP1+r436f=3838\x1b\\", ColourDepth::Ansi16},
        {"unknown names", "\x1bP0+r524742\x1b\\\x1bP0+r436f\x1b\\", ColourDepth::Ansi16},
        {"no reply", "", ColourDepth::Ansi16},
        {"RGB ended by BEL", "\x1bP1+r524742\a", ColourDepth::TrueColour},
        {"Co=256 then RGB", "\x1bP1+r436f=323536\x1b\\\x1bP1+r524742\x1b\\",
         ColourDepth::TrueColour},
        {"RGB then Co=256", "\x1bP1+r524742\x1b\\\x1bP1+r436f=323536\x1b\\",
         ColourDepth::TrueColour},
        {"both in one reply", "\x1bP1+r436f=323536;524742\x1b\\", ColourDepth::TrueColour},
        {"broken hex", "\x1bP1+r52474\x1b\\\x1bP1+r436f=3g\x1b\\", ColourDepth::Ansi16},
        {"a setting, not a capability", "\x1bP1$r0;38:2::1:2:3m\x1b\\", ColourDepth::Ansi16},
        {"cut short by the next reply", "\x1bP1+r524742\x1b[?62c", ColourDepth::Ansi16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TerminalOptions options;
        options.term = "xterm";
        std::vector<std::string> keys;
        // The device attributes follow each answer, so the "no reply" row consists of them alone
        // and still ends the probing.
        const std::string bytes = std::string(c.replies) + "\x1b[?62;22c";
        EXPECT_STREQ(Name(DepthAfterReplies(options, bytes, keys)), Name(c.depth));
        EXPECT_TRUE(keys.empty()) << "a reply was read as keys: " << keys.size();
    }

    // Only a guess is asked about and changed: an option, a TERM that names the depth, the
    // console and no colour keep theirs.
    struct Kept {
        const char* option;
        const char* term;
        bool no_colour;
        ColourDepth depth;
    };
    // The first row has the same depth a bare xterm is guessed to have, but here the option chose
    // it, so it is final.
    const Kept kept[] = {
        {"16", "xterm", false, ColourDepth::Ansi16},
        {"", "xterm-256color", false, ColourDepth::Palette256},
        {"", "linux", false, ColourDepth::Ansi16},
        {"", "xterm", true, ColourDepth::Monochrome},
    };
    for (const Kept& k : kept) {
        SCOPED_TRACE(testing::Message() << k.option << " " << k.term << " " << k.no_colour);
        TerminalOptions options;
        options.colours = ParseColourDepth(k.option);
        options.term = k.term;
        options.no_colour = k.no_colour;
        EXPECT_FALSE(DetectCaps(options, false).ask_colours);
        // The colour query must not be sent at all in these cases.
        EXPECT_EQ(ProbeSequence(DetectCaps(options, false)).find("\x1bP+q"), std::string::npos);
        std::vector<std::string> keys;
        // Even an RGB answer that nobody asked for must leave the depth alone. The same answer
        // lifts a plain xterm from 16 colours to true colour in the table above.
        EXPECT_STREQ(Name(DepthAfterReplies(options, "\x1bP1+r524742\x1b\\\x1b[?62c", keys)),
                     Name(k.depth));
    }
    // The opposite case: TERM=xterm with nothing else set is only a guess, so both names are asked
    // for, each in a query of its own.
    TerminalOptions plain;
    plain.term = "xterm";
    const std::string probes = ProbeSequence(DetectCaps(plain, false));
    EXPECT_NE(probes.find("\x1bP+q524742\x1b\\"), std::string::npos) << probes;
    EXPECT_NE(probes.find("\x1bP+q436f\x1b\\"), std::string::npos) << probes;
    EXPECT_TRUE(probes.ends_with("\x1b[c")) << "device attributes come last";
}

// ESC P starts a reply only as a reply starts; otherwise it is still Alt+P.
TEST(TerminalCapsTest, AnEscapeAndPThatIsNoReplyIsAltP) {
    // One kind is expected per event. Bytes held back as a possible reply must come out again as
    // keys: ESC P 1 x gives Alt+P, 1 and x, three events. In the last row the x after the
    // terminator is a key of its own and not part of the reply.
    const std::pair<const char*, std::vector<TerminalEvent::Kind>> cases[] = {
        {"\x1bP", {TerminalEvent::Kind::Host}},
        {"\x1bPx", {TerminalEvent::Kind::Host, TerminalEvent::Kind::Host}},
        {"\x1bP1x",
         {TerminalEvent::Kind::Host, TerminalEvent::Kind::Host, TerminalEvent::Kind::Host}},
        {"\x1bP1+r524742\x1b\\x", {TerminalEvent::Kind::Reply, TerminalEvent::Kind::Host}},
    };
    for (const auto& [bytes, kinds] : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
        InputDecoder decoder;
        std::vector<TerminalEvent> events;
        decoder.Feed(bytes, 0, events);
        // A lone ESC P could still become a reply, so it turns into Alt+P only once the timeout
        // has passed.
        decoder.Expire(kEscapeTimeoutNs * 2, events);
        std::vector<TerminalEvent::Kind> got;
        for (const TerminalEvent& event : events) {
            got.push_back(event.kind);
        }
        EXPECT_EQ(got, kinds);
        // A failed EXPECT_EQ does not end the test, so an empty list has to be ruled out before
        // its first element is read.
        if (!events.empty() && events[0].kind == TerminalEvent::Kind::Host) {
            EXPECT_EQ(events[0].host.key.ascii, 0); // Alt+P: scan code 19h alone
            EXPECT_EQ(events[0].host.key.scan, 0x19);
        }
    }
}

// REP is tried with what it will repeat: in UTF-8 a box line (a terminal may repeat only ASCII,
// and its answer must then say no), in 7-bit a blank, so that no byte above 127 goes out.
TEST(TerminalCapsTest, TheRepTrialRepeatsWhatTheScreenWillRepeat) {
    TerminalOptions options;
    options.term = "xterm-256color";
    const std::string utf8 = ProbeSequence(DetectCaps(options, false));
    // The carriage return starts the trial in column 1. The line character is three bytes but one
    // column wide, so it ends in column 2 and two repeats end in column 4, the column that turns
    // repeat on in the cursor report case above.
    EXPECT_NE(utf8.find("\r\xE2\x94\x80\x1b[2b\x1b[6n"), std::string::npos);
    options.utf8 = false;
    const std::string seven_bit = ProbeSequence(DetectCaps(options, false));
    EXPECT_NE(seven_bit.find("\r \x1b[2b\x1b[6n"), std::string::npos);
    for (const char c : seven_bit) {
        // Where char is signed, a byte such as E2h is negative and would pass as less than 80h
        // without the cast.
        EXPECT_LT(static_cast<unsigned char>(c), 0x80);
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
    // A side bit decides which Shift is meant, and the general bit 01h counts as left only when no
    // side is given: 21h is the right Shift alone, not both. Ctrl and Alt have one BIOS flag each
    // here, so their sides are merged. The last row adds up 01h, 04h and 08h.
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
        // The braces make the byte an int; streamed as uint8_t it would be printed as a character.
        EXPECT_EQ(ConsoleShiftToBios(c.console), c.bios) << "console shift " << int{c.console};
    }
}

} // namespace
} // namespace host::terminal
