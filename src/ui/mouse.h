// The mouse through the INT 33h driver, and the input poll step with its press and
// double-click bookkeeping.
#pragma once

#include <cstdint>

#include "ui/toolkit.h"

namespace ui {

// The double-click intervals SetDoubleClickDelay accepts, in 1/256 tick.
inline constexpr int16_t kMinDoubleClickDelay = 500;
inline constexpr int16_t kMaxDoubleClickDelay = 3000;

// Shows, then resets the driver; returns AX of the reset (FFFFh with a driver, 0 without), whose
// low byte becomes MousePresent. The pointer is hidden afterwards.
uint16_t MouseInit();
void MouseShow();
// Shows the pointer n times, so that it is visible whatever the drawing before left hidden.
void MouseShowTimes(int n);
void MouseHide();
void MouseMoveTo(int16_t x, int16_t y);
// Mickeys per 8 pixels, horizontally and vertically.
void MouseSetSpeed(int16_t horizontal, int16_t vertical);
// The pointer cell shows `ch`; with keepBackground the cell keeps its background and takes the
// foreground colour given, otherwise the whole attribute is `colour`. Shows the pointer.
void MouseSetTextCursor(uint8_t ch, uint8_t colour, bool keepBackground);
// Back to the driver's default pointer at the same position, shown.
void MouseReset();

// The poll step: the idle check, then the driver's state into MouseState with the press,
// release and double-click bookkeeping. A key typed while a press goes on ends the press as
// its release would (the release a terminal loses when the focus changes during a click would
// otherwise hold every loop that waits for it); the key stays for the next read.
void PollInput();
void MouseCurrent(uint16_t& buttons, int16_t& x, int16_t& y);
uint16_t MouseButtons();
// Waits until every button is up, or a key has ended the press; the key is left to be read.
void WaitForRelease();
// Where and with which buttons the press in progress began; does not poll.
void MousePress(uint16_t& buttons, int16_t& x, int16_t& y);
// Whether the pointer at (x, y), in virtual pixels, lies on the cells of rows top..bottom and
// columns left..right (1-based, inclusive).
bool PointerInCells(int top, int bottom, int left, int right, int x, int y);

// A face pressed under the pointer moves one cell right, and the pointer with it so that it stays
// on the same letter; returns the x the pointer was put at.
int16_t MouseFollowPress(int16_t x, int16_t y);
// After the release on the pressed face the pointer goes back with it, but only from where
// MouseFollowPress put it: a device that reports where it really is (a terminal's mouse) has put
// it back already with the release.
void MouseFollowRelease(int16_t pressed_x, int16_t x, int16_t y);

// Stores the double-click interval when it is 500..3000 (1/256 tick); ignores other values.
void SetDoubleClickDelay(int16_t delay);

} // namespace ui
