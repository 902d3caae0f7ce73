// Keys given as a code point: the kitty keyboard protocol
//   CSI key[:shifted[:base]] [; modifiers[:event]] [; text] u
// and xterm's modifyOtherKeys (CSI 27 ; modifiers ; key ~, and CSI key ; modifiers u).
// Press and repeat are keys, release is not; with Ctrl or Alt the base-layout key decides, so
// Ctrl+Ф on a Cyrillic layout is Ctrl+A. Kitty's private-use code points name the keys that
// have no character; the keypad's keys are their main-block twins.
#include "host/terminal/input_decoder.h"
#include "host/terminal/input_sequence.h"
#include "machine/cp437.h"

namespace host::terminal {

using input_detail::CsiSequence;
using input_detail::kEventPress;
using input_detail::kEventRelease;
using input_detail::kNoValue;
using input_detail::ModifiersFromParameter;
using machine::PcKey;

namespace {

// Kitty's code points for keys that have no character.
constexpr int kKittyEscape = 27;
constexpr int kKittyEnter = 13;
constexpr int kKittyTab = 9;
constexpr int kKittyBackspace = 127;
constexpr int kKittyKeypadZero = 57399; // KP_0..KP_9 follow
constexpr int kKittyKeypadEnter = 57414;
constexpr int kKittyKeypadLeft = 57417;   // LEFT, RIGHT, UP, DOWN, PAGE_UP, PAGE_DOWN,
constexpr int kKittyKeypadDelete = 57426; // HOME, END, INSERT, DELETE
constexpr int kKittyLeftShift = 57441;    // then LEFT_CONTROL, LEFT_ALT, ...
constexpr int kKittyRightShift = 57447;   // then RIGHT_CONTROL, RIGHT_ALT, ...
constexpr int kKittyLastModifier = 57454;
constexpr int kPrivateUseFirst = 57344;
constexpr int kPrivateUseLast = 63743;

std::optional<PcKey> KittyKeyFor(int code) {
    switch (code) {
    case kKittyEscape:
        return PcKey::Escape;
    case kKittyEnter:
    case kKittyKeypadEnter:
        return PcKey::Enter;
    case kKittyTab:
        return PcKey::Tab;
    case kKittyBackspace:
    case 8: // some terminals send BS's own code
        return PcKey::Backspace;
    default:
        break;
    }
    if (code >= kKittyKeypadLeft && code <= kKittyKeypadDelete) {
        constexpr PcKey kKeypad[] = {PcKey::Left,   PcKey::Right,    PcKey::Up,   PcKey::Down,
                                     PcKey::PageUp, PcKey::PageDown, PcKey::Home, PcKey::End,
                                     PcKey::Insert, PcKey::Delete};
        return kKeypad[code - kKittyKeypadLeft];
    }
    return std::nullopt;
}

// The characters of the keypad: KP_0..KP_9, then . / * - + (KP_ENTER) = ,
std::optional<char32_t> KeypadCharFor(int code) {
    if (code >= kKittyKeypadZero && code <= kKittyKeypadZero + 9) {
        return static_cast<char32_t>('0' + (code - kKittyKeypadZero));
    }
    constexpr char kOperators[] = "./*-+\0=,";
    const int offset = code - (kKittyKeypadZero + 10);
    if (offset >= 0 && offset < 8 && kOperators[offset] != '\0') {
        return static_cast<char32_t>(kOperators[offset]);
    }
    return std::nullopt;
}

// The bit a modifier key stands for, 0 for those a PC lacks (Super, Hyper, Meta, AltGr levels).
uint8_t ModifierKeyBit(int code) {
    const bool right = code >= kKittyRightShift;
    switch (code - (right ? kKittyRightShift : kKittyLeftShift)) {
    case 0:
        return right ? machine::kShiftRight : machine::kShiftLeft;
    case 1:
        return machine::kShiftCtrl;
    case 2:
        return machine::kShiftAlt;
    default:
        return 0;
    }
}

bool IsAsciiLetter(uint8_t ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }

} // namespace

void InputDecoder::DecodeCodePointKey(const CsiSequence& csi, int key_index,
                                      uint8_t extra_modifiers) {
    const int code = csi.Value(key_index);
    const int modifier = csi.Value(1);
    const int event_type = key_index == 0 ? csi.Value(1, 1, kEventPress) : kEventPress;
    const auto modifiers = static_cast<uint8_t>(extra_modifiers | ModifiersFromParameter(modifier));
    if (code >= kKittyLeftShift && code <= kKittyLastModifier) {
        DecodeModifierKey(code, modifiers, event_type);
        return;
    }
    if (event_type == kEventRelease) {
        return;
    }
    if (const std::optional<PcKey> key = KittyKeyFor(code)) {
        EmitKey(*key, modifiers, true);
        return;
    }
    char32_t key_char = 0;
    if (const std::optional<char32_t> keypad = KeypadCharFor(code)) {
        key_char = *keypad;
    } else if (code >= 0x20 && code != 0x7F && !(code >= 0x80 && code < 0xA0) && code <= 0x10FFFF &&
               !(code >= kPrivateUseFirst && code <= kPrivateUseLast)) {
        key_char = static_cast<char32_t>(code);
    } else if (code != 0) {
        // Controls and junk, and the private-use keys (F13 and above, media keys, lock keys):
        // no PC key.
        return;
    }

    const bool shift = (modifiers & machine::kShiftEither) != 0;
    if ((modifiers & (machine::kShiftCtrl | machine::kShiftAlt)) != 0) {
        // A shortcut: the key on the PC-101 layout decides.
        const int base = csi.Value(key_index, 2);
        const char32_t chosen = base > 0 ? static_cast<char32_t>(base) : key_char;
        if (const std::optional<uint8_t> ch = machine::UnicodeToCp437(chosen)) {
            EmitChar(*ch, modifiers, true);
        }
        return;
    }
    // Typed text: the text field when the terminal sends it, else the (shifted) key.
    if (key_index == 0 && csi.count >= 3) {
        for (int j = 0; j < csi.sub_counts[2]; ++j) {
            const int text = csi.Value(2, j);
            if (text < 0x20 || text > 0x10FFFF) {
                continue;
            }
            if (const std::optional<uint8_t> ch =
                    machine::UnicodeToCp437(static_cast<char32_t>(text))) {
                EmitChar(*ch, modifiers, true);
            }
        }
        return;
    }
    if (key_char == 0) {
        return;
    }
    const int shifted = csi.Value(key_index, 1);
    if (shift && shifted >= 0x20 && shifted <= 0x10FFFF) {
        key_char = static_cast<char32_t>(shifted);
    }
    std::optional<uint8_t> ch = machine::UnicodeToCp437(key_char);
    if (!ch) {
        return;
    }
    if (shift && shifted == kNoValue) {
        *ch = machine::ShiftedChar(*ch);
    }
    if ((modifiers & machine::kShiftCapsLock) != 0 && IsAsciiLetter(*ch)) {
        *ch = static_cast<uint8_t>(*ch ^ 0x20); // Caps Lock turns the letter's case over
    }
    EmitChar(*ch, modifiers, true);
}

// A modifier key pressed or let go on its own (kitty's report-all-keys mode): the shift state
// changes with no key typed.
void InputDecoder::DecodeModifierKey(int code, uint8_t modifiers, int event_type) {
    const uint8_t bit = ModifierKeyBit(code);
    if (bit == 0) {
        return;
    }
    uint8_t flags = modifiers;
    if ((bit & machine::kShiftEither) != 0) {
        flags &= static_cast<uint8_t>(~machine::kShiftEither); // the key tells which Shift
    }
    if (event_type == kEventRelease) {
        flags &= static_cast<uint8_t>(~bit);
    } else {
        flags |= bit;
    }
    EmitShiftState(flags);
}

} // namespace host::terminal
