/*
 * Reads and writes character cells in the video segment the toolkit holds, and draws labels on top
 * of those primitives. Both label writers share one loop, which starts at the BIOS text cursor and
 * leaves it there, so a second label overwrites the first unless the caller moves the cursor in
 * between.
 */
#include "ui/screen_cells.h"

#include <algorithm>

namespace ui {
namespace {

constexpr char kHotkeyMark = '~';

// The cursor counts from 0 and CellOffset from 1: cursor column 3, row 1 gives 1 * 160 + 3 * 2 =
// 166.
uint16_t TextCursorOffset() {
    const machine::Machine& pc = Tk().machine;
    return CellOffset(pc.BiosCursorColumn() + 1, pc.BiosCursorRow() + 1);
}

// The loop shared by the two label writers; `highlight` says whether "~" marks a hotkey.
void PutLabel(const char* text, int16_t attr, bool highlight) {
    Toolkit& tk = Tk();
    auto offset = TextCursorOffset();
    for (const char* p = text; *p != '\0'; ++p) {
        auto ch = static_cast<uint8_t>(*p);
        if (ch == kHotkeyMark) {
            if (p[1] == '\0') {
                break; // a label never ends with "~"; a stray one shows nothing
            }
            // The character after the mark is taken unexamined, so "~~" shows one "~".
            ch = static_cast<uint8_t>(*++p);
            if (highlight) {
                VideoPokeCell(offset, static_cast<uint16_t>(tk.HotkeyColour << 8 | ch));
                offset = static_cast<uint16_t>(offset + 2);
                continue;
            }
        }
        // Poking the character byte alone keeps the colour already in the cell.
        if (attr == -1) {
            VideoPokeByte(offset, ch);
        } else {
            VideoPokeCell(offset, static_cast<uint16_t>((attr & 0xFF) << 8 | ch));
        }
        offset = static_cast<uint16_t>(offset + 2);
    }
}

} // namespace

uint8_t VideoPeekByte(uint16_t offset) { return Tk().machine.PeekByte(Tk().VideoSegment, offset); }

void VideoPokeByte(uint16_t offset, uint8_t value) {
    Tk().machine.PokeByte(Tk().VideoSegment, offset, value);
}

uint16_t VideoPeekCell(uint16_t offset) { return Tk().machine.PeekWord(Tk().VideoSegment, offset); }

void VideoPokeCell(uint16_t offset, uint16_t cell) {
    Tk().machine.PokeWord(Tk().VideoSegment, offset, cell);
}

void PutHotText(const char* text, int16_t attr) { PutLabel(text, attr, true); }

void PutPlainText(const char* text, int16_t attr) { PutLabel(text, attr, false); }

// Steps over marks exactly as PutLabel does, so the two agree on the cells used.
int VisibleLength(const char* text) {
    int length = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == kHotkeyMark) {
            if (p[1] == '\0') {
                break;
            }
            ++p;
        }
        ++length;
    }
    return length;
}

void PutLeaderLabel(const char* text, int width) {
    PutHotText(text, -1);
    const auto start = TextCursorOffset();
    // The cursor still stands at the label's start, so cells count from there: "~Save" with width
    // 10 gets dots in cells 4, 6 and 8.
    for (int cell = VisibleLength(text); cell < width; cell += 2) {
        VideoPokeByte(static_cast<uint16_t>(start + cell * 2), '.');
    }
}

const char* FillString(uint8_t ch, int count) {
    Toolkit& tk = Tk();
    // A negative count gives an empty string.
    tk.fill_string.assign(static_cast<size_t>(std::clamp(count, 0, 80)), static_cast<char>(ch));
    return tk.fill_string.c_str();
}

uint16_t GetCursorShape() {
    return Tk().machine.PeekWord(machine::kBiosDataSegment, machine::kBdaCursorShape);
}

void SetCursorShape(uint16_t shape) {
    Tk().machine.BiosSetCursorShape(static_cast<uint8_t>(shape >> 8),
                                    static_cast<uint8_t>(shape & 0xFF));
}

} // namespace ui
