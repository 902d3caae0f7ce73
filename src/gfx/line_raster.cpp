// Clipped Bresenham lines. The line steps one pixel at a time along its major axis (the one with
// the larger extent); at step i the minor axis has moved round(i * minor / major) pixels, halves
// rounded up. Clipping does not move the end points: it finds, in exact 128-bit arithmetic, the
// first and last step that land on the screen and starts the error term where the full line
// would have it there, so a line from far outside puts the same pixels on the screen as the
// endless line would, and its cost depends only on the visible part.
#include <algorithm>
#include <cassert>

#include "gfx/raster.h"
#include "gfx/wide_math.h"

namespace gfx {
namespace {

// One axis of the line: where it starts, which way it goes, how far, and its largest screen
// coordinate.
struct Axis {
    int64_t start = 0;
    int64_t sign = 1;
    int64_t extent = 0; // |end - start|
    int64_t limit = 0;  // kMaxX or kMaxY
};

Axis MakeAxis(int64_t from, int64_t to, int64_t limit) {
    return {from, to >= from ? 1 : -1, to >= from ? to - from : from - to, limit};
}

// The range of offsets k (coordinate = start + sign * k) that keeps the axis on the screen.
void OffsetRange(const Axis& axis, int64_t& lo, int64_t& hi) {
    if (axis.sign > 0) {
        lo = -axis.start;
        hi = axis.limit - axis.start;
    } else {
        lo = axis.start - axis.limit;
        hi = axis.start;
    }
}

} // namespace

bool RasterLine(uint8_t* pixels, int64_t x1, int64_t y1, int64_t x2, int64_t y2, uint8_t colour) {
    const Axis ax = MakeAxis(x1, x2, kMaxX);
    const Axis ay = MakeAxis(y1, y2, kMaxY);
    const bool x_major = ax.extent >= ay.extent;
    const Axis& major = x_major ? ax : ay;
    const Axis& minor = x_major ? ay : ax;
    const int64_t n = major.extent;
    if (n == 0) {
        return RasterPixel(pixels, x1, y1, colour);
    }
    const Int128 two_n = Int128{2} * n;
    const int64_t d = minor.extent;

    // Steps whose major coordinate is on the screen.
    int64_t lo = 0;
    int64_t hi = 0;
    OffsetRange(major, lo, hi);
    Int128 first = std::max<int64_t>(0, lo);
    Int128 last = std::min<int64_t>(n, hi);

    // Steps whose minor offset q(i) = floor((2 i d + n) / 2n) lies in [qlo, qhi].
    int64_t qlo = 0;
    int64_t qhi = 0;
    OffsetRange(minor, qlo, qhi);
    if (d == 0) {
        if (qlo > 0 || qhi < 0) {
            return false;
        }
    } else {
        // q(i) >= k  <=>  i >= (2k - 1) n / 2d;   q(i) <= k  <=>  i < (2k + 1) n / 2d.
        const Int128 two_d = Int128{2} * d;
        first = std::max(first, CeilDiv((Int128{2} * qlo - 1) * n, two_d));
        last = std::min(last, CeilDiv((Int128{2} * qhi + 1) * n, two_d) - 1);
    }
    if (first > last) {
        return false;
    }

    // Walk the visible steps with the error term of the full line.
    const Int128 num = Int128{2} * first * d + n;
    auto q = static_cast<int64_t>(num / two_n);
    auto rest = static_cast<int64_t>(num % two_n);
    const auto step_rest = 2 * d;
    const auto wrap = static_cast<int64_t>(two_n);
    const auto i0 = static_cast<int64_t>(first);
    const auto i1 = static_cast<int64_t>(last);
    int64_t a = major.start + major.sign * i0;
    int64_t b = minor.start + minor.sign * q;
    const int64_t width = machine::kVgaWidth;
    // Both coordinates stay on the screen for every visible step: write through a pointer.
    const int64_t major_step = x_major ? major.sign : major.sign * width;
    const int64_t minor_step = x_major ? minor.sign * width : minor.sign;
    uint8_t* p = x_major ? pixels + b * width + a : pixels + a * width + b;
    // Both coordinates move one way only, so the first and last visible step bound the walk.
    assert(x_major ? OnScreen(a, b) : OnScreen(b, a));
    assert([&] {
        const int64_t a_last = major.start + major.sign * i1;
        const auto q_last = static_cast<int64_t>((Int128{2} * last * d + n) / two_n);
        const int64_t b_last = minor.start + minor.sign * q_last;
        return x_major ? OnScreen(a_last, b_last) : OnScreen(b_last, a_last);
    }());
    for (int64_t i = i0;; ++i) {
        *p = colour;
        if (i == i1) {
            break;
        }
        p += major_step;
        rest += step_rest;
        if (rest >= wrap) {
            rest -= wrap;
            p += minor_step;
        }
    }
    return true;
}

} // namespace gfx
