#include "ui/regions.h"

#include <algorithm>
#include <optional>

#include "ui/fatal_error.h"
#include "ui/mouse.h"
#include "ui/screen_cells.h"

namespace ui {
namespace {

constexpr uint16_t kButtonBits = 0x0007;
constexpr uint16_t kColourModeBits = 0x0300;

// The part of a region that lies on the screen; a region may reach past the edges (or be given
// with its corners swapped), and no cell off the screen is ever read or written.
struct CellSpan {
    int top = 1;
    int bottom = 0;
    int left = 1;
    int right = 0;

    int Rows() const { return std::max(0, bottom - top + 1); }
    int Columns() const { return std::max(0, right - left + 1); }
};

CellSpan OnScreen(const ScreenRegion& region) {
    return {std::max<int>(region.top, 1), std::min<int>(region.bottom, machine::kScreenRows),
            std::max<int>(region.left, 1), std::min<int>(region.right, machine::kScreenColumns)};
}

// The mouse's hit test, in the driver's virtual pixels (8 per cell).
bool Inside(const ScreenRegion& region, int x, int y) {
    return PointerInCells(region.top, region.bottom, region.left, region.right, x, y);
}

uint8_t Recolour(uint8_t old, uint16_t colour) {
    const auto attr = static_cast<uint8_t>(colour & 0xFF);
    switch (colour & kColourModeBits) {
    case COLOUR_FOREGROUND:
        return static_cast<uint8_t>((old & 0xF0) | (attr & 0x0F));
    case COLOUR_BACKGROUND:
        return static_cast<uint8_t>((attr & 0xF0) | (old & 0x0F));
    default:
        return attr;
    }
}

// The button value a region answers to: 1 left, 2 right; 0 for a hover region (any buttons);
// nothing for the unused values, which no press can match.
std::optional<uint16_t> WantedButton(uint16_t flags) {
    switch (flags & kButtonBits) {
    case 0:
    case REGION_LEFT:
        return machine::kMouseLeft;
    case REGION_RIGHT:
        return machine::kMouseRight;
    case REGION_HOVER:
        return 0;
    default:
        return std::nullopt;
    }
}

// The mouse as the tracking loop sees it after each poll.
struct Pointer {
    uint16_t buttons = 0;
    int16_t x = -1;
    int16_t y = -1;

