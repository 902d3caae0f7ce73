#include "host/terminal/input_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "machine/bios_keys.h"
#include "support/key_printers.h"

namespace host::terminal {
namespace {

using machine::kShiftAlt;
using machine::kShiftCtrl;
using machine::kShiftLeft;
using machine::kShiftRight;
using test_support::Printable;

// Feed and Expire take their times in nanoseconds, so this is one millisecond.
constexpr uint64_t kMs = 1'000'000;
constexpr uint64_t kLater = 10'000 * kMs; // long after every timeout

// "Shift+Enter/S": the key's name and the modifiers its flags carry. A pair other than the one
// the name stands for shows its hex value too, so nothing hides behind a name.
std::string Describe(const TerminalEvent& event) {
    char text[64];
    if (event.kind == TerminalEvent::Kind::Reply) {
        const ProbeReply& r = event.reply;
        switch (r.kind) {
        case ProbeReply::Kind::KittyFlags:
            std::snprintf(text, sizeof text, "kitty %d", r.value);
            break;
        case ProbeReply::Kind::DeviceAttributes:
            std::snprintf(text, sizeof text, "da %d", r.value);
            break;
        case ProbeReply::Kind::CursorPosition:
            std::snprintf(text, sizeof text, "cpr %d;%d", r.row, r.column);
            break;
        case ProbeReply::Kind::ModeReport:
            std::snprintf(text, sizeof text, "mode %d=%d", r.mode, r.value);
            break;
        case ProbeReply::Kind::StringReply:
            std::snprintf(text, sizeof text, "dcs %d%cr%s", r.value, r.mode, r.text.c_str());
            break;
        case ProbeReply::Kind::GraphicsAttribute:
            std::snprintf(text, sizeof text, "gfx %d:%d=%d,%d", r.mode, r.value, r.row, r.column);
            break;
        case ProbeReply::Kind::CellSize:
            std::snprintf(text, sizeof text, "cell %d:%dx%d", r.mode, r.column, r.row);
            break;
        case ProbeReply::Kind::KittyGraphics:
            std::snprintf(text, sizeof text, "apc %s", r.text.c_str());
            break;
        }
        return text;
    }
    const machine::HostEvent& host = event.host;
    switch (host.kind) {
    case machine::HostEvent::Kind::Key: {
        std::string name = machine::KeyName(host.key);
        const std::optional<machine::KeyEvent> named = machine::KeyFromName(name);
        if (!named || named->ascii != host.key.ascii || named->scan != host.key.scan) {
            std::snprintf(text, sizeof text, "(%02X%02X)", host.key.scan, host.key.ascii);
            name += text;
        }
        return name + "/" + test_support::ModifierLetters(host.key.shift_flags);
    }
    case machine::HostEvent::Kind::Mouse: {
        const uint16_t b = host.mouse.buttons;
        std::string buttons;
        buttons += (b & machine::kMouseLeft) != 0 ? "L" : "";
        buttons += (b & machine::kMouseRight) != 0 ? "R" : "";
        buttons += (b & machine::kMouseMiddle) != 0 ? "M" : "";
        std::snprintf(text, sizeof text, "mouse %d,%d %s", host.mouse.column, host.mouse.row,
                      buttons.empty() ? "-" : buttons.c_str());
        return text;
    }
    case machine::HostEvent::Kind::ShiftState:
        return "shift " + test_support::ModifierLetters(host.shift_flags);
    case machine::HostEvent::Kind::Redraw:
        return "redraw";
    }
    return "?";
}

std::vector<std::string> Describe(const std::vector<TerminalEvent>& events) {
    std::vector<std::string> described;
    described.reserve(events.size());
    for (const TerminalEvent& event : events) {
        described.push_back(Describe(event));
    }
    return described;
}

struct Case {
    std::string bytes;
    std::vector<std::string> expected;
    // Modifier state handed to Feed beside the bytes. Zero, the default, stands for input that
    // comes with no such state.
    uint8_t console_shift = 0;
};

// Feeds the bytes whole, one at a time, and split in two at every position, all at one moment,
// then lets the timeout pass: each way must give the same events.
void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE("input: " + Printable(c.bytes));
        const auto decode = [&c](const std::vector<std::string_view>& chunks) {
            // Each way of feeding gets a new decoder, so nothing pending or held, such as a mouse
            // button, carries over from the previous one.
            InputDecoder decoder;
            std::vector<TerminalEvent> out;
            for (const std::string_view chunk : chunks) {
                // Every chunk has time 0. The timeout therefore cannot pass between two chunks,
                // and a split inside a sequence must not change its meaning.
                decoder.Feed(chunk, 0, out, c.console_shift);
            }
            // Settles input that could still have continued: a lone ESC becomes Esc only once the
            // time for a following byte has run out. After this nothing may stay pending, whatever
            // the input was.
            decoder.Expire(kLater, out);
            EXPECT_EQ(decoder.PendingBytes(), 0u);
            return Describe(out);
        };
        const std::string_view bytes = c.bytes;
        EXPECT_EQ(decode({bytes}), c.expected) << "fed whole";
        std::vector<std::string_view> singles;
        for (size_t i = 0; i < bytes.size(); ++i) {
            singles.push_back(bytes.substr(i, 1));
        }
        EXPECT_EQ(decode(singles), c.expected) << "fed a byte at a time";
        // Starting at 1 keeps both halves non-empty. ESC [ A is split after byte 1 and after byte
        // 2, and a one-byte input is not split at all.
        for (size_t split = 1; split < bytes.size(); ++split) {
            EXPECT_EQ(decode({bytes.substr(0, split), bytes.substr(split)}), c.expected)
                << "split at " << split;
        }
    }
}

