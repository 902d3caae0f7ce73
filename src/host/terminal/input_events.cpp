// The events the decoder makes: keys through the BIOS key tables, with the modifiers the
// input carried and, on the Linux console, those its shift state adds; C0 control bytes as the
// keys that send them; shift states and probe replies.
#include "host/terminal/input_decoder.h"

namespace host::terminal {

using machine::PcKey;

void InputDecoder::EmitKey(PcKey key, uint8_t modifiers, bool explicit_modifiers) {
    if (!explicit_modifiers && !in_paste_) {
        modifiers |= console_shift_;
    }
    EmitBios(machine::BiosKeyFor(key, modifiers));
}

void InputDecoder::EmitChar(uint8_t cp437_char, uint8_t modifiers, bool explicit_modifiers) {
    // The console's modifiers are already in the character it sent (Shift made the capital),
    // so they only join the flags.
    std::optional<machine::KeyEvent> key = machine::BiosKeyForChar(cp437_char, modifiers);
    if (key && !explicit_modifiers && !in_paste_) {
        key->shift_flags |= console_shift_;
    }
    EmitBios(key);
}

// A C0 control byte (or DEL), with the modifiers of a prefix.
void InputDecoder::EmitControl(uint8_t byte, uint8_t modifiers) {
    const auto ctrl = static_cast<uint8_t>(modifiers | machine::kShiftCtrl);
    switch (byte) {
    case '\r':
        EmitKey(PcKey::Enter, modifiers, false);
        return;
    case '\t':
        if ((modifiers & machine::kShiftAlt) != 0 &&
            (console_shift_ & machine::kShiftEither) != 0 &&
            (console_shift_ & machine::kShiftAlt) == 0) {
            // The Linux console sends Shift+Tab as ESC TAB; its shift state tells them apart.
            EmitKey(PcKey::Tab, 0, false);
            return;
        }
        EmitKey(PcKey::Tab, modifiers, false);
        return;
    case 0x08:
    case 0x7F:
        EmitKey(PcKey::Backspace, modifiers, false);
        return;
    case 0x00:
        EmitKey(PcKey::Space, ctrl, false); // Ctrl+Space (also Ctrl+@ and Ctrl+2)
        return;
    case 0x1C:
        EmitChar('\\', ctrl, false);
        return;
    case 0x1D:
        EmitChar(']', ctrl, false);
        return;
    case 0x1E:
        EmitChar('6', ctrl, false);
        return;
    case 0x1F:
        EmitChar('-', ctrl, false);
        return;
    default:
        if (byte >= 0x01 && byte <= 0x1A) {
            EmitChar(static_cast<uint8_t>('a' + byte - 1), ctrl, false);
        }
        return;
    }
}

void InputDecoder::EmitBios(const std::optional<machine::KeyEvent>& key) {
    if (!key || out_ == nullptr) {
        return;
    }
    TerminalEvent event;
    event.kind = TerminalEvent::Kind::Host;
    event.host.kind = machine::HostEvent::Kind::Key;
    event.host.key = *key;
    out_->push_back(event);
}

void InputDecoder::EmitShiftState(uint8_t flags) {
    if (out_ == nullptr) {
        return;
    }
    TerminalEvent event;
    event.kind = TerminalEvent::Kind::Host;
    event.host.kind = machine::HostEvent::Kind::ShiftState;
    event.host.shift_flags = flags;
    out_->push_back(event);
}

void InputDecoder::EmitReply(const ProbeReply& reply) {
    if (out_ == nullptr) {
        return;
    }
    TerminalEvent event;
    event.kind = TerminalEvent::Kind::Reply;
    event.reply = reply;
    out_->push_back(event);
}

} // namespace host::terminal
