// The tokenizer of the input decoder: it frames the byte stream into text, control bytes,
// escape sequences and pasted text, and keeps an unfinished sequence until more bytes or its
// timeout settle it. Sequences are decoded in input_sequences.cpp, input_kitty_keys.cpp and
// input_mouse.cpp, and events made in input_events.cpp.
#include "host/terminal/input_decoder.h"

#include <algorithm>

#include "host/terminal/input_sequence.h"
#include "machine/cp437.h"

namespace host::terminal {

using input_detail::CsiOrigin;
using input_detail::CsiSequence;
using input_detail::kMaxParameters;
using input_detail::kMaxParameterValue;
using input_detail::kMaxSubParameters;
using input_detail::kNoValue;
using input_detail::OriginOfCsi;
using machine::PcKey;

namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr std::string_view kPasteEnd = "\x1b[201~";

uint8_t Byte(std::string_view bytes, size_t index) { return static_cast<uint8_t>(bytes[index]); }

bool IsFinalByte(uint8_t c) { return c >= 0x40 && c <= 0x7E; }

// What a terminal never sends inside a paste: its answers, mouse reports in the SGR form that
// is asked for, focus reports and kitty keys. (Legacy keys, the raw bytes of an X10 report or
// a paste's start may be pasted text.)
bool NeverPasted(CsiOrigin origin) {
    return origin == CsiOrigin::Answer || origin == CsiOrigin::SgrMouse ||
           origin == CsiOrigin::Focus || origin == CsiOrigin::KittyKey;
}

// Adds a decimal digit to a parameter, saturating.
void AddDigit(int& value, uint8_t digit) {
    const int base = value == kNoValue ? 0 : value;
    value = std::min(base * 10 + (digit - '0'), kMaxParameterValue);
}

} // namespace

void InputDecoder::Feed(std::string_view bytes, uint64_t now_ns, std::vector<TerminalEvent>& out,
                        uint8_t console_shift) {
    Expire(now_ns, out);
    if (bytes.empty()) {
        return;
    }
    out_ = &out;
    console_shift_ = console_shift;
    last_input_ns_ = now_ns;
    if (pending_.empty()) {
        const size_t used = Run(bytes, false);
        pending_.assign(bytes.substr(used));
    } else {
        pending_.append(bytes);
        const size_t used = Run(pending_, false);
        pending_.erase(0, used);
    }
    if (pending_.size() > kMaxPendingBytes) {
        // Only the parameters of a sequence grow this long: junk, dropped to its end.
        pending_.clear();
        skipping_ = true;
    }
    out_ = nullptr;
}

void InputDecoder::Expire(uint64_t now_ns, std::vector<TerminalEvent>& out) {
    if (now_ns < last_input_ns_ + kEscapeTimeoutNs) {
        return;
    }
    out_ = &out;
    if (!pending_.empty()) {
        Run(pending_, true);
        pending_.clear();
    }
    skipping_ = false;
    if (in_paste_ && now_ns >= last_input_ns_ + kPasteTimeoutNs) {
        in_paste_ = false;
        paste_after_cr_ = false;
    }
    out_ = nullptr;
}

std::optional<uint64_t> InputDecoder::Deadline() const {
    if (!pending_.empty() || skipping_) {
        return last_input_ns_ + kEscapeTimeoutNs;
    }
    if (in_paste_) {
        return last_input_ns_ + kPasteTimeoutNs;
    }
    return std::nullopt;
}

void InputDecoder::ExpectCursorReport(bool expected) {
    cursor_reports_expected_ = expected ? std::min(cursor_reports_expected_ + 1, 64) : 0;
}

// Takes tokens from the front of `bytes` while they are complete (all of them at the deadline).
// Returns the bytes used.
size_t InputDecoder::Run(std::string_view bytes, bool at_deadline) {
    size_t position = 0;
    while (position < bytes.size()) {
        const size_t used = Step(bytes.substr(position), at_deadline);
        if (used == 0) {
            break;
        }
        position += used;
    }
    return position;
}

// One token from the front of `bytes`: the bytes it used, or 0 when it needs more. At the
// deadline nothing waits, so every call uses at least one byte.
size_t InputDecoder::Step(std::string_view bytes, bool at_deadline) {
    if (skipping_) {
        if (const size_t used = StepSkip(bytes)) {
            return used;
        }
    }
    if (in_paste_) {
        return StepPaste(bytes, at_deadline);
    }
    const uint8_t b = Byte(bytes, 0);
    if (b == kEsc) {
        return StepEscape(bytes, at_deadline, 0);
    }
    if (b < 0x20 || b == 0x7F) {
        EmitControl(b, 0);
        return 1;
    }
    if (b < 0x80) {
        EmitChar(b, 0, false);
        return 1;
    }
    return StepUtf8(bytes, at_deadline, 0);
}

