// The pixel-writing primitives the drawing operations are built from. They write straight into
// the framebuffer, clip to the screen and leave telling the machine (MarkDrawn) to the caller,
// which does it once per operation.
#pragma once

#include <cstdint>

#include "gfx/graphics_context.h"
#include "machine/graphics_adapter.h"

namespace gfx {

inline bool OnScreen(int64_t x, int64_t y) { return x >= 0 && x <= kMaxX && y >= 0 && y <= kMaxY; }

// One pixel, if it lies on the screen; true when it was written.
inline bool RasterPixel(uint8_t* pixels, int64_t x, int64_t y, uint8_t colour) {
    if (!OnScreen(x, y)) {
        return false;
    }
    pixels[y * machine::kVgaWidth + x] = colour;
    return true;
}

// The pixels of the Bresenham line from (x1, y1) to (x2, y2), both ends included, that lie on
// the screen: exactly those the line would have drawn on an endless screen. True when any was
// written.
bool RasterLine(uint8_t* pixels, int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t colour);

// The fill pattern of a number 0..9.
const FillPattern& PatternOf(int number);

// Row y from x_first to x_last (on the screen, x_first <= x_last) in a pattern anchored to
// screen coordinates: set bits in `colour`, clear bits in colour index 0.
void FillSpan(uint8_t* pixels, int y, int x_first, int x_last, const FillPattern& pattern,
              uint8_t colour);

} // namespace gfx