// A control byte is named after the character 40h above it: 02h + 40h is 42h, B. CR, Tab and 08h
// are exceptions with keys of their own, while 0Ah stays Ctrl+J. The NUL case needs the (count,
// char) constructor, because a string built from the literal "\0" would be empty.
TEST(InputDecoder, TextAndControls) {
    Check({
        {"a", {"a/"}},
        {"A", {"A/S"}},
        {"\xc3\xa9", {"\x82/"}},     // é, code page 437 82h
        {"\xe2\x98\xba", {"\x01/"}}, // the smiley glyph is character 01h, no key
        {"\xe2\x82\xac"
         "x",
         {"x/"}}, // the euro sign has no code page 437 form
        {"\r", {"Enter/"}},
        {"\t", {"Tab/"}},
        {"\x7f", {"Backspace/"}},
        {"\x08", {"Backspace/"}},
        {"\x02", {"Ctrl+B/C"}},
        {"\x19", {"Ctrl+Y/C"}},
        {"\x0a", {"Ctrl+J/C"}},
        {"\x1c", {"Ctrl+\\/C"}},
        {std::string(1, '\0'), {"Ctrl+Space/C"}},
    });
}

// ESC [ and ESC O also begin longer sequences, so they become Alt+[ and Alt+O only when nothing
// follows in time. In ESC ESC [ A the first ESC adds Alt to the complete sequence after it. An
// upper-case letter brings Shift along, hence SA for ESC X. The literal before "1" is split
// because a hex escape would otherwise swallow that digit.
TEST(InputDecoder, EscapePrefixIsAlt) {
    Check({
        {"\x1b", {"Esc/"}},
        {"\x1bx", {"Alt+X/A"}},
        {"\x1bX", {"Alt+X/SA"}},
        {"\x1b\r", {"Alt+Enter/A"}},
        {"\x1b\t", {"Alt+Tab/A"}},
        {"\x1b\x7f", {"Alt+Backspace/A"}},
        {"\x1b"
         "1",
         {"Alt+1/A"}},
        {"\x1b\x1b", {"Alt+Esc/A"}},
        {"\x1b\x1b[A", {"Alt+Up/A"}},
        {"\x1b\x1b[Z", {"Alt+Tab/SA"}},
        {"\x1bO", {"Alt+O/SA"}}, // not the start of SS3 after all
        {"\x1bo", {"Alt+O/A"}},
        {"\x1b[", {"Alt+[/A"}},
        {"\x1b\xc3\xa9", {"\x82/A"}},
    });
}

