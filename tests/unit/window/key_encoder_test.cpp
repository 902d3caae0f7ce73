/*
 * Checks the bytes EncodeKey gives for a key press, through two tables. The first sends each key
 * twice, once with kitty flags 5 and once with default modes, through a real InputDecoder and
 * compares the PC keys that come out, written as text. The second compares the bytes themselves,
 * for the modes and flags the round trip cannot show. A row is plain data and depends on no other
 * row, so rows can be added or moved freely; a failure names its row by the label.
 */
#include "host/window/key_encoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "host/terminal/input_decoder.h"
#include "machine/bios_keys.h"
#include "support/key_printers.h"

namespace host::window {
namespace {

using test_support::Printable;

using host::terminal::InputDecoder;
using host::terminal::TerminalEvent;

// The decoder takes the time from its caller, so timeouts are reached without sleeping: Decoded
// feeds the bytes at time 1 and then moves the clock to this value.
constexpr uint64_t kLater = 10'000'000'000ULL; // long after every timeout
// Short names keep a table row on one line. They have to stay constants: S | Num is an int, and a
// braced initializer accepts an int for a narrower field only when it is a constant that fits.
constexpr uint16_t S = kModShift, A = kModAlt, C = kModCtrl, Num = kModNumLock, Caps = kModCapsLock;

// What the menu gets from the terminal host for these bytes: "Shift+Enter/S", the key's name
// (with its pair when the name stands for another) and the modifiers its flags carry; keys
// joined by spaces, "-" for none.
std::string Decoded(const std::string& bytes) {
    // A new decoder for each call, so that bytes one row leaves unfinished cannot join those of
    // the next row.
    InputDecoder decoder;
    std::vector<TerminalEvent> events;
    decoder.Feed(bytes, 1, events);
    // A lone ESC byte may be the Esc key or the start of a longer sequence such as ESC [ A, and
    // only time tells them apart. Expiring the decoder makes it settle what it still holds, and
    // the events land in the same vector, after those from Feed.
    decoder.Expire(kLater, events);
    std::string out;
    for (const TerminalEvent& event : events) {
        // The kind is tested first, so event.host is looked at only for Host events. Anything that
        // is not a key is left out of the text and does not make a row fail.
        if (event.kind != TerminalEvent::Kind::Host ||
            event.host.kind != machine::HostEvent::Kind::Key) {
            continue;
        }
        const machine::KeyEvent& key = event.host.key;
        // The name is turned back into a key to see whether it stands for exactly this scan and
        // ASCII pair. No expected string in the table holds a pair in parentheses, so a key with
        // the right name but the wrong codes still fails its row.
        std::string name = machine::KeyName(key);
        const std::optional<machine::KeyEvent> named = machine::KeyFromName(name);
        // The test for an empty result has to come first, since the other two read through the
        // optional.
        if (!named || named->ascii != key.ascii || named->scan != key.scan) {
            char pair[16];
            // Scan code first, then ASCII, both in hex: scan 0x1C with ASCII 0x0D would add
            // "(1C0D)". Two byte values need six characters and the terminator, well within the
            // buffer.
            std::snprintf(pair, sizeof pair, "(%02X%02X)", key.scan, key.ascii);
            name += pair;
        }
        // The slash is written even when no modifier is set, so "Enter/" states that none arrived.
        // The name and the letters are checked separately because the name may show fewer
        // modifiers: Ctrl+Shift+Up is expected as "Ctrl+Up/SC", where only the letters show the
        // Shift.
        out +=
            (out.empty() ? "" : " ") + name + "/" + test_support::ModifierLetters(key.shift_flags);
    }
    // The dash makes "no key at all" a visible expectation, as for keypad 5 with Num Lock off.
    return out.empty() ? "-" : out;
}

// One key press with its two expected readings. They differ only where xterm's bytes cannot carry
// the difference: Ctrl+[ is the byte 0x1B, the same as Esc, so its legacy reading is "Esc/" while
// kitty's form keeps "Ctrl+[/C". Rows are filled by position, so the order of the fields matters.
struct DecodeCase {
    const char* label;
    // Keys without a constant of their own are reached by counting from a neighbour in the HID
    // table: kA + 23 is X, k1 + 1 is the 2 key, kKp1 + 4 is keypad 5 and kMinus + 2 is the left
    // bracket. The third value, where given, is the character the layout produced.
    KeyPress key;
    // The letters after the slash are those of the PC key, not of the press: keypad + without
    // Shift is expected as "+/S", and Shift+space as "Space/" with no S. Characters beyond ASCII
    // are expected in the PC's code page, so e acute is the byte 0x82.
    const char* kitty;  // what the menu gets through kitty flags 5
    const char* legacy; // and through xterm's forms, with xterm's losses
};

// Every key the menu reads, encoded as the window sends it and read back by the terminal host's
// own decoder. Through kitty's form every modifier arrives; through xterm's, Shift/Ctrl+Enter,
// Ctrl+Tab and Ctrl+Backspace are the plain keys and Ctrl+Shift+letter loses its Shift, as
// xterm sends them.
const DecodeCase kDecodeCases[] = {
    {"Enter", {hid::kReturn, 0}, "Enter/", "Enter/"},
    {"Shift+Enter", {hid::kReturn, S}, "Shift+Enter/S", "Enter/"},
    {"Ctrl+Enter", {hid::kReturn, C}, "Ctrl+Enter/C", "Enter/"},
    {"Alt+Enter", {hid::kReturn, A}, "Alt+Enter/A", "Alt+Enter/A"},
    {"Enter, Num Lock on", {hid::kReturn, Num}, "Enter/", "Enter/"},
    {"Shift+Enter, Num Lock on", {hid::kReturn, S | Num}, "Shift+Enter/S", "Enter/"},
    {"Tab", {hid::kTab, 0}, "Tab/", "Tab/"},
    {"Shift+Tab", {hid::kTab, S}, "Shift+Tab/S", "Shift+Tab/S"},
    {"Ctrl+Tab", {hid::kTab, C}, "Ctrl+Tab/C", "Tab/"},
    {"Alt+Tab", {hid::kTab, A}, "Alt+Tab/A", "Alt+Tab/A"},
    {"Esc", {hid::kEscape, 0}, "Esc/", "Esc/"},
    {"Alt+Esc", {hid::kEscape, A}, "Alt+Esc/A", "Alt+Esc/A"},
    {"Backspace", {hid::kBackspace, 0}, "Backspace/", "Backspace/"},
    {"Ctrl+Backspace", {hid::kBackspace, C}, "Ctrl+Backspace/C", "Backspace/"},
    {"Alt+Backspace", {hid::kBackspace, A}, "Alt+Backspace/A", "Alt+Backspace/A"},
    {"Up", {hid::kUp, 0}, "Up/", "Up/"},
    {"Shift+Down", {hid::kDown, S}, "Shift+Down/S", "Shift+Down/S"},
    {"Ctrl+Left", {hid::kLeft, C}, "Ctrl+Left/C", "Ctrl+Left/C"},
    {"Alt+Right", {hid::kRight, A}, "Alt+Right/A", "Alt+Right/A"},
    {"Ctrl+Shift+Up", {hid::kUp, C | S}, "Ctrl+Up/SC", "Ctrl+Up/SC"},
    {"F1", {hid::kF1, 0}, "F1/", "F1/"},
    {"F2", {hid::kF1 + 1, 0}, "F2/", "F2/"},
    {"F3", {hid::kF1 + 2, 0}, "F3/", "F3/"},
    {"F4", {hid::kF1 + 3, 0}, "F4/", "F4/"},
    {"F5", {hid::kF1 + 4, 0}, "F5/", "F5/"},
    {"F6", {hid::kF1 + 5, 0}, "F6/", "F6/"},
    {"F7", {hid::kF1 + 6, 0}, "F7/", "F7/"},
    {"F8", {hid::kF1 + 7, 0}, "F8/", "F8/"},
    {"F9", {hid::kF1 + 8, 0}, "F9/", "F9/"},
    {"F10", {hid::kF1 + 9, 0}, "F10/", "F10/"},
    {"F11", {hid::kF1 + 10, 0}, "F11/", "F11/"},
    {"F12", {hid::kF12, 0}, "F12/", "F12/"},
    {"Shift+F1", {hid::kF1, S}, "Shift+F1/S", "Shift+F1/S"},
    {"Shift+F3", {hid::kF1 + 2, S}, "Shift+F3/S", "Shift+F3/S"},
    {"Ctrl+F3", {hid::kF1 + 2, C}, "Ctrl+F3/C", "Ctrl+F3/C"},
    {"Ctrl+F5", {hid::kF1 + 4, C}, "Ctrl+F5/C", "Ctrl+F5/C"},
    {"Alt+F10", {hid::kF1 + 9, A}, "Alt+F10/A", "Alt+F10/A"},
    {"Shift+F12", {hid::kF12, S}, "Shift+F12/S", "Shift+F12/S"},
    {"Alt+F12", {hid::kF12, A}, "Alt+F12/A", "Alt+F12/A"},
    {"Home", {hid::kHome, 0}, "Home/", "Home/"},
    {"End", {hid::kEnd, 0}, "End/", "End/"},
    {"PgUp", {hid::kPageUp, 0}, "PgUp/", "PgUp/"},
    {"PgDn", {hid::kPageDown, 0}, "PgDn/", "PgDn/"},
    {"Ins", {hid::kInsert, 0}, "Ins/", "Ins/"},
    {"Del", {hid::kDelete, 0}, "Del/", "Del/"},
    {"Ctrl+Home", {hid::kHome, C}, "Ctrl+Home/C", "Ctrl+Home/C"},
    {"Ctrl+End", {hid::kEnd, C}, "Ctrl+End/C", "Ctrl+End/C"},
    {"Ctrl+PgUp", {hid::kPageUp, C}, "Ctrl+PgUp/C", "Ctrl+PgUp/C"},
    {"Shift+Ins", {hid::kInsert, S}, "Shift+Ins/S", "Shift+Ins/S"},
    {"Shift+Del", {hid::kDelete, S}, "Shift+Del/S", "Shift+Del/S"},
    {"Alt+Del", {hid::kDelete, A}, "Alt+Del/A", "Alt+Del/A"},
    // The keypad: characters with Num Lock on, the navigation keys with it off (or with Shift).
    {"keypad 5, Num Lock on", {hid::kKp1 + 4, Num, U'5'}, "5/", "5/"},
    {"keypad 0, Num Lock on", {hid::kKp0, Num, U'0'}, "0/", "0/"},
    {"keypad ., Num Lock on", {hid::kKpPeriod, Num, U'.'}, "./", "./"},
    {"keypad +", {hid::kKpPlus, Num, U'+'}, "+/S", "+/S"},
    {"keypad -", {hid::kKpMinus, 0, U'-'}, "-/", "-/"},
    {"keypad *", {hid::kKpMultiply, 0, U'*'}, "*/S", "*/S"},
    {"keypad /", {hid::kKpDivide, Num, U'/'}, "//", "//"},
    {"keypad Enter", {hid::kKpEnter, Num}, "Enter/", "Enter/"},
    {"Ctrl+keypad Enter", {hid::kKpEnter, C | Num}, "Ctrl+Enter/C", "Enter/"},
    {"keypad 8, Num Lock off", {hid::kKp1 + 7, 0}, "Up/", "Up/"},
    {"keypad 2, Num Lock off", {hid::kKp1 + 1, 0}, "Down/", "Down/"},
    {"keypad 4, Num Lock off", {hid::kKp1 + 3, 0}, "Left/", "Left/"},
    {"keypad 6, Num Lock off", {hid::kKp1 + 5, 0}, "Right/", "Right/"},
    {"keypad 7, Num Lock off", {hid::kKp1 + 6, 0}, "Home/", "Home/"},
    {"keypad 1, Num Lock off", {hid::kKp1, 0}, "End/", "End/"},
    {"keypad 9, Num Lock off", {hid::kKp1 + 8, 0}, "PgUp/", "PgUp/"},
    {"keypad 3, Num Lock off", {hid::kKp1 + 2, 0}, "PgDn/", "PgDn/"},
    {"keypad 0, Num Lock off", {hid::kKp0, 0}, "Ins/", "Ins/"},
    {"keypad ., Num Lock off", {hid::kKpPeriod, 0}, "Del/", "Del/"},
    {"keypad 5, Num Lock off", {hid::kKp1 + 4, 0}, "-", "-"},
    {"Ctrl+keypad 9, Num Lock off", {hid::kKp1 + 8, C}, "Ctrl+PgUp/C", "Ctrl+PgUp/C"},
    {"Shift+keypad 4, Num Lock on", {hid::kKp1 + 3, S | Num}, "Left/", "Left/"},
    // Letters with Alt and Ctrl: the key from its scan code, whatever Caps Lock says.
    {"Alt+X", {hid::kA + 23, A}, "Alt+X/A", "Alt+X/A"},
    {"Alt+F", {hid::kA + 5, A}, "Alt+F/A", "Alt+F/A"},
    {"Alt+Shift+X", {hid::kA + 23, A | S}, "Alt+X/SA", "Alt+X/SA"},
    {"Alt+X, Caps Lock on", {hid::kA + 23, A | Caps}, "Alt+X/A", "Alt+X/A"},
    {"Alt+1", {hid::k1, A}, "Alt+1/A", "Alt+1/A"},
    {"Ctrl+B", {hid::kA + 1, C}, "Ctrl+B/C", "Ctrl+B/C"},
    {"Ctrl+Shift+B", {hid::kA + 1, C | S}, "Ctrl+B/SC", "Ctrl+B/C"},
    {"Ctrl+Alt+D", {hid::kA + 3, C | A}, "Alt+D/CA", "Alt+D/CA"},
    {"Ctrl+[", {hid::kMinus + 2, C}, "Ctrl+[/C", "Esc/"},
    // Typed text, as the user's layout made it.
    {"a", {hid::kA, 0, U'a'}, "a/", "a/"},
    {"Shift+a", {hid::kA, S, U'A'}, "A/S", "A/S"},
    {"Shift+1", {hid::k1, S, U'!'}, "!/S", "!/S"},
    {"space", {hid::kSpace, 0, U' '}, "Space/", "Space/"},
    {"Shift+space", {hid::kSpace, S, U' '}, "Space/", "Space/"},
    {"e acute", {hid::k1 + 1, 0, U'\u00e9'}, "\x82/", "\x82/"},
    {"a with no text", {hid::kA, 0}, "a/", "a/"},
    {"Shift+a with no text", {hid::kA, S}, "A/S", "A/S"},
};

TEST(KeyEncoderDecodeTest, EveryKeyReachesTheMenuAsThePcKey) {
    KeyModes kitty;
    // 5 is flag 1, shortcuts as CSI u, plus flag 4, the shifted key beside the key. Ctrl+Shift+a
    // is then ESC [97:65;6u, which names both the letter and the Shift, where xterm's form has
    // only the control byte 0x01.
    kitty.kitty_flags = 5;
    for (const DecodeCase& c : kDecodeCases) {
        // Both encodings are kept in variables so that a failure can show the bytes next to the
        // wrong reading, which tells an encoding error from a decoding one.
        const std::string kitty_bytes = EncodeKey(c.key, kitty);
        const std::string legacy_bytes = EncodeKey(c.key, KeyModes{});
        EXPECT_EQ(Decoded(kitty_bytes), c.kitty) << c.label << ": " << Printable(kitty_bytes);
        EXPECT_EQ(Decoded(legacy_bytes), c.legacy) << c.label << ": " << Printable(legacy_bytes);
    }
}

// One key press under given modes with its exact bytes. The modifier number in them is 1 plus
// Shift 1, Alt 2, Ctrl 4, Caps Lock 64 and Num Lock 128: Ctrl+Alt+Del has 1 + 4 + 2 = 7, and
// keypad 5 with Num Lock has 129. Lock keys do not always count: Ctrl+a with Caps Lock on stays 5
// under flag 1, while a with Caps Lock is 65 under flags 9.
struct BytesCase {
    const char* label;
    // The values are scan code, modifiers, text, repeat and release, so a release row ends in
    // "false, true". With flag 2 the event follows the modifier number after a colon, 2 for a
    // repeat and 3 for a release. The number is then written even without modifiers, as in ESC
    // [1;1:3A for releasing Up.
    KeyPress key;
    // Built by Kitty or Legacy, except in the row that needs a kitty flag together with DECCKM.
    // That row lists the members of KeyModes by position, so it depends on their order.
    KeyModes modes;
    // A view with a length, because Ctrl+space sends one NUL, which a plain literal would cut to
    // nothing. Rows that send ESC and then a or A split the literal in two: a hex escape takes in
    // all hex digits after it, so "\x1ba" would be read as one number.
    std::string_view bytes;
};

// The flags are bits added together: 3 is 1 + 2, 11 is 1 + 2 + 8, 13 is 1 + 4 + 8 and 25 is 1 + 8
// + 16. With 25, e acute gives ESC [233;;233u: the modifier field is empty, but its semicolon
// stays so that the text remains the third field.
KeyModes Kitty(int flags) {
    KeyModes modes;
    modes.kitty_flags = flags;
    return modes;
}

// Leaves the kitty flags at their default, so xterm's forms apply. The two modes are independent:
// with only the keypad mode on, keypad 5 as a digit becomes ESC O u, but keypad 8 with Num Lock
// off is a cursor key and still sends ESC [A.
KeyModes Legacy(bool cursor_application, bool keypad_application) {
    KeyModes modes;
    modes.cursor_keys_application = cursor_application;
    modes.keypad_application = keypad_application;
    return modes;
}

// The forms themselves, where the decoder above cannot tell them apart or does not read them:
// the modes of xterm's form and each kitty flag.
const BytesCase kBytesCases[] = {
    // xterm: DECCKM turns the unmodified cursor keys into SS3; modified ones keep CSI 1;m.
    {"Up", {hid::kUp, 0}, Legacy(false, false), "\x1b[A"},
    {"Up, DECCKM", {hid::kUp, 0}, Legacy(true, false), "\x1bOA"},
    {"Home, DECCKM", {hid::kHome, 0}, Legacy(true, false), "\x1bOH"},
    {"Shift+Up, DECCKM", {hid::kUp, S}, Legacy(true, false), "\x1b[1;2A"},
    {"PgUp, DECCKM", {hid::kPageUp, 0}, Legacy(true, false), "\x1b[5~"},
    {"Ctrl+Alt+Del", {hid::kDelete, C | A}, Legacy(false, false), "\x1b[3;7~"},
    {"F1", {hid::kF1, 0}, Legacy(false, false), "\x1bOP"},
    {"Ctrl+F1", {hid::kF1, C}, Legacy(false, false), "\x1b[1;5P"},
    {"F13 is Shift+F1", {hid::kF13, 0}, Legacy(false, false), "\x1b[1;2P"},
    {"Shift+Enter is CR", {hid::kReturn, S}, Legacy(false, false), "\r"},
    {"Backspace is DEL", {hid::kBackspace, 0}, Legacy(false, false), "\x7f"},
    {"Ctrl+space is NUL", {hid::kSpace, C}, Legacy(false, false), std::string_view("\0", 1)},
    {"Ctrl+a", {hid::kA, C}, Legacy(false, false), "\x01"},
    {"Alt+a",
     {hid::kA, A},
     Legacy(false, false),
     "\x1b"
     "a"},
    {"Alt+Shift+a",
     {hid::kA, A | S},
     Legacy(false, false),
     "\x1b"
     "A"},
    {"Caps Lock a, no text", {hid::kA, Caps}, Legacy(false, false), "A"},
    {"keypad 5, DECKPAM", {hid::kKp1 + 4, Num, U'5'}, Legacy(false, true), "\x1bOu"},
    {"keypad Enter, DECKPAM", {hid::kKpEnter, Num}, Legacy(false, true), "\x1bOM"},
    {"keypad 8, Num Lock off, DECKPAM", {hid::kKp1 + 7, 0}, Legacy(false, true), "\x1b[A"},
    {"keypad 5, Num Lock off", {hid::kKp1 + 4, 0}, Legacy(false, false), "\x1b[E"},
    {"Shift alone", {hid::kLeftShift, S}, Legacy(false, false), ""},
    {"release", {hid::kA, 0, U'a', false, true}, Legacy(false, false), ""},
    {"e acute", {hid::k1 + 1, 0, U'\u00e9'}, Legacy(false, false), "\xc3\xa9"},
    // kitty 1: Esc and shortcuts as CSI u; text, and unmodified Enter/Tab/Backspace, as before.
    {"Esc", {hid::kEscape, 0}, Kitty(1), "\x1b[27u"},
    {"Enter", {hid::kReturn, 0}, Kitty(1), "\r"},
    {"Shift+Enter", {hid::kReturn, S}, Kitty(1), "\x1b[13;2u"},
    {"Ctrl+Backspace", {hid::kBackspace, C}, Kitty(1), "\x1b[127;5u"},
    {"Shift+Tab", {hid::kTab, S}, Kitty(1), "\x1b[9;2u"},
    {"Ctrl+a", {hid::kA, C}, Kitty(1), "\x1b[97;5u"},
    {"Ctrl+a, Caps Lock on", {hid::kA, C | Caps}, Kitty(1), "\x1b[97;5u"},
    {"Shift+a", {hid::kA, S, U'A'}, Kitty(1), "A"},
    {"F3", {hid::kF1 + 2, 0}, Kitty(1), "\x1b[13~"},
    {"Shift+F1", {hid::kF1, S}, Kitty(1), "\x1b[1;2P"},
    {"F13", {hid::kF13, 0}, Kitty(1), "\x1b[57376u"},
    {"Up, DECCKM", {hid::kUp, 0, 0}, KeyModes{1, true, false, false}, "\x1bOA"},
    {"keypad 5, Num Lock on", {hid::kKp1 + 4, Num, U'5'}, Kitty(1), "\x1b[57404;129u"},
    {"keypad 4, Num Lock off", {hid::kKp1 + 3, 0}, Kitty(1), "\x1b[57417u"},
    {"Shift alone", {hid::kLeftShift, S}, Kitty(1), ""},
    {"Caps Lock", {hid::kCapsLock, Caps}, Kitty(1), ""},
    {"release", {hid::kA, 0, U'a', false, true}, Kitty(1), ""},
    // kitty 4: the shifted key beside the key.
    {"Ctrl+Shift+a", {hid::kA, C | S}, Kitty(5), "\x1b[97:65;6u"},
    {"Alt+Shift+1", {hid::k1, A | S}, Kitty(5), "\x1b[49:33;4u"},
    {"Ctrl+a", {hid::kA, C}, Kitty(5), "\x1b[97;5u"},
    // kitty 2: repeats and releases; Enter, Tab, Backspace release only with all keys.
    {"repeat Up", {hid::kUp, 0, 0, true}, Kitty(3), "\x1b[1;1:2A"},
    {"release Up", {hid::kUp, 0, 0, false, true}, Kitty(3), "\x1b[1;1:3A"},
    {"release a", {hid::kA, 0, U'a', false, true}, Kitty(3), "\x1b[97;1:3u"},
    {"press a", {hid::kA, 0, U'a'}, Kitty(3), "a"},
    {"release Enter", {hid::kReturn, 0, 0, false, true}, Kitty(3), ""},
    {"release Esc", {hid::kEscape, 0, 0, false, true}, Kitty(3), "\x1b[27;1:3u"},
    {"release Shift+F5", {hid::kF1 + 4, S, 0, false, true}, Kitty(3), "\x1b[15;2:3~"},
    // kitty 8: every key as an escape code, lock modifiers included, modifier keys too.
    {"a", {hid::kA, 0, U'a'}, Kitty(9), "\x1b[97u"},
    {"Shift+a", {hid::kA, S, U'A'}, Kitty(13), "\x1b[97:65;2u"},
    {"a, Caps Lock on", {hid::kA, Caps, U'A'}, Kitty(9), "\x1b[97;65u"},
    {"Enter", {hid::kReturn, 0}, Kitty(9), "\x1b[13u"},
    {"Up", {hid::kUp, 0}, Kitty(9), "\x1b[A"},
    {"F1", {hid::kF1, 0}, Kitty(9), "\x1b[P"},
    {"Left Shift", {hid::kLeftShift, S}, Kitty(9), "\x1b[57441;2u"},
    {"release Right Ctrl", {hid::kRightCtrl, 0, 0, false, true}, Kitty(11), "\x1b[57448;1:3u"},
    {"Caps Lock", {hid::kCapsLock, Caps}, Kitty(9), "\x1b[57358;65u"},
    {"release Enter", {hid::kReturn, 0, 0, false, true}, Kitty(11), "\x1b[13;1:3u"},
    // kitty 16 with 8: the text beside the key.
    {"Shift+a with text", {hid::kA, S, U'A'}, Kitty(25), "\x1b[97;2;65u"},
    {"e acute with text", {hid::k1 + 1, 0, U'\u00e9'}, Kitty(25), "\x1b[233;;233u"},
    {"Ctrl+a with text", {hid::kA, C}, Kitty(25), "\x1b[97;5u"},
};

TEST(KeyEncoderBytesTest, EachModeAndFlagGivesItsForm) {
    for (const BytesCase& c : kBytesCases) {
        // Both sides go through Printable so that a failure shows control bytes in readable form.
        // An empty expectation means the key sends nothing, as for Shift alone, or for a release
        // when flag 2 is off.
        EXPECT_EQ(Printable(EncodeKey(c.key, c.modes)), Printable(c.bytes)) << c.label;
    }
}

} // namespace
} // namespace host::window
