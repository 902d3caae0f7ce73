#include "host/window/block_glyphs.h"

namespace host::window {
namespace {

constexpr char32_t kFirstBlock = U'\u2580';
constexpr char32_t kLastBlock = U'\u259F';

// The edge `eighths`/8 of the way along `size` pixels. Every element cut at the same fraction
// uses this one rounding, so complementary pieces (▀ and ▄, ▌ and ▐) tile the cell exactly.
int Cut(int size, int eighths) { return (size * eighths + 4) / 8; }

// The quadrants by bit: 1 upper left, 2 upper right, 4 lower left, 8 lower right.
constexpr int kUpperLeft = 1;
constexpr int kUpperRight = 2;
constexpr int kLowerLeft = 4;
constexpr int kLowerRight = 8;

int Quadrants(char32_t ch) {
    switch (ch) {
    case U'\u2596':
        return kLowerLeft;
    case U'\u2597':
        return kLowerRight;
    case U'\u2598':
        return kUpperLeft;
    case U'\u2599':
        return kUpperLeft | kLowerLeft | kLowerRight;
    case U'\u259A':
        return kUpperLeft | kLowerRight;
    case U'\u259B':
        return kUpperLeft | kUpperRight | kLowerLeft;
    case U'\u259C':
        return kUpperLeft | kUpperRight | kLowerRight;
    case U'\u259D':
        return kUpperRight;
    case U'\u259E':
        return kUpperRight | kLowerLeft;
    case U'\u259F':
        return kUpperRight | kLowerLeft | kLowerRight;
    default:
        return 0;
    }
}

// The shades as the VGA's code page 437 font draws them, on a 4x2 grain of font pixels:
// light every fourth pixel, staggered by rows; medium a checkerboard; dark the light one's
// inverse.
bool Shade(char32_t ch, int fx, int fy) {
    const bool light = (fy % 2 == 0) ? (fx % 4 == 2) : (fx % 4 == 0);
    switch (ch) {
    case U'\u2591':
        return light;
    case U'\u2592':
        return (fx + fy) % 2 == 0;
    default:
        return !light;
    }
}

} // namespace

bool IsBlockElement(char32_t ch) { return ch >= kFirstBlock && ch <= kLastBlock; }

bool BlockPixel(char32_t ch, int x, int y, int width, int height, int scale) {
    if (ch == U'\u2580') { // upper half
        return y < Cut(height, 4);
    }
    if (ch >= U'\u2581' && ch <= U'\u2588') { // lower eighths, up to the full block
        return y >= Cut(height, 8 - static_cast<int>(ch - U'\u2580'));
    }
    if (ch >= U'\u2589' && ch <= U'\u258F') { // left seven eighths down to one eighth
        return x < Cut(width, static_cast<int>(U'\u2590' - ch));
    }
    if (ch == U'\u2590') { // right half
        return x >= Cut(width, 4);
    }
    if (ch >= U'\u2591' && ch <= U'\u2593') {
        const int grain = scale < 1 ? 1 : scale;
        return Shade(ch, x / grain, y / grain);
    }
    if (ch == U'\u2594') { // upper eighth
        return y < Cut(height, 1);
    }
    if (ch == U'\u2595') { // right eighth
        return x >= Cut(width, 7);
    }
    const int quadrants = Quadrants(ch);
    const bool right = x >= Cut(width, 4);
    const bool lower = y >= Cut(height, 4);
    const int bit = lower ? (right ? kLowerRight : kLowerLeft) : (right ? kUpperRight : kUpperLeft);
    return (quadrants & bit) != 0;
}

} // namespace host::window