// A terminal never puts ESC before its answers, mouse reports, focus reports, a paste or a kitty
// key to say Alt: an ESC that comes just before one is the Esc key typed a moment earlier.
TEST(InputDecoder, EscBeforeWhatATerminalSendsByItselfIsEsc) {
    Check({
        {"\x1b\x1b[?62;22c", {"Esc/", "da 62"}},
        {"\x1b\x1b[?5u", {"Esc/", "kitty 5"}},
        {"\x1b\x1b[?2026;2$y", {"Esc/", "mode 2026=2"}},
        {"\x1b\x1b[<35;5;5M", {"Esc/", "mouse 4,4 -"}},
        {"\x1b\x1b[M *%", {"Esc/", "mouse 9,4 L"}},
        {"\x1b\x1b[I\x1b\x1b[O", {"Esc/", "Esc/"}},
        {"\x1b\x1b[200~a\x1b[201~", {"Esc/", "a/"}},
        {"\x1b\x1b[97;5u", {"Esc/", "Ctrl+A/C"}},
        {"\x1b\x1b[A\x1b\x1b[1;5H", {"Alt+Up/A", "Alt+Home/CA"}}, // keys stay Alt keys
    });
}

// The modifier parameter is 1 plus a bit sum: Shift 1, Alt 2, Ctrl 4. In ESC [1;5H, 5 - 1 = 4
// gives Ctrl+Home. The keypad's + carries Shift like the + typed on the main keys, and the middle
// key is consumed without producing an event.
TEST(InputDecoder, CursorAndEditingKeys) {
    Check({
        {"\x1b[A\x1b[B\x1b[C\x1b[D", {"Up/", "Down/", "Right/", "Left/"}},
        {"\x1bOA\x1bOH\x1bOF", {"Up/", "Home/", "End/"}},
        {"\x1b[H\x1b[F\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
         {"Home/", "End/", "Home/", "End/", "Home/", "End/"}},
        {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {"Ins/", "Del/", "PgUp/", "PgDn/"}},
        {"\x1b[1;5H\x1b[1;5F", {"Ctrl+Home/C", "Ctrl+End/C"}},
        {"\x1b[5;5~\x1b[6;5~", {"Ctrl+PgUp/C", "Ctrl+PgDn/C"}},
        {"\x1b[1;2A", {"Shift+Up/S"}},
        {"\x1b[1;3D\x1b[1;5C", {"Alt+Left/A", "Ctrl+Right/C"}},
        {"\x1b[3;5~\x1b[2;3~", {"Ctrl+Del/C", "Alt+Ins/A"}},
        {"\x1b[Z", {"Shift+Tab/S"}},
        {"\x1bOM\x1bOp\x1bOk", {"Enter/", "0/", "+/S"}}, // keypad in application mode
        {"\x1b[E\x1bOE", {}},                            // the keypad's middle key
    });
}

