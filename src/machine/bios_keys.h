// The keyboard as the BIOS reports it. For each key of a PC-101 keyboard and each modifier the
// keyboard interrupt stores an (ASCII, scan code) pair in the buffer; with the real scan codes
// the KeyCode a program computes (the ASCII code, or 256 + the scan code when the ASCII code is
// 0) is the one it had on a PC: Alt+C is 302, F12 is 390, Shift+Tab 271.
//
// Typed characters are looked up on the US layout (the scan code of the key that makes them).
// Key names, both ways, serve the test harness and the key test screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "machine/bios.h"
#include "machine/host.h"

namespace machine {

// The keys that are not plain characters. Keypad keys are their main-block twins.
enum class PcKey : uint8_t {
    Escape,
    Enter,
    Tab,
    Backspace,
    Space,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Insert,
    Delete,
    Home,
    End,
    PageUp,
    PageDown,
    Up,
    Down,
    Left,
    Right,
};
inline constexpr int kPcKeyCount = static_cast<int>(PcKey::Right) + 1;

// Modifiers are the shift-flag bits of 0040:0017. Either Shift bit means Shift; a key whose
// side is unknown is given the left one.
inline constexpr uint8_t kShiftEither = kShiftLeft | kShiftRight;
inline constexpr uint8_t kModifierBits = kShiftEither | kShiftCtrl | kShiftAlt;

// The F-key `n` (1..12).
constexpr PcKey FunctionKey(int n) {
    return static_cast<PcKey>(static_cast<int>(PcKey::F1) + (n < 1 ? 0 : n > 12 ? 11 : n - 1));
}

// The pair the BIOS stores for `key` typed with `modifiers`; shift_flags = modifiers. When
// several modifiers are held, Alt decides over Ctrl and Ctrl over Shift, as on the BIOS.
// Extended keys have ASCII 0. Nothing for a value outside the enumeration.
std::optional<KeyEvent> BiosKeyFor(PcKey key, uint8_t modifiers);

// The pair for a typed character (code page 437, as typed: 'A' for Shift+a) with `modifiers`:
// ASCII = the character and the scan code of its US-layout key (0 for a character no key
// makes, such as accented letters). Capitals and the shifted symbols of the US layout carry the
// Shift flag (capitals not when the flags hold Caps Lock). Ctrl+letter gives 1..26 with the
// letter's scan code, and Ctrl makes the few other control codes a PC keyboard has (Ctrl+[ 1Bh,
// Ctrl+\ 1Ch, Ctrl+] 1Dh, Ctrl+6 1Eh, Ctrl+- 1Fh, Ctrl+2 the 0300h pair); for any other Ctrl+key
// the BIOS stores nothing. Alt+key gives ASCII 0 and the key's scan code; Alt+digit 78h-81h,
// Alt+'-' 82h, Alt+'=' 83h. Space is the Space key. A character that no key makes keeps its code
// with any modifier.
std::optional<KeyEvent> BiosKeyForChar(uint8_t cp437_char, uint8_t modifiers);

// The character Shift makes of `ch` on the US layout ('a' -> 'A', '1' -> '!'); other characters,
// shifted ones included, are returned unchanged.
uint8_t ShiftedChar(uint8_t ch);

// The KeyCode a program computes from the pair: the ASCII code, or 256 + the scan code.
constexpr int KeyCodeOf(const KeyEvent& key) { return key.ascii != 0 ? key.ascii : 256 + key.scan; }

// A plausible pair for a KeyCode, with the modifier flags the key implies (271 is Shift+Tab,
// 0F00h with Shift; 10 is Ctrl+Enter; 301 is Alt+X): for codes below 256 that ASCII code with
// its key's scan code, from 256 ASCII 0 and the scan code. Codes outside 1..511 give an empty
// pair (all zero).
KeyEvent KeyFromCode(int key_code);

// Parses a key name: modifiers, each followed by '+', then a key.
//   modifiers: Shift, Ctrl (or Control), Alt
//   keys:      Esc (Escape), Enter (Return), Tab, Backspace (BS), Space, F1..F12,
//              Ins (Insert), Del (Delete), Home, End, PgUp (PageUp), PgDn (PageDown),
//              Up, Down, Left, Right, or one character (code page 437)
// Modifier and key names are case-insensitive; a lone character is taken as typed ("a" and
// "A" differ, "A" carries Shift), after Ctrl or Alt a letter names its key ("Alt+X" is Alt+x).
// Examples: "F1", "Shift+F10", "Alt+X", "Ctrl+Enter", "Shift+Tab", "Ctrl+PgDn", "a", "Ctrl+B",
// "Ctrl++". Nothing for an unknown name or a combination the BIOS stores nothing for.
std::optional<KeyEvent> KeyFromName(std::string_view name);

// A readable name for a pair ("Alt+X", "Shift+Tab", "F12", "a", "Ctrl+Enter"), in the form
// KeyFromName reads. Characters are named by themselves (code page 437).
std::string KeyName(const KeyEvent& key);

} // namespace machine
