// Windows: a box drawn over the screen that saves every cell it and its shadow cover and puts
// them back when it closes. Windows nest, and close in the reverse order of opening. The dialog
// variant is the two-tone look of every dialog: a double border with a centred title and a
// see-through shadow in one colour, the inner area in another.
#pragma once

#include <cstdint>

#include "machine/far_heap.h"
#include "ui/toolkit.h"

namespace ui {

struct Window {
    // The cells under the box and its shadow reach: rows top..bottom + 1, columns
    // left..right + 2, row by row, attribute * 256 + character; empty until opened.
    machine::FarBuffer<uint16_t> saved;
    uint8_t top = 10; // 1-based, inclusive
    uint8_t bottom = 15;
    uint8_t left = 20;
    uint8_t right = 20;
};

// Rows 10..15, columns 20..20, nothing saved.
void WindowInitDefault(Window& window);
// Saves what the box will cover, then draws it with DrawTitledBox (the box flags of boxes.h;
// `centre` 1 centres the title). No room for the saved cells is fatal (101h). Leaves the
// pointer hidden one level deeper.
void WindowOpen(Window& window, int top, int bottom, int left, int right, TextAttr attr,
                uint16_t flags, const char* title, int centre);
// WindowOpen on `window`, or on a record allocated from the far heap when `window` is null (then
// nothing when there is no room, and nothing is drawn). A record allocated here is released by
// WindowFree with deleteToo.
Window* WindowCreate(Window* window, int top, int bottom, int left, int right, TextAttr attr,
                     uint16_t flags, const char* title, int centre);
// Writes every saved cell back where it came from. The saved block stays for a reopening.
void WindowClose(Window& window);
// Releases the saved block, and the record too when bit 0 of `deleteToo` is set.
void WindowFree(Window* window, int deleteToo);
// 1 when a left click was pressed and released outside the box (its shadow counts as
// outside); waits for the release.
int WindowClickedOutside(const Window& window);

// A dialog's window: a double border with the title centred, a see-through shadow, the whole
// box in `frameAttr`, then the inner area (one row and two columns in) in `innerAttr`. The
// pointer is left hidden two levels deeper.
void DialogWindowOpen(Window& window, int top, int bottom, int left, int right, TextAttr frameAttr,
                      TextAttr innerAttr, const char* title);
Window* DialogWindowCreate(Window* window, int top, int bottom, int left, int right,
                           TextAttr frameAttr, TextAttr innerAttr, const char* title);

} // namespace ui
