#include "ui/boxes.h"

#include <algorithm>
#include <cstring>

#include "ui/mouse.h"
#include "ui/screen_cells.h"

namespace ui {
namespace {

constexpr uint16_t kMarginBits = 0x000F;
constexpr uint16_t kStyleBits = 0x00F0;
constexpr uint16_t kShadowBits = BOX_SHADOW | BOX_BLOCK_SHADOW;

constexpr uint8_t kFullBlock = 219;
constexpr uint8_t kLowerHalfBlock = 220;
constexpr uint8_t kUpperHalfBlock = 223;
constexpr uint8_t kFirstBlockCharacter = 219; // 219..223: █ ▄ ▌ ▐ ▀
constexpr uint8_t kLastBlockCharacter = 223;

// Coordinates are brought into this range before any arithmetic: it keeps every cell the box
// could touch on the screen exactly where it was (the margin moves a border at most 30 columns,
// the shadow reaches 2 past the box) and rules out overflow for absurd input.
constexpr int kMinCoordinate = -64;
constexpr int kMaxCoordinate = 160;

struct BorderCharacters {
    uint8_t top_left;
    uint8_t top_right;
    uint8_t bottom_left;
    uint8_t bottom_right;
    uint8_t top;
    uint8_t bottom;
    uint8_t side;
};

constexpr BorderCharacters kSingleBorder{218, 191, 192, 217, 196, 196, 179};
constexpr BorderCharacters kDoubleBorder{201, 187, 200, 188, 205, 205, 186};
constexpr BorderCharacters kBlockBorder{219, 219, 219, 219, 223, 220, 219};

// The characters of a style; nothing for a style that is not one of the three (no border).
const BorderCharacters* BorderOf(uint16_t flags) {
    switch (flags & kStyleBits) {
    case BOX_SINGLE:
        return &kSingleBorder;
    case BOX_DOUBLE:
        return &kDoubleBorder;
    case BOX_BLOCK:
        return &kBlockBorder;
    default:
        return nullptr;
    }
}

bool OnScreen(int column, int row) {
    return column >= 1 && column <= machine::kScreenColumns && row >= 1 &&
           row <= machine::kScreenRows;
}

int Clamp(int coordinate) { return std::clamp(coordinate, kMinCoordinate, kMaxCoordinate); }

// Writes the character byte only, so the cell keeps its colour; cells off the screen are skipped.
void PutCharacter(int column, int row, uint8_t ch) {
    if (OnScreen(column, row)) {
        VideoPokeByte(CellOffset(column, row), ch);
    }
}

// A block of the block shadow: its character in ShadowColour, keeping the cell's own background
// when `keep_background` (the half blocks, whose other half shows the cell's colour).
void PutShadowBlock(int column, int row, uint8_t ch, bool keep_background) {
    if (!OnScreen(column, row)) {
        return;
    }
    const uint8_t shadow = Tk().ShadowColour;
    const auto attr =
        keep_background
            ? static_cast<uint8_t>((VideoPeekByte(AttrOffset(column, row)) & 0xF0) | shadow)
            : shadow;
    VideoPokeCell(CellOffset(column, row), static_cast<uint16_t>(attr << 8 | ch));
}

void DrawSeeThroughShadow(int top, int bottom, int left, int right) {
    for (int row = top + 1; row <= bottom; ++row) {
        ShadeCell(right + 1, row);
        ShadeCell(right + 2, row);
    }
    for (int column = left + 2; column <= right + 2; ++column) {
        ShadeCell(column, bottom + 1);
    }
}

void DrawBlockShadow(int top, int bottom, int left, int right) {
    PutShadowBlock(right + 1, top, kLowerHalfBlock, true);
    for (int row = top + 1; row <= bottom; ++row) {
        PutShadowBlock(right + 1, row, kFullBlock, false);
    }
    for (int column = left + 1; column <= right + 1; ++column) {
        PutShadowBlock(column, bottom + 1, kUpperHalfBlock, true);
    }
}

// Blanks the on-screen part of the rectangle through the BIOS (service 06h, 0 lines).
void Blank(int top, int bottom, int left, int right, TextAttr attr) {
    top = std::max(top, 1);
    left = std::max(left, 1);
    bottom = std::min(bottom, machine::kScreenRows);
    right = std::min(right, machine::kScreenColumns);
    if (top > bottom || left > right) {
        return;
    }
    Tk().machine.BiosScrollUp(0, attr, static_cast<uint8_t>(top - 1),
                              static_cast<uint8_t>(left - 1), static_cast<uint8_t>(bottom - 1),
                              static_cast<uint8_t>(right - 1));
}

void DrawBorder(int top, int bottom, int left, int right, const BorderCharacters& border) {
    if (top > bottom || left > right) {
        return; // a margin larger than the box leaves no room for a border
    }
    PutCharacter(left, top, border.top_left);
    PutCharacter(right, top, border.top_right);
    PutCharacter(left, bottom, border.bottom_left);
    PutCharacter(right, bottom, border.bottom_right);
    for (int column = left + 1; column < right; ++column) {
        PutCharacter(column, top, border.top);
        PutCharacter(column, bottom, border.bottom);
    }
    for (int row = top + 1; row < bottom; ++row) {
        PutCharacter(left, row, border.side);
        PutCharacter(right, row, border.side);
    }
}

} // namespace

void ShadeCell(int column, int row) {
    if (!OnScreen(column, row)) {
        return;
    }
    const uint8_t ch = VideoPeekByte(CellOffset(column, row));
    // Block characters would stay a solid bar in dark grey: they vanish into black instead, while
    // text under the shadow stays readable.
    const bool block = ch >= kFirstBlockCharacter && ch <= kLastBlockCharacter;
    VideoPokeByte(AttrOffset(column, row), block ? uint8_t{0x00} : Tk().ShadowColour);
}

void DrawBox(int top, int bottom, int left, int right, TextAttr attr, uint16_t flags) {
    top = Clamp(top);
    bottom = Clamp(bottom);
    left = Clamp(left);
    right = Clamp(right);
    // Left hidden: the caller's loop shows the pointer again once the screen is drawn.
    MouseHide();

    switch (flags & kShadowBits) {
    case BOX_SHADOW:
        DrawSeeThroughShadow(top, bottom, left, right);
        break;
    case BOX_BLOCK_SHADOW:
        DrawBlockShadow(top, bottom, left, right);
        break;
    default:
        break; // none, or both bits: no shadow
    }

    if ((flags & BOX_NO_CLEAR) == 0) {
        Blank(top, bottom, left, right, attr);
    }

    const BorderCharacters* border = BorderOf(flags);
    if (border == nullptr) {
        return;
    }
    // The margin counts rows; columns go twice as far, so that the border looks as far in.
    const int margin = flags & kMarginBits;
    int column_factor = 2;
    if ((flags & BOX_INSET) != 0) {
        if (margin != 0) {
            column_factor = 1;
        } else {
            ++left;
            --right;
        }
    }
    DrawBorder(top + margin, bottom - margin, left + margin * column_factor,
               right - margin * column_factor, *border);
}

void DrawTitledBox(int top, int bottom, int left, int right, TextAttr attr, uint16_t flags,
                   const char* title, int centre) {
    DrawBox(top, bottom, left, right, attr, flags);
    if (title == nullptr) {
        return;
    }
    const int row = Clamp(top);
    const long long length = static_cast<long long>(std::strlen(title));
    // Integer division truncates toward zero, also for a title wider than the box.
    const long long start =
        centre == 1 ? 1 + (Clamp(left) + Clamp(right) - length - 1) / 2 : Clamp(left) + 1LL;
    for (long long i = std::max(0LL, 1 - start); i < length; ++i) {
        const long long column = start + i;
        if (column > machine::kScreenColumns) {
            break;
        }
        PutCharacter(static_cast<int>(column), row, static_cast<uint8_t>(title[i]));
    }
}

} // namespace ui