// The rest of an overlong sequence: parameter and intermediate bytes up to the final byte.
// Returns 0 (and stops skipping) at a byte that belongs to no sequence.
size_t InputDecoder::StepSkip(std::string_view bytes) {
    const uint8_t b = Byte(bytes, 0);
    if (b >= 0x20 && b <= 0x3F) {
        return 1;
    }
    skipping_ = false;
    return IsFinalByte(b) ? 1 : 0;
}

size_t InputDecoder::StepEscape(std::string_view bytes, bool at_deadline, uint8_t extra_modifiers) {
    if (bytes.size() < 2) {
        if (!at_deadline) {
            return 0;
        }
        EmitKey(PcKey::Escape, extra_modifiers, false);
        return 1;
    }
    const uint8_t next = Byte(bytes, 1);
    const auto alt = static_cast<uint8_t>(extra_modifiers | machine::kShiftAlt);
    if (next == '[') {
        return StepCsi(bytes, at_deadline, extra_modifiers);
    }
    if (next == 'O') {
        return StepSs3(bytes, at_deadline, extra_modifiers);
    }
    if (next == 'P') {
        return StepDcs(bytes, at_deadline, extra_modifiers);
    }
    if (next == '_') {
        return StepApc(bytes, at_deadline, extra_modifiers);
    }
    if (next == kEsc) {
        // ESC ESC: Alt+Esc, or Alt with the sequence the second ESC starts (ESC CSI A).
        if (bytes.size() < 3) {
            if (!at_deadline) {
                return 0;
            }
            EmitKey(PcKey::Escape, alt, false);
            return 2;
        }
        const uint8_t third = Byte(bytes, 2);
        if (third == '[') {
            // Only the legacy keys take an ESC for Alt. Before anything else (an answer to a
            // picture's query, a mouse or focus report, a paste, a kitty key with its own
            // modifiers) the first ESC is the Esc key, typed a moment before.
            const CsiOrigin origin = OriginOfCsi(bytes.substr(1));
            if (origin == CsiOrigin::Unfinished && !at_deadline) {
                return 0;
            }
            if (origin != CsiOrigin::Unfinished && origin != CsiOrigin::Other) {
                EmitKey(PcKey::Escape, extra_modifiers, false);
                return 1;
            }
        }
        if (extra_modifiers == 0 && (third == '[' || third == 'O')) {
            const size_t used = StepEscape(bytes.substr(1), at_deadline, machine::kShiftAlt);
            return used == 0 ? 0 : used + 1;
        }
        EmitKey(PcKey::Escape, alt, false);
        return 2;
    }
    if (next < 0x20 || next == 0x7F) {
        EmitControl(next, alt);
        return 2;
    }
    if (next < 0x80) {
        EmitChar(next, alt, false);
        return 2;
    }
    const size_t used = StepUtf8(bytes.substr(1), at_deadline, alt);
    return used == 0 ? 0 : used + 1;
}

size_t InputDecoder::StepCsi(std::string_view bytes, bool at_deadline, uint8_t extra_modifiers) {
    constexpr size_t kBody = 2; // after ESC [
    if (bytes.size() == kBody) {
        if (!at_deadline) {
            return 0;
        }
        EmitChar('[', static_cast<uint8_t>(extra_modifiers | machine::kShiftAlt), false);
        return kBody;
    }
    const uint8_t first = Byte(bytes, kBody);
    if (first == 'M') {
        // X10 mouse: CSI M and three raw bytes.
        constexpr size_t kLength = kBody + 4;
        if (bytes.size() < kLength) {
            return at_deadline ? bytes.size() : 0;
        }
        DecodeX10Mouse(Byte(bytes, 3), Byte(bytes, 4), Byte(bytes, 5));
        return kLength;
    }
    if (first == '[') {
        // The Linux console's F1-F5: CSI [ A .. CSI [ E.
        if (bytes.size() < kBody + 2) {
            return at_deadline ? bytes.size() : 0;
        }
        const uint8_t letter = Byte(bytes, kBody + 1);
        if (letter >= 'A' && letter <= 'E') {
            EmitKey(machine::FunctionKey(letter - 'A' + 1), extra_modifiers, false);
            return kBody + 2;
        }
        return letter >= 0x20 && letter < 0x7F ? kBody + 2 : kBody + 1;
    }

    CsiSequence csi;
    size_t i = kBody;
    if (first >= '<' && first <= '?') {
        csi.marker = static_cast<char>(first);
        ++i;
    }
    bool malformed = false;
    int index = 0;
    int sub = 0;
    for (; i < bytes.size(); ++i) {
        const uint8_t c = Byte(bytes, i);
        if ((c >= '0' && c <= '9') || c == ';' || c == ':') {
            if (csi.intermediate != 0) {
                malformed = true; // parameters after an intermediate byte
            }
            if (c == ';') {
                ++index;
                sub = 0;
            } else if (c == ':') {
                ++sub;
            }
            const bool stored = index < kMaxParameters && sub < kMaxSubParameters;
            if (stored) {
                const auto slot = static_cast<size_t>(index);
                csi.count = index + 1;
                csi.sub_counts[slot] = std::max(csi.sub_counts[slot], sub + 1);
                if (c >= '0' && c <= '9') {
                    AddDigit(csi.values[slot][static_cast<size_t>(sub)], c);
                }
            }
        } else if (c >= 0x3C && c <= 0x3F) {
            malformed = true; // a private marker in the middle
        } else if (input_detail::EndsRxvtShiftKey(csi.marker, csi.intermediate != 0,
                                                  bytes.substr(kBody, i - kBody), c)) {
            csi.final_byte = '$';
            DecodeCsiOrKeyString(csi, bytes.substr(0, i + 1), malformed, extra_modifiers);
            return i + 1;
        } else if (c >= 0x20 && c <= 0x2F) {
            csi.intermediate = static_cast<char>(c);
        } else if (IsFinalByte(c)) {
            csi.final_byte = static_cast<char>(c);
            DecodeCsiOrKeyString(csi, bytes.substr(0, i + 1), malformed, extra_modifiers);
            return i + 1;
        } else {
            // A byte no sequence holds cut this one short: drop what came, parse it anew.
            return i;
        }
    }
    return at_deadline ? bytes.size() : 0;
}