    void Poll() { MouseCurrent(buttons, x, y); }
};

int ClampedCount(const RegionList& list) { return std::clamp<int>(list.count, 0, kRegionListSize); }

} // namespace

void RegionInitInert(ScreenRegion& region) {
    region.flags = REGION_INERT;
    RegionFree(region);
}

void RegionInit(ScreenRegion& region, uint8_t top, uint8_t bottom, uint8_t left, uint8_t right,
                uint16_t flags, uint16_t colour) {
    region.top = top;
    region.bottom = bottom;
    region.left = left;
    region.right = right;
    region.flags = flags;
    region.colour = colour;
}

void RegionCopy(ScreenRegion& region, const ScreenRegion& from) {
    RegionInit(region, from.top, from.bottom, from.left, from.right, from.flags, from.colour);
}

void RegionSetColour(ScreenRegion& region, uint16_t colour) { region.colour = colour; }

void RegionFree(ScreenRegion& region) { region.saved.Free(); }

void RegionHighlight(ScreenRegion& region) {
    if ((region.flags & REGION_HIGHLIGHT) == 0) {
        return;
    }
    MouseHide();
    const CellSpan span = OnScreen(region);
    if (!region.saved.Resize(Tk().machine.Far(), static_cast<size_t>(span.Rows()) *
                                                     static_cast<size_t>(span.Columns()))) {
        FatalError(kFatalRegionMemory);
    }
    size_t k = 0;
    for (int row = span.top; row <= span.bottom; ++row) {
        for (int column = span.left; column <= span.right; ++column) {
            const uint16_t offset = AttrOffset(column, row);
            const uint8_t old = VideoPeekByte(offset);
            region.saved[k++] = old;
            VideoPokeByte(offset, Recolour(old, region.colour));
        }
    }
    MouseShow();
}

void RegionRestore(ScreenRegion& region) {
    if ((region.flags & REGION_HIGHLIGHT) == 0 || region.saved.empty()) {
        return;
    }
    MouseHide();
    const CellSpan span = OnScreen(region);
    // The same order as the highlight, and never more bytes than were kept.
    size_t k = 0;
    for (int row = span.top; row <= span.bottom; ++row) {
        for (int column = span.left; column <= span.right && k < region.saved.size(); ++column) {
            VideoPokeByte(AttrOffset(column, row), region.saved[k++]);
        }
    }
    MouseShow();
}

int RegionClick(ScreenRegion& region) {
    if (region.flags == REGION_INERT) {
        return 0;
    }
    Pointer pointer;
    pointer.Poll();
    const auto inside = [&] { return Inside(region, pointer.x, pointer.y); };
    if (!inside()) {
        return 0;
    }
    const std::optional<uint16_t> wanted = WantedButton(region.flags);
    if (!wanted) {
        return 0;
    }
    if (*wanted == 0) {
        return 1; // hover: the pointer over the region is enough
    }
    if (pointer.buttons != *wanted) {
        return 0; // left and right together match neither
    }
    if ((region.flags & REGION_PRESS_INSIDE) != 0) {
        uint16_t press_buttons = 0;
        int16_t press_x = -1;
        int16_t press_y = -1;
        MousePress(press_buttons, press_x, press_y);
        if (!Inside(region, press_x, press_y)) {
            return 0; // a drag that began elsewhere
        }
    }
    if ((region.flags & REGION_ON_PRESS) != 0) {
        return 1;
    }
    const auto held = [&] { return pointer.buttons == *wanted; };
    if ((region.flags & REGION_RETRACK) == 0) {
        // Moving off ends the tracking at once, with the button still down.
        RegionHighlight(region);
        while (held() && inside()) {
            pointer.Poll();
        }
        RegionRestore(region);
    } else {
        while (held()) {
            RegionHighlight(region);
            while (held() && inside()) {
                pointer.Poll();
            }
            RegionRestore(region);
            while (held() && !inside()) {
                pointer.Poll();
            }
        }
    }
    return pointer.buttons == 0 && inside() ? 1 : 0;
}

int RegionHasCursor(const ScreenRegion& region) {
    // The BIOS cursor position is the screen's, whatever text window the console has.
    const machine::Machine& pc = Tk().machine;
    const int column = pc.BiosCursorColumn() + 1;
    const int row = pc.BiosCursorRow() + 1;
    return region.left <= column && column <= region.right && region.top <= row &&
                   row <= region.bottom
               ? 1
               : 0;
}

void RegionListInit(RegionList& list) {
    for (ScreenRegion& slot : list.slots) {
        RegionInitInert(slot);
    }
    list.count = 0;
}

void RegionListAdd(RegionList& list, const ScreenRegion& region) {
    const int count = ClampedCount(list);
    if (count >= kRegionListSize) {
        return;
    }
    RegionCopy(list.slots[static_cast<size_t>(count)], region);
    list.count = static_cast<int16_t>(count + 1);
}

void RegionListHighlight(RegionList& list, int i) {
    if (i >= 0 && i < ClampedCount(list)) {
        RegionHighlight(list.slots[static_cast<size_t>(i)]);
    }
}

void RegionListRestore(RegionList& list, int i) {
    if (i >= 0 && i < ClampedCount(list)) {
        RegionRestore(list.slots[static_cast<size_t>(i)]);
    }
}

int RegionListClick(RegionList& list) {
    const int count = ClampedCount(list);
    for (int i = 0; i < count; ++i) {
        if (RegionClick(list.slots[static_cast<size_t>(i)]) == 1) {
            return i;
        }
    }
    return -1;
}

int RegionListCursorHit(const RegionList& list) {
    const int count = ClampedCount(list);
    for (int i = 0; i < count; ++i) {
        if (RegionHasCursor(list.slots[static_cast<size_t>(i)]) == 1) {
            return i;
        }
    }
    return -1;
}

void RegionListSetColour(RegionList& list, uint16_t colour) {
    const int count = ClampedCount(list);
    for (int i = 0; i < count; ++i) {
        RegionSetColour(list.slots[static_cast<size_t>(i)], colour);
    }
}

void RegionListFree(RegionList& list) {
    for (ScreenRegion& slot : list.slots) {
        RegionFree(slot);
    }
}

} // namespace ui
