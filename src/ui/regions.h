// Screen regions: rectangles of cells that the mouse can hit, with the button they answer to,
// whether they act at the press or the release, and how they light up while pressed. A region
// list groups up to 20 of them, for rows of options.
#pragma once

#include <array>
#include <cstdint>

#include "machine/far_heap.h"
#include "ui/toolkit.h"

namespace ui {

// Region flags. Bits 0-2 name the button: 0 or 1 left, 2 right, 4 hover (any buttons).
inline constexpr uint16_t REGION_LEFT = 0x0001;
inline constexpr uint16_t REGION_RIGHT = 0x0002;
inline constexpr uint16_t REGION_HOVER = 0x0004;
inline constexpr uint16_t REGION_ON_PRESS = 0x0040;     // hit at the press, not the release
inline constexpr uint16_t REGION_HIGHLIGHT = 0x0080;    // recoloured while pressed
inline constexpr uint16_t REGION_PRESS_INSIDE = 0x0100; // the press must begin inside
inline constexpr uint16_t REGION_RETRACK = 0x0200;      // tracking goes on off and back on
inline constexpr uint16_t REGION_INERT = 0x8000;        // exactly this value: never hit

// How the colour word's low byte is applied (bits 8-9): whole attribute, foreground only or
// background only.
inline constexpr uint16_t COLOUR_FOREGROUND = 0x0100;
inline constexpr uint16_t COLOUR_BACKGROUND = 0x0200;

struct ScreenRegion {
    uint8_t top = 0; // 1-based rows and columns, inclusive
    uint8_t bottom = 0;
    uint8_t left = 0;
    uint8_t right = 0;
    uint16_t flags = REGION_INERT;
    uint16_t colour = 0;
    // The attributes under the highlight, row by row; empty until the first highlight.
    machine::FarBuffer<uint8_t> saved;
};

void RegionInitInert(ScreenRegion& region);
void RegionInit(ScreenRegion& region, uint8_t top, uint8_t bottom, uint8_t left, uint8_t right,
                uint16_t flags, uint16_t colour);
// The six fields of `from`, not its saved attributes.
void RegionCopy(ScreenRegion& region, const ScreenRegion& from);
void RegionSetColour(ScreenRegion& region, uint16_t colour);
// Releases the saved attributes.
void RegionFree(ScreenRegion& region);
// Recolours the region, keeping the old attributes; only with REGION_HIGHLIGHT.
void RegionHighlight(ScreenRegion& region);
// Puts the kept attributes back; only with REGION_HIGHLIGHT and after a highlight.
void RegionRestore(ScreenRegion& region);
// 1 when the mouse completed (or, with REGION_ON_PRESS, began) a hit on the region: the
// press-and-release tracking that buttons of many screens share. Polls while it tracks.
int RegionClick(ScreenRegion& region);
// 1 when the text cursor lies inside the region.
int RegionHasCursor(const ScreenRegion& region);

inline constexpr int kRegionListSize = 20;

struct RegionList {
    std::array<ScreenRegion, kRegionListSize> slots{};
    int16_t count = 0;
};

void RegionListInit(RegionList& list);
// Copies the region into the next free slot; a full list ignores the call.
void RegionListAdd(RegionList& list, const ScreenRegion& region);
// Slot operations; an index outside 0..count-1 does nothing (255 means "no slot").
void RegionListHighlight(RegionList& list, int i);
void RegionListRestore(RegionList& list, int i);
// The first slot, in order, that RegionClick reports hit, or -1.
int RegionListClick(RegionList& list);
// The first slot holding the text cursor, or -1.
int RegionListCursorHit(const RegionList& list);
void RegionListSetColour(RegionList& list, uint16_t colour);
// Releases the saved attributes of every slot.
void RegionListFree(RegionList& list);

} // namespace ui
