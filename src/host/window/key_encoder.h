// The bytes a key sends to the program inside the window. Keys are named by their USB HID usage
// (what SDL's scan codes are), so every key of a PC keyboard is told apart, with every modifier.
//
// Two forms, as the program asks: the kitty keyboard protocol once it has pushed kitty flags
// (1 disambiguate, 2 event types, 4 alternate keys, 8 all keys as escape codes, 16 the text as
// well), and xterm's forms otherwise, with the cursor keys' and the keypad's application modes.
// xterm's forms lose what xterm loses (Shift+Enter is a plain CR); the kitty form loses nothing.
#pragma once

#include <cstdint>
#include <string>

#include "host/window/window_cell.h"

namespace host::window {

// Modifier bits, as the kitty keyboard protocol numbers them (its parameter is 1 + these).
inline constexpr uint16_t kModShift = 1, kModAlt = 2, kModCtrl = 4, kModSuper = 8,
                          kModCapsLock = 64, kModNumLock = 128;

// The USB HID usages of the keys this encoder knows (SDL_Scancode has the same values).
namespace hid {
inline constexpr uint16_t kA = 4, kZ = 29, k1 = 30, k0 = 39;
inline constexpr uint16_t kReturn = 40, kEscape = 41, kBackspace = 42, kTab = 43, kSpace = 44;
inline constexpr uint16_t kMinus = 45, kSlash = 56; // the punctuation keys, kMinus..kSlash
inline constexpr uint16_t kCapsLock = 57, kF1 = 58, kF12 = 69;
inline constexpr uint16_t kPrintScreen = 70, kScrollLock = 71, kPause = 72, kInsert = 73,
                          kHome = 74, kPageUp = 75, kDelete = 76, kEnd = 77, kPageDown = 78,
                          kRight = 79, kLeft = 80, kDown = 81, kUp = 82;
inline constexpr uint16_t kNumLock = 83, kKpDivide = 84, kKpMultiply = 85, kKpMinus = 86,
                          kKpPlus = 87, kKpEnter = 88, kKp1 = 89, kKp9 = 97, kKp0 = 98,
                          kKpPeriod = 99;
inline constexpr uint16_t kNonUsBackslash = 100, kApplication = 101, kKpEquals = 103, kF13 = 104,
                          kF24 = 115, kMenu = 118, kKpComma = 133;
inline constexpr uint16_t kLeftCtrl = 224, kLeftShift = 225, kLeftAlt = 226, kLeftGui = 227,
                          kRightCtrl = 228, kRightShift = 229, kRightAlt = 230, kRightGui = 231;
} // namespace hid

struct KeyPress {
    uint16_t scancode = 0; // SDL_Scancode = USB HID usage
    uint16_t mods = 0;     // kMod* bits
    char32_t text = 0;     // what the key types in the user's layout, 0 for none
    bool repeat = false;
    bool release = false;
};

// The bytes a key sends: kitty's form when the program pushed kitty flags, else xterm's
// (honouring DECCKM and the keypad mode). Empty when the key sends nothing.
std::string EncodeKey(const KeyPress& key, const KeyModes& modes);

} // namespace host::window
