#include "machine/mouse_driver.h"

#include <algorithm>

namespace machine {
namespace {

constexpr int kMaxX = kScreenColumns * kMousePixelsPerCell - 1;
constexpr int kMaxY = kScreenRows * kMousePixelsPerCell - 1;

// In text mode the driver reports the top-left pixel of the cell under the pointer.
int SnapToCell(int pixels, int max) {
    return std::clamp(pixels, 0, max) / kMousePixelsPerCell * kMousePixelsPerCell;
}

} // namespace

void MouseDriver::Reset() {
    hide_level_ = -1;
    x_ = SnapToCell((kMaxX + 1) / 2, kMaxX);
    y_ = SnapToCell((kMaxY + 1) / 2, kMaxY);
    screen_mask_ = kMouseDefaultScreenMask;
    cursor_mask_ = kMouseDefaultCursorMask;
    mickeys_x_ = 8;
    mickeys_y_ = 16;
}

void MouseDriver::Call(uint16_t& ax, uint16_t& bx, uint16_t& cx, uint16_t& dx) {
    if (!installed_) {
        // No driver: the interrupt vector points at an IRET and the registers come back as
        // they went in, so a reset reads AX = 0 only because the caller set 0.
        return;
    }
    switch (ax) {
    case kMouseReset:
        Reset();
        ax = kMouseDriverInstalled;
        bx = 2;
        break;
    case kMouseShowPointer:
        hide_level_ = std::min(hide_level_ + 1, 0);
        break;
    case kMouseHidePointer:
        // Bounded so that a runaway caller cannot wrap the counter.
        hide_level_ = std::max(hide_level_ - 1, -32767);
        break;
    case kMouseGetState:
        bx = buttons_;
        cx = static_cast<uint16_t>(x_);
        dx = static_cast<uint16_t>(y_);
        break;
    case kMouseSetPosition:
        x_ = SnapToCell(static_cast<int16_t>(cx), kMaxX);
        y_ = SnapToCell(static_cast<int16_t>(dx), kMaxY);
        break;
    case kMouseSetTextPointer:
        if (bx == 0) { // software pointer; the hardware-cursor form is not offered
            screen_mask_ = cx;
            cursor_mask_ = dx;
        }
        break;
    case kMouseSetSpeed:
        mickeys_x_ = cx;
        mickeys_y_ = dx;
        break;
    default:
        break;
    }
}

void MouseDriver::Apply(const MouseEvent& event) {
    x_ = SnapToCell(event.column * kMousePixelsPerCell, kMaxX);
    y_ = SnapToCell(event.row * kMousePixelsPerCell, kMaxY);
    buttons_ = event.buttons & (kMouseLeft | kMouseRight | kMouseMiddle);
}

void MouseDriver::Overlay(std::array<uint16_t, kScreenCells>& cells) const {
    if (!Visible()) {
        return;
    }
    const int cell = (y_ / kMousePixelsPerCell) * kScreenColumns + x_ / kMousePixelsPerCell;
    const auto index = static_cast<size_t>(cell);
    cells[index] = static_cast<uint16_t>((cells[index] & screen_mask_) ^ cursor_mask_);
}

} // namespace machine
