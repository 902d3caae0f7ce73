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

uint16_t ButtonsOf(const MouseEvent& event) {
    return static_cast<uint16_t>(event.buttons & (kMouseLeft | kMouseRight | kMouseMiddle));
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
        held_change_read_ = change_held_;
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
    if (waiting_.empty() && !change_held_) {
        Take(event);
        return;
    }
    // Motion behind motion keeps only the latest position; a change keeps its own.
    const uint16_t buttons = ButtonsOf(event);
    const uint16_t before_last =
        waiting_.size() >= 2 ? ButtonsOf(waiting_[waiting_.size() - 2]) : buttons_;
    if (!waiting_.empty() && ButtonsOf(waiting_.back()) == buttons && before_last == buttons) {
        waiting_.back() = event;
        return;
    }
    if (waiting_.size() >= kMaxWaiting) {
        Take(waiting_.front());
        waiting_.pop_front();
    }
    waiting_.push_back(event);
}

void MouseDriver::Take(const MouseEvent& event) {
    x_ = SnapToCell(event.column * kMousePixelsPerCell, kMaxX);
    y_ = SnapToCell(event.row * kMousePixelsPerCell, kMaxY);
    const uint16_t buttons = ButtonsOf(event);
    if (buttons != buttons_) {
        change_held_ = true;
        held_change_read_ = false;
    }
    buttons_ = buttons;
}

// Once the program has read the held change, the reports behind it apply, up to and including
// the next change, which is held in its turn.
void MouseDriver::PassEnded() {
    if (!change_held_ || !held_change_read_) {
        return;
    }
    change_held_ = false;
    while (!waiting_.empty() && !change_held_) {
        Take(waiting_.front());
        waiting_.pop_front();
    }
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
