// Fill styles and filled boxes. The ten patterns are 8x8 bit masks anchored to the screen
// (pixel (x, y) uses bit x % 8 of row y % 8), so neighbouring fills join without seams. A set
// bit takes the fill colour, a clear bit colour index 0, the background: pattern 0 clears.
#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>

#include "gfx/graphics.h"
#include "gfx/graphics_context.h"
#include "gfx/raster.h"

namespace gfx {
namespace {

constexpr std::array<FillPattern, kPatternCount> kPatterns = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, // empty
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, // solid
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00}, // horizontal lines
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, // light slashes
    {0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1, 0x83}, // thick slashes
    {0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83, 0xC1}, // thick backslashes
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, // light backslashes
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88}, // hatch
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}, // cross-hatch
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33}, // interleaving lines
}};

} // namespace

const FillPattern& PatternOf(int number) {
    return kPatterns[static_cast<size_t>(std::clamp(number, 0, kPatternCount - 1))];
}

void FillSpan(uint8_t* pixels, int y, int x_first, int x_last, const FillPattern& pattern,
              uint8_t colour) {
    assert(y >= 0 && y <= kMaxY && x_first >= 0 && x_first <= x_last && x_last <= kMaxX);
    uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * machine::kVgaWidth;
    const uint8_t bits = pattern[static_cast<size_t>(y & 7)];
    const size_t count = static_cast<size_t>(x_last) - static_cast<size_t>(x_first) + 1;
    if (bits == 0xFF || bits == 0x00) {
        std::memset(row + x_first, bits == 0xFF ? colour : 0, count);
        return;
    }
    // The pattern row twice over, so that the eight pixels from any column's phase on are
    // consecutive: the span is then written eight pixels at a time.
    std::array<uint8_t, 16> ink{};
    for (size_t bit = 0; bit < 8; ++bit) {
        ink[bit] = ink[bit + 8] = (bits & (0x80u >> bit)) != 0 ? colour : uint8_t{0};
    }
    const uint8_t* phase = ink.data() + (x_first & 7);
    uint8_t* out = row + x_first;
    size_t left = count;
    for (; left >= 8; left -= 8, out += 8) {
        std::memcpy(out, phase, 8);
    }
    std::memcpy(out, phase, left);
}

// A number outside 0..9 is refused: graphresult reports kGrError and the style stays.
void setfillstyle(int pattern, int colour) {
    GraphicsContext& context = Context();
    if (pattern < 0 || pattern >= kPatternCount) {
        context.error = kGrError;
        return;
    }
    context.fill_pattern = pattern;
    context.fill_colour = ColourIndex(colour);
}

void bar(int left, int top, int right, int bottom) {
    GraphicsContext* context = DrawingContext();
    if (context == nullptr) {
        return;
    }
    const int64_t x0 = std::max<int64_t>(std::min(left, right), 0);
    const int64_t x1 = std::min<int64_t>(std::max(left, right), kMaxX);
    const int64_t y0 = std::max<int64_t>(std::min(top, bottom), 0);
    const int64_t y1 = std::min<int64_t>(std::max(top, bottom), kMaxY);
    if (x0 > x1 || y0 > y1) {
        return;
    }
    uint8_t* pixels = Framebuffer();
    const FillPattern& pattern = PatternOf(context->fill_pattern);
    for (auto y = static_cast<int>(y0); y <= y1; ++y) {
        FillSpan(pixels, y, static_cast<int>(x0), static_cast<int>(x1), pattern,
                 context->fill_colour);
    }
    MarkDrawn();
}

} // namespace gfx
