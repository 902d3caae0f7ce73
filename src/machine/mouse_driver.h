// The INT 33h mouse driver in text mode: a show/hide counter that never rises above visible,
// positions in virtual pixels (8 per cell, reported at the cell's top-left pixel), the buttons,
// and the software text pointer given by a screen mask and a cursor mask.
//
// A polling program sees the buttons only when it reads the state (function 03h), so a press
// and its release that the host delivers together (a touchpad tap, a batched remote link) would
// never be seen down. The driver therefore holds each change of the buttons until the program
// has looked at it: a read has seen it and then the program's pass ended (a keyboard test, or
// the machine would wait for input). Reports that come while a change is held wait in order
// behind it; with nothing held (ordinary motion, a slow click) they apply at once.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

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
    // The program's pass ended (a keyboard test, or it is about to wait for input): a held change
    // that it has read lets the reports behind it through.
    void PassEnded();
    // How many reports wait behind a held change.
    size_t Waiting() const { return waiting_.size(); }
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
    // More waiting reports than this (a program that never reads the state) apply at once.
    static constexpr size_t kMaxWaiting = 64;

    void Reset();
    void Take(const MouseEvent& event);

    bool installed_ = true;
    int hide_level_ = -1; // 0 shown; each hide lowers it, each show raises it up to 0
    int x_ = 320;
    int y_ = 96;
    uint16_t buttons_ = 0;
    bool change_held_ = false;      // the buttons changed and the program has not looked yet
    bool held_change_read_ = false; // a read of the state has seen the held change
    std::deque<MouseEvent> waiting_;
    uint16_t screen_mask_ = kMouseDefaultScreenMask;
    uint16_t cursor_mask_ = kMouseDefaultCursorMask;
    uint16_t mickeys_x_ = 8;
    uint16_t mickeys_y_ = 16;
};

} // namespace machine