size_t InputDecoder::StepSs3(std::string_view bytes, bool at_deadline, uint8_t extra_modifiers) {
    constexpr size_t kBody = 2; // after ESC O
    const auto alt_o = [&] {
        EmitChar('O', static_cast<uint8_t>(extra_modifiers | machine::kShiftAlt), false);
        return kBody;
    };
    if (bytes.size() == kBody) {
        return at_deadline ? alt_o() : 0;
    }
    // Old xterms put the modifier parameter right after SS3: ESC O 5 P.
    int modifier = kNoValue;
    size_t i = kBody;
    while (i < bytes.size() && Byte(bytes, i) >= '0' && Byte(bytes, i) <= '9') {
        AddDigit(modifier, Byte(bytes, i));
        ++i;
    }
    if (i == bytes.size()) {
        return at_deadline ? bytes.size() : 0;
    }
    const uint8_t c = Byte(bytes, i);
    if (IsFinalByte(c)) {
        const size_t events = out_->size();
        DecodeSs3(static_cast<char>(c), modifier, extra_modifiers);
        if (out_->size() == events) {
            DecodeKeyString(bytes.substr(0, i + 1), extra_modifiers);
        }
        return i + 1;
    }
    // Alt+O and then whatever follows, or a broken sequence.
    return i == kBody ? alt_o() : i;
}

// A string the terminal sends back: DCS, a digit, + or $, r, the text, and ST (ESC \ or BEL).
// ESC P followed by anything else is Alt+P.
size_t InputDecoder::StepDcs(std::string_view bytes, bool at_deadline, uint8_t extra_modifiers) {
    constexpr size_t kBody = 2; // after ESC P
    constexpr size_t kText = kBody + 3;
    const auto alt_p = [&] {
        EmitChar('P', static_cast<uint8_t>(extra_modifiers | machine::kShiftAlt), false);
        return kBody;
    };
    // The terminal's name and version (XTVERSION): DCS > | text ST.
    const bool name = bytes.size() > kBody && Byte(bytes, kBody) == '>';
    const size_t text = name ? kBody + 2 : kText;
    for (size_t i = kBody; i < text; ++i) {
        if (i == bytes.size()) {
            return at_deadline ? alt_p() : 0;
        }
        const uint8_t c = Byte(bytes, i);
        const bool fits = name             ? i == kBody || c == '|'
                          : i == kBody     ? c >= '0' && c <= '9'
                          : i == kBody + 1 ? c == '+' || c == '$'
                                           : c == 'r';
        if (!fits) {
            return alt_p();
        }
    }
    for (size_t i = text; i < bytes.size(); ++i) {
        const uint8_t c = Byte(bytes, i);
        const bool bell = c == 0x07;
        if (c != kEsc && !bell) {
            continue;
        }
        if (!bell && i + 1 == bytes.size()) {
            return at_deadline ? bytes.size() : 0;
        }
        if (!bell && Byte(bytes, i + 1) != '\\') {
            return i; // cut short by another sequence: dropped, the rest parsed anew
        }
        ProbeReply reply;
        reply.kind = ProbeReply::Kind::StringReply;
        reply.value = name ? 0 : Byte(bytes, kBody) - '0';
        reply.mode = name ? '>' : Byte(bytes, kBody + 1);
        reply.text.assign(bytes.substr(text, i - text));
        EmitReply(reply);
        return bell ? i + 1 : i + 2;
    }
    return at_deadline ? bytes.size() : 0;
}

