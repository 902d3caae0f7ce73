// Screen cells: the four video-memory primitives, labels with "~" hotkeys, dot leaders, runs of
// one character, and the BIOS cursor shape. Offsets are bytes into the text segment: the cell at
// (column c, row r) starts at (r - 1) * 160 + (c - 1) * 2, its attribute in the next byte.
#pragma once

#include <cstdint>

#include "ui/toolkit.h"

namespace ui {

uint8_t VideoPeekByte(uint16_t offset);
void VideoPokeByte(uint16_t offset, uint8_t value);
uint16_t VideoPeekCell(uint16_t offset); // attribute * 256 + character
void VideoPokeCell(uint16_t offset, uint16_t cell);

// Byte offset of the cell at a 1-based column and row.
constexpr uint16_t CellOffset(int column, int row) {
    return static_cast<uint16_t>((row - 1) * 160 + (column - 1) * 2);
}
// Byte offset of that cell's attribute.
constexpr uint16_t AttrOffset(int column, int row) {
    return static_cast<uint16_t>(CellOffset(column, row) + 1);
}

// Writes a label at the text cursor, one cell per visible character: the character after a "~"
// in HotkeyColour, the others in `attr`, or characters only when `attr` is -1. The text cursor
// does not move and the pointer is not hidden; a label past column 80 goes on to the next row.
void PutHotText(const char* text, int16_t attr);
// As PutHotText, but a "~" is dropped and the character after it is written like the others.
void PutPlainText(const char* text, int16_t attr);
// Writes the label with PutHotText (attribute -1), then a "." in every second cell after it
// while the cell number is below `width`.
void PutLeaderLabel(const char* text, int width);
// A string of `count` (0..80) copies of `ch`, valid until the next call.
const char* FillString(uint8_t ch, int count);
// The label's length on screen: its length less the number of "~".
int VisibleLength(const char* text);

// The BIOS cursor shape: start scan line in the high byte, end scan line in the low byte.
uint16_t GetCursorShape();
void SetCursorShape(uint16_t shape);

} // namespace ui
