// Boxes: a blanked rectangle with a single, double or block border and a drop shadow, and the
// same with a title on its top border.
#pragma once

#include <cstdint>

#include "ui/toolkit.h"

namespace ui {

// Box flags. Bits 0-3: the border's margin from the rectangle's edge (rows; columns twice that
// unless BOX_INSET).
inline constexpr uint16_t BOX_SINGLE = 0x0020;
inline constexpr uint16_t BOX_DOUBLE = 0x0040;
inline constexpr uint16_t BOX_BLOCK = 0x0080;
inline constexpr uint16_t BOX_SHADOW = 0x0100;       // see-through, two columns and a row
inline constexpr uint16_t BOX_BLOCK_SHADOW = 0x0200; // block characters, a column and a row
inline constexpr uint16_t BOX_INSET = 0x0400;
inline constexpr uint16_t BOX_NO_CLEAR = 0x0800;

// Darkens one cell: block characters vanish into black, other text turns dark grey. Cells off
// the screen are left alone.
void ShadeCell(int column, int row);
// Draws the box (1-based, inclusive coordinates). Hides the pointer and leaves it hidden one
// level deeper, so that interactive loops show it again.
void DrawBox(int top, int bottom, int left, int right, TextAttr attr, uint16_t flags);
// DrawBox, then the title's characters on the top row (in the border's colour), centred when
// `centre` is 1, else from the column after `left`.
void DrawTitledBox(int top, int bottom, int left, int right, TextAttr attr, uint16_t flags,
                   const char* title, int centre);

} // namespace ui