// A kitty graphics reply: APC G, the text, and ST. ESC _ followed by anything else is Alt+_.
size_t InputDecoder::StepApc(std::string_view bytes, bool at_deadline, uint8_t extra_modifiers) {
    constexpr size_t kBody = 2; // after ESC _
    if (bytes.size() == kBody) {
        if (!at_deadline) {
            return 0;
        }
    }
    if (bytes.size() == kBody || Byte(bytes, kBody) != 'G') {
        EmitChar('_', static_cast<uint8_t>(extra_modifiers | machine::kShiftAlt), false);
        return kBody;
    }
    for (size_t i = kBody + 1; i < bytes.size(); ++i) {
        if (Byte(bytes, i) != kEsc) {
            continue;
        }
        if (i + 1 == bytes.size()) {
            return at_deadline ? bytes.size() : 0;
        }
        if (Byte(bytes, i + 1) != '\\') {
            return i; // cut short by another sequence: dropped, the rest parsed anew
        }
        ProbeReply reply;
        reply.kind = ProbeReply::Kind::KittyGraphics;
        reply.text.assign(bytes.substr(kBody + 1, i - kBody - 1));
        EmitReply(reply);
        return i + 2;
    }
    return at_deadline ? bytes.size() : 0;
}

size_t InputDecoder::StepUtf8(std::string_view bytes, bool at_deadline, uint8_t modifiers) {
    const uint8_t lead = Byte(bytes, 0);
    size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else {
        return 1; // not a lead byte: dropped
    }
    for (size_t k = 1; k < length; ++k) {
        if (k >= bytes.size()) {
            return at_deadline ? bytes.size() : 0;
        }
        if ((Byte(bytes, k) & 0xC0) != 0x80) {
            return 1; // a broken character: its lead is dropped, the rest parsed anew
        }
    }
    const std::optional<machine::Utf8Char> decoded = machine::DecodeUtf8(bytes.substr(0, length));
    if (!decoded || decoded->length != static_cast<int>(length)) {
        return 1;
    }
    if (const std::optional<uint8_t> ch = machine::UnicodeToCp437(decoded->code_point)) {
        EmitChar(*ch, modifiers, false);
    }
    return length;
}

// Pasted text becomes keys: characters, CR, LF or CR LF as one Enter, Tab. Other controls and
// ESC are dropped, so pasted text cannot press Esc or start a sequence. A paste ends at its end
// marker, after a second of silence, or at the first mouse report, focus report, answer or
// kitty key: a terminal sends those only outside a paste, so the marker was lost.
size_t InputDecoder::StepPaste(std::string_view bytes, bool at_deadline) {
    const uint8_t b = Byte(bytes, 0);
    const bool after_cr = paste_after_cr_;
    paste_after_cr_ = b == '\r';
    if (b == kEsc) {
        const size_t n = std::min(bytes.size(), kPasteEnd.size());
        if (bytes.substr(0, n) != kPasteEnd.substr(0, n)) {
            // Its end marker was lost if what follows is something a terminal sends only
            // outside a paste: the paste is over, and this is decoded as the keys are.
            const CsiOrigin origin = Byte(bytes, 1) == '[' ? OriginOfCsi(bytes) : CsiOrigin::Other;
            if (origin == CsiOrigin::Unfinished && !at_deadline) {
                paste_after_cr_ = after_cr;
                return 0;
            }
            if (NeverPasted(origin)) {
                in_paste_ = false;
                paste_after_cr_ = false;
                return StepEscape(bytes, at_deadline, 0);
            }
            return 1;
        }
        if (n == kPasteEnd.size()) {
            in_paste_ = false;
            return n;
        }
        paste_after_cr_ = after_cr; // the marker may not be complete yet: decide again then
        return at_deadline ? n : 0;
    }
    if (b == '\r' || b == '\n') {
        if (b == '\r' || !after_cr) {
            EmitKey(PcKey::Enter, 0, true);
        }
        return 1;
    }
    if (b == '\t') {
        EmitKey(PcKey::Tab, 0, true);
        return 1;
    }
    if (b < 0x20 || b == 0x7F) {
        return 1;
    }
    if (b < 0x80) {
        EmitChar(b, 0, true);
        return 1;
    }
    const size_t used = StepUtf8(bytes, at_deadline, 0);
    if (used == 0) {
        paste_after_cr_ = after_cr;
    }
    return used;
}

} // namespace host::terminal