// The same key arrives in several spellings, which must all meet in one event: F1 is ESC O P, ESC
// [11~ or ESC [[A. The numbers before ~ have gaps, 15 to 17 and 21 to 23, so they cannot be
// computed by a plain offset. F13 to F20 become Shift with the key ten lower, F13 being Shift+F3.
TEST(InputDecoder, FunctionKeys) {
    Check({
        {"\x1bOP\x1bOQ\x1bOR\x1bOS", {"F1/", "F2/", "F3/", "F4/"}},
        {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~", {"F1/", "F2/", "F3/", "F4/", "F5/"}},
        {"\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", {"F6/", "F7/", "F8/", "F9/", "F10/"}},
        {"\x1b[23~\x1b[24~", {"F11/", "F12/"}},
        {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {"F1/", "F2/", "F3/", "F4/", "F5/"}},
        {"\x1b[1;2P\x1b[1;2R\x1b[15;2~\x1b[21;2~",
         {"Shift+F1/S", "Shift+F3/S", "Shift+F5/S", "Shift+F10/S"}},
        {"\x1b[1;5P\x1b[24;5~", {"Ctrl+F1/C", "Ctrl+F12/C"}},
        {"\x1b[1;3P\x1b[23;3~", {"Alt+F1/A", "Alt+F11/A"}},
        {"\x1b[24;2~", {"Shift+F12/S"}},
        {"\x1b[25~\x1b[34~", {"Shift+F3/S", "Shift+F10/S"}}, // VT220 F13-F20
        {"\x1bO2P\x1bO5S", {"Shift+F1/S", "Ctrl+F4/C"}},     // old xterm
    });
}

// The rxvt family says Shift, Ctrl and Ctrl+Shift in the final byte of the editing and
// function keys ($, ^, @), and has letter forms of its own for the shifted and Ctrl arrows.
TEST(InputDecoder, RxvtModifierForms) {
    Check({
        {"\x1b[5^\x1b[6^", {"Ctrl+PgUp/C", "Ctrl+PgDn/C"}},
        {"\x1b[2^\x1b[3^\x1b[7^\x1b[8^", {"Ctrl+Ins/C", "Ctrl+Del/C", "Ctrl+Home/C", "Ctrl+End/C"}},
        {"\x1b[2$\x1b[3$\x1b[5$\x1b[6$\x1b[7$\x1b[8$",
         {"Shift+Ins/S", "Shift+Del/S", "Shift+PgUp/S", "Shift+PgDn/S", "Shift+Home/S",
          "Shift+End/S"}},
        {"\x1b[5@\x1b[6@\x1b[3@", {"Ctrl+PgUp/SC", "Ctrl+PgDn/SC", "Ctrl+Del/SC"}},
        {"\x1b[11^\x1b[21^\x1b[24^", {"Ctrl+F1/C", "Ctrl+F10/C", "Ctrl+F12/C"}},
        {"\x1b[11$\x1b[24$", {"Shift+F1/S", "Shift+F12/S"}},
        {"\x1b[23@", {"Ctrl+F11/SC"}},
        {"\x1b[25^\x1b[34$", {"Ctrl+F3/SC", "Shift+F10/S"}}, // rxvt's F13-F20 are Shift+F3..F10
        {"\x1b[a\x1b[b\x1b[c\x1b[d",
         {"Shift+Up/S", "Shift+Down/S", "Shift+Right/S", "Shift+Left/S"}},
        {"\x1bOa\x1bOb\x1bOc\x1bOd", {"Ctrl+Up/C", "Ctrl+Down/C", "Ctrl+Right/C", "Ctrl+Left/C"}},
        {"\x1b\x1b[5^\x1b\x1b[6$", {"Alt+PgUp/CA", "Alt+PgDn/SA"}},
        {"\x1b\x1b[a\x1b\x1bOd", {"Alt+Up/SA", "Alt+Left/CA"}},
        {"\x1b[5$x\x1b[3$\x1b[A", {"Shift+PgUp/S", "x/", "Shift+Del/S", "Up/"}},
        {"\x1b[5^", {"Ctrl+PgUp/C"}, kShiftCtrl}, // the console adds nothing it already says
        {"\x1b[5;5^x", {"x/"}},                   // a parameter too many: no rxvt key
        {"\x1b[99^\x1b[200$\x1b[27$y", {"y/"}},   // numbers with no key
        {"\x1b[2;1$y", {"mode 2=1"}},             // a mode report stays one
    });
}

// Two layouts carry the same facts: 27;modifiers;code~ and code;modifiers u. In 27;6;65~ the
// modifiers are 6 - 1 = 5, Shift 1 plus Ctrl 4, and 65 is A.
TEST(InputDecoder, ModifyOtherKeys) {
    Check({
        {"\x1b[27;2;13~", {"Shift+Enter/S"}},
        {"\x1b[27;5;13~", {"Ctrl+Enter/C"}},
        {"\x1b[27;3;13~", {"Alt+Enter/A"}},
        {"\x1b[27;2;9~", {"Shift+Tab/S"}},
        {"\x1b[27;5;98~", {"Ctrl+B/C"}},
        {"\x1b[27;6;65~", {"Ctrl+A/SC"}},
        {"\x1b[27;2;33~", {"!/S"}},
        {"\x1b[13;2u", {"Shift+Enter/S"}},
        {"\x1b[13;5u", {"Ctrl+Enter/C"}},
        {"\x1b[13;3u", {"Alt+Enter/A"}},
        {"\x1b[49;5u", {}}, // Ctrl+1: the BIOS stores nothing
    });
}

// The first field is code:shifted:base, so in 1092::97;5 the base 97 selects a and 5 - 1 = 4 adds
// Ctrl. A number after the modifiers tells press 1, repeat 2 and release 3: press and repeat each
// give a key, release gives none. Modifier keys differ, since their release must report the new
// shift state. Caps Lock is bit 64, so 65 - 1 leaves no Shift, Alt or Ctrl.
TEST(InputDecoder, KittyKeyboard) {
    Check({
        {"\x1b[27u", {"Esc/"}},
        {"\x1b[9;2u", {"Shift+Tab/S"}},
        {"\x1b[127;5u", {"Ctrl+Backspace/C"}},
        {"\x1b[32;5u", {"Ctrl+Space/C"}},
        {"\x1b[120;3u", {"Alt+X/A"}},
        {"\x1b[1092::97;5u", {"Ctrl+A/C"}}, // Ctrl+Ф on a Cyrillic layout: the base key
        {"\x1b[1089::99;3u", {"Alt+C/A"}},
        {"\x1b[97:65;6u", {"Ctrl+A/SC"}},
        {"\x1b[97:65;2u", {"A/S"}},
        {"\x1b[49;2u", {"!/S"}}, // shifted on the US layout when no shifted key is sent
        {"\x1b[97;2;65u", {"A/S"}},
        {"\x1b[97;65u", {"A/"}}, // Caps Lock
        {"\x1b[97;3:1u\x1b[97;3:2u\x1b[97;3:3u", {"Alt+A/A", "Alt+A/A"}},
        {"\x1b[1;5:3A\x1b[1;5:2A", {"Ctrl+Up/C"}},
        {"\x1b[57399u\x1b[57411u", {"0/", "*/S"}},
        {"\x1b[57414;2u", {"Shift+Enter/S"}},
        {"\x1b[57417;5u\x1b[57421u", {"Ctrl+Left/C", "PgUp/"}},
        {"\x1b[57376u\x1b[57428u\x1b[57358u", {}}, // F13, media and lock keys
        {"\x1b[57441;2u\x1b[57441;1:3u", {"shift S", "shift "}},
        {"\x1b[57448;5u", {"shift C"}},
    });
}

// Here the modifiers come from beside the bytes, because a plain CR looks the same with and
// without Shift. The state also overrules the ESC prefix: ESC Tab with only Shift held is
// Shift+Tab, without Alt. With Shift held, ESC [23~ is Shift+F1, although without any state it is
// F11.
TEST(InputDecoder, ConsoleShiftState) {
    Check({
        {"\r", {"Shift+Enter/S"}, kShiftLeft},
        {"\r", {"Ctrl+Enter/C"}, kShiftCtrl},
        {"\x1b\t", {"Shift+Tab/S"}, kShiftLeft},
        {"\x1b\t", {"Alt+Tab/SA"}, kShiftLeft | kShiftAlt},
        {"\x1b[5~\x1b[6~", {"Ctrl+PgUp/C", "Ctrl+PgDn/C"}, kShiftCtrl},
        {"\x1b[23~\x1b[24~", {"Shift+F1/S", "Shift+F2/S"}, kShiftRight},
        {"\x1b[[A", {"Ctrl+F1/C"}, kShiftCtrl},
        {"A", {"A/S"}, kShiftLeft},
        {"@", {"@/SA"}, kShiftAlt}, // AltGr made the character: it stays that character
        {"\x1b[1;2A", {"Shift+Up/S"}, kShiftCtrl}, // the sequence's own modifiers win
    });
}

// Reports count from 1 and events from 0, so 10;5 becomes 9,4. A final M is a press or a move and
// m a release, and adding 32 to the button marks a move. Buttons accumulate across reports until
// each is released. Position 0 stays at 0 instead of going negative, and a huge column ends at
// 9999. The older form adds 32 to each value: * is 42, column 10.
TEST(InputDecoder, Mouse) {
    Check({
        {"\x1b[<0;10;5M\x1b[<32;11;5M\x1b[<0;11;5m",
         {"mouse 9,4 L", "mouse 10,4 L", "mouse 10,4 -"}},
        {"\x1b[<35;1;1M", {"mouse 0,0 -"}},
        {"\x1b[<2;3;3M\x1b[<0;3;3M\x1b[<2;3;3m\x1b[<0;3;3m",
         {"mouse 2,2 R", "mouse 2,2 LR", "mouse 2,2 L", "mouse 2,2 -"}},
        {"\x1b[<1;1;1M\x1b[<1;1;1m", {"mouse 0,0 M", "mouse 0,0 -"}},
        {"\x1b[<16;2;2M", {"mouse 1,1 L"}}, // Ctrl+click
        {"\x1b[<64;5;5M\x1b[<65;5;5M\x1b[<128;5;5M", {}},
        {"\x1b[<0;0;0M", {"mouse 0,0 L"}},
        {"\x1b[<0;99999999;3M", {"mouse 9999,2 L"}},
        {"\x1b[M *%\x1b[M#*%", {"mouse 9,4 L", "mouse 9,4 -"}}, // X10
        {"\x1b[M`!!", {}},                                      // X10 wheel
    });
}

// CR LF is one Enter, so CR CR LF LF makes three. Inside a paste ESC and Ctrl+C are dropped while
// Tab is kept, so pasted text cannot press those keys. ESC [20z starts like the end marker but is
// not one, and its printable bytes must come out as text. ESC [A is only [ and A until the paste
// has ended.
TEST(InputDecoder, BracketedPaste) {
    Check({
        {"\x1b[200~ab\r\nc\x1b[201~d", {"a/", "b/", "Enter/", "c/", "d/"}},
        {"\x1b[200~\r\r\n\n\x1b[201~", {"Enter/", "Enter/", "Enter/"}},
        {"\x1b[200~x\x1b\x03\ty\x1b[20z\x1b[201~", {"x/", "Tab/", "y/", "[/", "2/", "0/", "z/"}},
        {"\x1b[200~\xc3\xa9\x1b[A\x1b[201~\x1b[A", {"\x82/", "[/", "A/S", "Up/"}},
    });
}

// A paste whose end marker was lost ends at the first thing a terminal never sends inside a
// paste: a mouse report, a kitty key, a focus report or an answer. The keys of the legacy forms
// (CSI A, CSI 1;5H) may be pasted text, and stay text while the paste lasts.
TEST(InputDecoder, APasteEndsAtWhatATerminalNeverPastes) {
    Check({
        {"\x1b[200~a\x1b[<0;3;4M\x1b[A", {"a/", "mouse 2,3 L", "Up/"}},
        {"\x1b[200~a\x1b[<0;3;4m", {"a/", "mouse 2,3 -"}},
        {"\x1b[200~a\x1b[27u\x1b[A", {"a/", "Esc/", "Up/"}},
        {"\x1b[200~a\x1b[97;5u", {"a/", "Ctrl+A/C"}},
        {"\x1b[200~a\x1b[57376u\x1b[A", {"a/", "Up/"}}, // F13, no PC key, still ends it
        {"\x1b[200~a\x1b[I\x1b[A", {"a/", "Up/"}},
        {"\x1b[200~a\x1b[?62;22c\x1b[A", {"a/", "da 62", "Up/"}},
        {"\x1b[200~a\x1b[?2026;2$y\x1b[A", {"a/", "mode 2026=2", "Up/"}},
        {"\x1b[200~\x1b[A\x1b[1;5H\x1b[201~", {"[/", "A/S", "[/", "1/", ";/", "5/", "H/S"}},
        {"\x1b[200~\x1b[<0;3\x01\x1b[201~", {"[/", "</S", "0/", ";/", "3/"}},
        {"\x1b[200~\x1b[200~b\x1b[201~c", {"[/", "2/", "0/", "0/", "~/S", "b/", "c/"}},
    });
}

// Of the device attributes only the first number is kept. Without an expected cursor report, 3;7R
// is read as F3 with modifiers 7 - 1 = 6, Alt 2 plus Ctrl 4.
TEST(InputDecoder, ProbeReplies) {
    Check({
        {"\x1b[?5u", {"kitty 5"}},
        {"\x1b[?62;22c", {"da 62"}},
        {"\x1b[?2026;2$y", {"mode 2026=2"}},
        {"\x1b[I\x1b[O\x1b[>4;1m\x1b[>1;10;0c", {}}, // focus reports and replies not asked for
        {"\x1b[3;7R", {"Alt+F3/CA"}},                // no report expected: a modified F3
    });
}

// The graphics replies become replies, never keys: before they were taken apart as Alt+_ and
// typed letters.
TEST(InputDecoder, GraphicsReplies) {
    Check({
        {"\x1b[?1;0;256S", {"gfx 1:0=256,0"}},
        {"\x1b[?2;0;1000;1000S", {"gfx 2:0=1000,1000"}},
        {"\x1b[6;13;6t", {"cell 6:6x13"}},
        {"\x1b_Gi=31;OK\x1b\\", {"apc i=31;OK"}},
        {"\x1b_Gi=31;EINVAL:bad\x1b\\a", {"apc i=31;EINVAL:bad", "a/"}},
        {"\x1b_a", {"Alt+-/SA", "a/"}}, // Alt+_ and a key
        {"\x1b\x1b[?1;0;16S", {"Esc/", "gfx 1:0=16,0"}},
    });
}

TEST(InputDecoder, GarbageNeverStopsTheKeysAfterIt) {
    Check({
        {"\x1b[99;99;99Xa", {"a/"}},
        {"\x1b[<0;1Mb", {"b/"}},        // a mouse report without its row
        {"\x1b[12;\x01", {"Ctrl+A/C"}}, // a sequence cut short by a control
        {"\xff\xfe\x80"
         "c",
         {"c/"}}, // bytes that are not UTF-8
        {"\xc3"
         "d",
         {"d/"}}, // a character cut short
        {"\xed\xa0\x80"
         "e",
         {"e/"}},               // an encoded surrogate
        {"\x1b[1!5Af", {"f/"}}, // parameters after an intermediate byte
        {"\x1b[1?5Ag", {"g/"}}, // a private marker in the middle
        {"\x1b[[\x01", {"Ctrl+A/C"}},
        {"\x1bO5\x02", {"Ctrl+B/C"}},
    });
}

// Steps of input at given times, with the timeout passing between them.
struct TimedStep {
    // Empty bytes mean that only the clock moves.
    std::string bytes;
    uint64_t at_ms;
};

// One decoder lives through all steps. There is no closing Expire as in Check, so bytes still
// pending after the last step produce no event and a case must bring its own expiry.
std::vector<std::string> RunTimed(const std::vector<TimedStep>& steps) {
    InputDecoder decoder;
    std::vector<TerminalEvent> out;
    for (const TimedStep& step : steps) {
        if (step.bytes.empty()) {
            decoder.Expire(step.at_ms * kMs, out);
        } else {
            decoder.Feed(step.bytes, step.at_ms * kMs, out);
        }
    }
    return Describe(out);
}

TEST(InputDecoder, TheClockSettlesWhatTheBytesCannot) {
    struct TimedCase {
        const char* label;
        std::vector<TimedStep> steps;
        std::vector<std::string> expected;
    };
    const std::vector<TimedCase> cases = {
        {"ESC alone is Esc after the timeout", {{"\x1b", 0}, {"", 24}, {"", 25}}, {"Esc/"}},
        {"ESC x within the timeout is Alt+x", {{"\x1b", 0}, {"x", 20}}, {"Alt+X/A"}},
        {"ESC, a pause, then x", {{"\x1b", 0}, {"x", 30}}, {"Esc/", "x/"}},
        {"ESC [ then the timeout is Alt+[", {{"\x1b[", 0}, {"", 30}}, {"Alt+[/A"}},
        {"ESC O then the timeout is Alt+O", {{"\x1bO", 0}, {"", 30}}, {"Alt+O/SA"}},
        {"an unfinished sequence is dropped", {{"\x1b[1;", 0}, {"", 30}, {"b", 40}}, {"b/"}},
        {"a sequence split within the timeout", {{"\x1b[1;5", 0}, {"A", 20}}, {"Ctrl+Up/C"}},
        {"the timeout counts from the last byte",
         {{"\x1b[1", 0}, {";5", 20}, {"A", 40}},
         {"Ctrl+Up/C"}},
        {"ESC, then the terminal's answer within the timeout",
         {{"\x1b", 0}, {"\x1b[?62;22c", 10}},
         {"Esc/", "da 62"}},
        {"a paste without its end marker ends at a kitty key",
         {{"\x1b[200~a", 0}, {"\x1b[27u", 100}, {"b", 110}},
         {"a/", "Esc/", "b/"}},
        {"an unfinished report in a paste is text once the timeout passes",
         {{"\x1b[200~\x1b[<1", 0}, {"", 30}, {"\x1b[201~", 40}},
         {"[/", "</S", "1/"}},
        {"a paste without its end marker ends",
         {{"\x1b[200~a", 0}, {"", 999}, {"\x1b", 999}, {"", 2000}, {"\x1b", 2000}, {"", 2100}},
         {"a/", "Esc/"}},
    };
    for (const TimedCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(RunTimed(c.steps), c.expected);
    }
}

TEST(InputDecoder, DeadlineOnlyWhileSomethingIsPending) {
    InputDecoder decoder;
    std::vector<TerminalEvent> out;
    EXPECT_FALSE(decoder.Deadline().has_value());
    decoder.Feed("\x1b", 100 * kMs, out);
    ASSERT_TRUE(decoder.Deadline().has_value());
    EXPECT_EQ(*decoder.Deadline(), 100 * kMs + kEscapeTimeoutNs);
    // The deadline itself already counts as expired. One nanosecond more is not needed.
    decoder.Expire(*decoder.Deadline(), out);
    EXPECT_FALSE(decoder.Deadline().has_value());
    // Text and a complete sequence leave nothing to wait for, so no deadline remains even though
    // an ESC was among the bytes.
    decoder.Feed("abc\x1b[A", 200 * kMs, out);
    EXPECT_FALSE(decoder.Deadline().has_value());
}

// rxvt's Shift form ends at its $, which elsewhere only starts a report's final byte: the key
// comes at once, not at the timeout.
TEST(InputDecoder, RxvtShiftKeysNeedNoTimeout) {
    for (const std::string_view bytes : {"\x1b[5$", "\x1b\x1b[5$"}) {
        SCOPED_TRACE(Printable(bytes));
        InputDecoder decoder;
        std::vector<TerminalEvent> out;
        decoder.Feed(bytes, 0, out);
        EXPECT_FALSE(decoder.Deadline().has_value());
        EXPECT_EQ(out.size(), 1u);
    }
}

TEST(InputDecoder, CursorReportsOnlyWhenExpected) {
    InputDecoder decoder;
    std::vector<TerminalEvent> out;
    // Each call with true admits one more report. Two calls cover 3;7R and the first 1;2R, and the
    // second 1;2R falls back to Shift+F3.
    decoder.ExpectCursorReport(true);
    decoder.ExpectCursorReport(true);
    decoder.Feed("\x1b[3;7R\x1b[1;2R\x1b[1;2R", 0, out);
    decoder.ExpectCursorReport(true);
    // Passing false withdraws the expectation just made, so the next report is read as a key
    // again.
    decoder.ExpectCursorReport(false);
    decoder.Feed("\x1b[1;2R", 0, out);
    EXPECT_EQ(Describe(out),
              (std::vector<std::string>{"cpr 3;7", "cpr 1;2", "Shift+F3/S", "Shift+F3/S"}));
}

TEST(InputDecoder, JunkCannotGrowThePendingBytes) {
    InputDecoder decoder;
    std::vector<TerminalEvent> out;
    decoder.Feed("\x1b[", 0, out);
    // Offers 8000 parameter bytes without a final one. The limit is checked after every piece, not
    // just at the end.
    for (int i = 0; i < 2000; ++i) {
        decoder.Feed("1;2:", 0, out);
        ASSERT_LE(decoder.PendingBytes(), kMaxPendingBytes);
    }
    // The A would mean Up after intact parameters. It must be swallowed with the junk, so the list
    // below holds only z and y.
    decoder.Feed("Az\x1b[", 0, out); // the final byte ends the junk; z is typed
    // The same limit within a single Feed, where no call boundary helps to enforce it.
    decoder.Feed(std::string(5000, '9'), 0, out);
    EXPECT_LE(decoder.PendingBytes(), kMaxPendingBytes);
    decoder.Expire(kLater, out); // junk left unfinished ends with the timeout
    decoder.Feed("y", kLater, out);
    EXPECT_EQ(Describe(out), (std::vector<std::string>{"z/", "y/"}));
}

TEST(InputDecoder, AHugePasteStreams) {
    InputDecoder decoder;
    std::vector<TerminalEvent> out;
    decoder.Feed("\x1b[200~", 0, out);
    // The CR ends the chunk on purpose: Enter must be sent at once rather than held back to see
    // whether an LF follows. The next chunk starts with a, so every byte makes exactly one key.
    const std::string chunk = std::string(4095, 'a') + "\r";
    size_t keys = 0;
    for (int i = 0; i < 256; ++i) {
        // Emptied for each round so that the size below counts this chunk alone.
        out.clear();
        decoder.Feed(chunk, 0, out);
        keys += out.size();
        ASSERT_EQ(out.size(), chunk.size());
        ASSERT_EQ(decoder.PendingBytes(), 0u);
    }
    out.clear();
    // The end marker yields no event, and the sequence right behind it in the same chunk is
    // decoded as a key again.
    decoder.Feed("\x1b[201~\x1b[A", 0, out);
    EXPECT_FALSE(decoder.InPaste());
    EXPECT_EQ(Describe(out), (std::vector<std::string>{"Up/"}));
    EXPECT_EQ(keys, 256u * 4096u);
}

} // namespace
} // namespace host::terminal
