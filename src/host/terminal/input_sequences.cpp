// Control sequences the keyboard sends in the xterm, VT220, PuTTY, rxvt and Linux console styles
// (CSI A, SS3 P, CSI 15;5~, CSI 5^ ...), bracketed paste's start, and the replies to the terminal
// host's queries. A modifier parameter m is 1 + Shift 1, Alt 2, Ctrl 4.
#include "host/terminal/input_decoder.h"
#include "host/terminal/input_sequence.h"

namespace host::terminal {

using input_detail::CsiSequence;
using input_detail::kEventPress;
using input_detail::kEventRelease;
using input_detail::kNoValue;
using input_detail::ModifiersFromParameter;
using machine::PcKey;

namespace {

constexpr int kPasteStart = 200;
constexpr int kModifyOtherKeys = 27; // CSI 27 ; m ; key ~

// The key of CSI number ~, and whether the number carries Shift itself: VT220's F13-F20 are
// Shift+F3..F10 on the Linux console and rxvt (their F11/F12 are Shift+F1/F2).
struct TildeKey {
    PcKey key;
    bool shifted;
};

std::optional<TildeKey> TildeKeyFor(int number) {
    switch (number) {
    case 1:
    case 7:
        return TildeKey{PcKey::Home, false};
    case 2:
        return TildeKey{PcKey::Insert, false};
    case 3:
        return TildeKey{PcKey::Delete, false};
    case 4:
    case 8:
        return TildeKey{PcKey::End, false};
    case 5:
        return TildeKey{PcKey::PageUp, false};
    case 6:
        return TildeKey{PcKey::PageDown, false};
    case 11: // F1-F5 of PuTTY and kitty
    case 12:
    case 13:
    case 14:
    case 15:
        return TildeKey{machine::FunctionKey(number - 10), false};
    case 17: // F6-F10
    case 18:
    case 19:
    case 20:
    case 21:
        return TildeKey{machine::FunctionKey(number - 11), false};
    case 23:
    case 24:
        return TildeKey{machine::FunctionKey(number - 12), false};
    case 25: // F13, F14: Shift+F3, Shift+F4
    case 26:
        return TildeKey{machine::FunctionKey(number - 22), true};
    case 28: // F15, F16: Shift+F5, Shift+F6
    case 29:
        return TildeKey{machine::FunctionKey(number - 23), true};
    case 31: // F17-F20: Shift+F7..F10
    case 32:
    case 33:
    case 34:
        return TildeKey{machine::FunctionKey(number - 24), true};
    default:
        return std::nullopt;
    }
}

// The modifiers rxvt says in the final byte of CSI number ~: $ Shift, ^ Ctrl, @ Ctrl+Shift.
std::optional<uint8_t> RxvtFinalModifiers(char final_byte) {
    switch (final_byte) {
    case '$':
        return uint8_t{machine::kShiftLeft};
    case '^':
        return uint8_t{machine::kShiftCtrl};
    case '@':
        return static_cast<uint8_t>(machine::kShiftCtrl | machine::kShiftLeft);
    default:
        return std::nullopt;
    }
}

// rxvt's arrows with a lower-case letter: CSI a..d Shift, SS3 a..d Ctrl.
std::optional<PcKey> RxvtArrowFor(char final_byte) {
    switch (final_byte) {
    case 'a':
        return PcKey::Up;
    case 'b':
        return PcKey::Down;
    case 'c':
        return PcKey::Right;
    case 'd':
        return PcKey::Left;
    default:
        return std::nullopt;
    }
}

std::optional<PcKey> LetterKeyFor(char final_byte) {
    switch (final_byte) {
    case 'A':
        return PcKey::Up;
    case 'B':
        return PcKey::Down;
    case 'C':
        return PcKey::Right;
    case 'D':
        return PcKey::Left;
    case 'H':
        return PcKey::Home;
    case 'F':
        return PcKey::End;
    case 'P':
        return PcKey::F1;
    case 'Q':
        return PcKey::F2;
    case 'R':
        return PcKey::F3;
    case 'S':
        return PcKey::F4;
    default:
        return std::nullopt; // E is the keypad's middle key, which has no code here
    }
}

// The character of a keypad key in application mode (SS3 p = 0 ... SS3 o = /).
std::optional<uint8_t> KeypadCharFor(char final_byte) {
    if (final_byte >= 'p' && final_byte <= 'y') {
        return static_cast<uint8_t>('0' + (final_byte - 'p'));
    }
    switch (final_byte) {
    case 'j':
        return uint8_t{'*'};
    case 'k':
        return uint8_t{'+'};
    case 'l':
        return uint8_t{','};
    case 'm':
        return uint8_t{'-'};
    case 'n':
        return uint8_t{'.'};
    case 'o':
        return uint8_t{'/'};
    case 'X':
        return uint8_t{'='};
    default:
        return std::nullopt;
    }
}

} // namespace

// A sequence that the rules leave without an event or an effect is looked up among the
// terminal's key strings. Mouse reports are never keys.
void InputDecoder::DecodeCsiOrKeyString(const CsiSequence& csi, std::string_view sequence,
                                        bool malformed, uint8_t extra_modifiers) {
    const size_t events = out_->size();
    const bool in_paste = in_paste_;
    const int cursor_reports = cursor_reports_expected_;
    if (!malformed) {
        DecodeCsi(csi, extra_modifiers);
    }
    if (out_->size() == events && in_paste_ == in_paste &&
        cursor_reports_expected_ == cursor_reports && csi.marker != '<') {
        DecodeKeyString(sequence, extra_modifiers);
    }
}

void InputDecoder::DecodeKeyString(std::string_view sequence, uint8_t extra_modifiers) {
    if (load_key_strings_) {
        key_strings_ = load_key_strings_();
        load_key_strings_ = nullptr;
    }
    for (const KeyString& key_string : key_strings_) {
        if (key_string.bytes == sequence) {
            EmitKey(key_string.key, static_cast<uint8_t>(extra_modifiers | key_string.modifiers),
                    true);
            return;
        }
    }
}

void InputDecoder::DecodeCsi(const CsiSequence& csi, uint8_t extra_modifiers) {
    if (csi.marker == '<') {
        if (csi.final_byte == 'M' || csi.final_byte == 'm') {
            DecodeSgrMouse(csi);
        }
        return;
    }
    if (csi.marker == '?' || csi.intermediate != 0) {
        DecodeReply(csi);
        return;
    }
    if (csi.marker != 0) {
        return; // CSI > and CSI = replies: nothing asked for them
    }
    if (csi.final_byte == 't' && csi.count == 3) {
        ProbeReply reply; // the cell size in pixels; no key ends in t
        reply.kind = ProbeReply::Kind::CellSize;
        reply.mode = csi.Value(0, 0, 0);
        reply.row = csi.Value(1, 0, 0);
        reply.column = csi.Value(2, 0, 0);
        EmitReply(reply);
        return;
    }
    if (const std::optional<uint8_t> modifiers = RxvtFinalModifiers(csi.final_byte)) {
        DecodeRxvtKey(csi, static_cast<uint8_t>(extra_modifiers | *modifiers));
        return;
    }
    if (const std::optional<PcKey> arrow = RxvtArrowFor(csi.final_byte)) {
        if (csi.count == 0) {
            EmitKey(*arrow, static_cast<uint8_t>(extra_modifiers | machine::kShiftLeft), true);
        }
        return;
    }
    switch (csi.final_byte) {
    case '~':
        DecodeTildeKey(csi, extra_modifiers);
        return;
    case 'u':
        DecodeCodePointKey(csi, 0, extra_modifiers);
        return;
    case 'Z': // back tab: Shift+Tab
        if (csi.Value(1, 1, kEventPress) != kEventRelease) {
            const auto modifiers = static_cast<uint8_t>(machine::kShiftLeft | extra_modifiers |
                                                        ModifiersFromParameter(csi.Value(1)));
            EmitKey(PcKey::Tab, modifiers, csi.Value(1) != kNoValue);
        }
        return;
    case 'R':
        if (cursor_reports_expected_ > 0) {
            --cursor_reports_expected_;
            ProbeReply reply;
            reply.kind = ProbeReply::Kind::CursorPosition;
            reply.row = csi.Value(0, 0, 1);
            reply.column = csi.Value(1, 0, 1);
            EmitReply(reply);
            return;
        }
        DecodeLetterKey('R', csi.Value(1), csi.Value(1, 1, kEventPress), extra_modifiers);
        return;
    default:
        // Cursor keys, Home/End, F1-F4; focus reports (I, O) and anything else are dropped.
        DecodeLetterKey(csi.final_byte, csi.Value(1), csi.Value(1, 1, kEventPress),
                        extra_modifiers);
        return;
    }
}

void InputDecoder::DecodeTildeKey(const CsiSequence& csi, uint8_t extra_modifiers) {
    const int number = csi.Value(0);
    if (number == kModifyOtherKeys) {
        DecodeCodePointKey(csi, 2, extra_modifiers);
        return;
    }
    if (number == kPasteStart) {
        in_paste_ = true;
        paste_after_cr_ = false;
        return;
    }
    const int modifier = csi.Value(1);
    if (csi.Value(1, 1, kEventPress) == kEventRelease) {
        return;
    }
    std::optional<TildeKey> key = TildeKeyFor(number);
    if (!key) {
        return;
    }
    const bool explicit_modifiers = modifier != kNoValue;
    if (!explicit_modifiers && (number == 23 || number == 24) &&
        (console_shift_ & machine::kShiftEither) != 0) {
        // The Linux console sends Shift+F1 and Shift+F2 as the F11 and F12 strings.
        key->key = number == 23 ? PcKey::F1 : PcKey::F2;
    }
    auto modifiers = static_cast<uint8_t>(extra_modifiers | ModifiersFromParameter(modifier));
    if (key->shifted) {
        modifiers |= machine::kShiftLeft;
    }
    EmitKey(key->key, modifiers, explicit_modifiers);
}

// CSI number $, ^ or @: an editing or function key of the tilde form with the modifiers of its
// final byte, and no parameter of its own for them.
void InputDecoder::DecodeRxvtKey(const CsiSequence& csi, uint8_t modifiers) {
    if (csi.count != 1 || csi.sub_counts[0] != 1) {
        return;
    }
    const std::optional<TildeKey> key = TildeKeyFor(csi.Value(0));
    if (!key) {
        return;
    }
    if (key->shifted) {
        modifiers |= machine::kShiftLeft;
    }
    EmitKey(key->key, modifiers, true);
}

void InputDecoder::DecodeLetterKey(char final_byte, int modifier_parameter, int event_type,
                                   uint8_t extra_modifiers) {
    const std::optional<PcKey> key = LetterKeyFor(final_byte);
    if (!key || event_type == kEventRelease) {
        return;
    }
    const auto modifiers =
        static_cast<uint8_t>(extra_modifiers | ModifiersFromParameter(modifier_parameter));
    EmitKey(*key, modifiers, modifier_parameter != kNoValue);
}

void InputDecoder::DecodeSs3(char final_byte, int modifier_parameter, uint8_t extra_modifiers) {
    if (LetterKeyFor(final_byte)) {
        DecodeLetterKey(final_byte, modifier_parameter, kEventPress, extra_modifiers);
        return;
    }
    if (const std::optional<PcKey> arrow = RxvtArrowFor(final_byte)) {
        if (modifier_parameter == kNoValue) {
            EmitKey(*arrow, static_cast<uint8_t>(extra_modifiers | machine::kShiftCtrl), true);
        }
        return;
    }
    const auto modifiers =
        static_cast<uint8_t>(extra_modifiers | ModifiersFromParameter(modifier_parameter));
    const bool explicit_modifiers = modifier_parameter != kNoValue;
    if (final_byte == 'M') {
        EmitKey(PcKey::Enter, modifiers, explicit_modifiers); // the keypad's Enter
        return;
    }
    if (const std::optional<uint8_t> ch = KeypadCharFor(final_byte)) {
        EmitChar(*ch, modifiers, explicit_modifiers);
    }
}

void InputDecoder::DecodeReply(const CsiSequence& csi) {
    ProbeReply reply;
    if (csi.marker == '?' && csi.intermediate == 0 && csi.final_byte == 'u') {
        reply.kind = ProbeReply::Kind::KittyFlags;
        reply.value = csi.Value(0, 0, 0);
    } else if (csi.marker == '?' && csi.intermediate == 0 && csi.final_byte == 'c') {
        reply.kind = ProbeReply::Kind::DeviceAttributes;
        reply.value = csi.Value(0, 0, 0);
        for (int i = 0; i < csi.count; ++i) {
            reply.parameters.push_back(csi.Value(i, 0, 0));
        }
    } else if (csi.marker == '?' && csi.intermediate == 0 && csi.final_byte == 'S') {
        reply.kind = ProbeReply::Kind::GraphicsAttribute;
        reply.mode = csi.Value(0, 0, 0);
        reply.value = csi.Value(1, 0, -1);
        reply.row = csi.Value(2, 0, 0);
        reply.column = csi.Value(3, 0, 0);
    } else if (csi.intermediate == '$' && csi.final_byte == 'y') {
        reply.kind = ProbeReply::Kind::ModeReport;
        reply.mode = csi.Value(0, 0, 0);
        reply.value = csi.Value(1, 0, 0);
    } else {
        return;
    }
    EmitReply(reply);
}

} // namespace host::terminal
