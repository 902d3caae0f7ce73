// Mouse reports: SGR (CSI < b ; x ; y M for a press or motion, m for a release) and the older
// X10 form (CSI M and three bytes, each value + 32). Cells come 1-based and leave 0-based. The
// buttons down are kept across reports, since a report names one button: a press sets its bit,
// a release clears it, motion with no button means none is down. The wheel is ignored.
#include <algorithm>

#include "host/terminal/input_decoder.h"
#include "host/terminal/input_sequence.h"

namespace host::terminal {

using input_detail::CsiSequence;
using input_detail::kNoValue;

namespace {

constexpr int kButtonMask = 0x03;     // 0 left, 1 middle, 2 right, 3 none
constexpr int kFirstWheelCode = 0x40; // 64+: wheel, then buttons 8-11
constexpr int kX10Offset = 32;
// Far beyond any terminal, and small enough that pixels (8 per cell) stay in range.
constexpr int kMaxCell = 9999;

// The driver's bit for a reported button (bit 0 left, bit 1 right, bit 2 middle).
uint16_t ButtonBit(int code) {
    switch (code & kButtonMask) {
    case 0:
        return machine::kMouseLeft;
    case 1:
        return machine::kMouseMiddle;
    case 2:
        return machine::kMouseRight;
    default:
        return 0;
    }
}

} // namespace

void InputDecoder::DecodeSgrMouse(const CsiSequence& csi) {
    const int code = csi.Value(0);
    const int x = csi.Value(1);
    const int y = csi.Value(2);
    if (code == kNoValue || x == kNoValue || y == kNoValue || code >= kFirstWheelCode) {
        return;
    }
    const uint16_t button = ButtonBit(code);
    if (csi.final_byte == 'm') {
        mouse_buttons_ &= static_cast<uint16_t>(~(button != 0 ? button : 0xFFFF));
    } else if (button == 0) {
        mouse_buttons_ = 0; // motion with no button down
    } else {
        mouse_buttons_ |= button; // a press, or motion with that button held
    }
    EmitMouse(x, y);
}

void InputDecoder::DecodeX10Mouse(uint8_t cb, uint8_t cx, uint8_t cy) {
    const int code = cb - kX10Offset;
    if (code < 0 || code >= kFirstWheelCode) {
        return;
    }
    const uint16_t button = ButtonBit(code);
    if (button == 0) {
        mouse_buttons_ = 0; // a release (X10 does not say of which button), or bare motion
    } else {
        mouse_buttons_ |= button; // a press, or motion with it held
    }
    EmitMouse(cx - kX10Offset, cy - kX10Offset);
}

void InputDecoder::EmitMouse(int x, int y) {
    if (out_ == nullptr) {
        return;
    }
    TerminalEvent event;
    event.kind = TerminalEvent::Kind::Host;
    event.host.kind = machine::HostEvent::Kind::Mouse;
    event.host.mouse.column = std::clamp(x - 1, 0, kMaxCell);
    event.host.mouse.row = std::clamp(y - 1, 0, kMaxCell);
    event.host.mouse.buttons = mouse_buttons_;
    out_->push_back(event);
}

} // namespace host::terminal
