// The INT 33h mouse driver in text mode: a show/hide counter that never rises above visible,
// positions in virtual pixels (8 per cell, reported at the cell's top-left pixel), the buttons,
// and the software text pointer given by a screen mask and a cursor mask.
#pragma once

#include <array>
#include <cstdint>

#include "machine/bios.h"
#include "machine/host.h"

namespace machine {

class MouseDriver {
public:
    explicit MouseDriver(bool installed) : installed_(installed) {}

    bool Installed() const { return installed_; }
    // Functions 00h..0Fh of the driver, with AX the function number.
    void Call(uint16_t& ax, uint16_t& bx, uint16_t& cx, uint16_t& dx);
    // The host reports where the pointer is and which buttons are down.
    void Apply(const MouseEvent& event);
    // Draws the pointer over a copy of the screen, when it is shown.
    void Overlay(std::array<uint16_t, kScreenCells>& cells) const;

    bool Visible() const { return installed_ && hide_level_ == 0; }
    int HideLevel() const { return hide_level_; }
    int X() const { return x_; }
    int Y() const { return y_; }
    uint16_t Buttons() const { return buttons_; }
    uint16_t ScreenMask() const { return screen_mask_; }
    uint16_t CursorMask() const { return cursor_mask_; }
    uint16_t HorizontalSpeed() const { return mickeys_x_; }
    uint16_t VerticalSpeed() const { return mickeys_y_; }

private:
    void Reset();

    bool installed_ = true;
    int hide_level_ = -1; // 0 shown; each hide lowers it, each show raises it up to 0
    int x_ = 320;
    int y_ = 96;
    uint16_t buttons_ = 0;
    uint16_t screen_mask_ = kMouseDefaultScreenMask;
    uint16_t cursor_mask_ = kMouseDefaultCursorMask;
    uint16_t mickeys_x_ = 8;
    uint16_t mickeys_y_ = 16;
};

} // namespace machine
