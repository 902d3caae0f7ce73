// Circles and arcs. The outline is the integer midpoint circle: in the octant from 12 o'clock
// towards 1:30, at column offset x the row offset is the largest y with x^2 + y(y - 1) < r^2,
// and the other seven octants are its mirror images. Because that row has a closed form, each
// octant starts right at the first column (or row) on the screen and steps only across the
// screen, so a huge circle costs no more than the screen it crosses.
//
// An arc keeps the outline pixels whose direction from the centre lies in the angle range,
// tested with integer cross products against the two end directions, and always the outline
// pixel nearest to each end point, so that even an arc too short to hold a whole pixel shows its
// ends and the end points of getarccoords touch what was drawn. That pixel is looked for next
// to the exact end point, on the screen or not: an end off the screen draws nothing, never some
// other pixel of the circle that happens to be on the screen. Angles are degrees
// counter-clockwise from 3 o'clock; an end angle below the start angle wraps through 0 (the
// range is the counter-clockwise sweep from start to end), a sweep of 360 or more is the whole
// circle, and equal angles give the single outline pixel at that angle.
#include <algorithm>
#include <cmath>
#include <limits>

#include "gfx/graphics.h"
#include "gfx/graphics_context.h"
#include "gfx/raster.h"
#include "gfx/wide_math.h"

namespace gfx {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Scale of the end directions of the angle test.
constexpr double kDirectionScale = 1 << 24;

// The row offset of the outline at column offset u in the octant from 12 o'clock: the largest
// v with u^2 + v(v - 1) < r^2, or -1 when there is none (u >= r).
int64_t OutlineRow(int64_t r, int64_t u) {
    const Int128 m = Int128{r} * r - Int128{u} * u;
    if (m <= 0) {
        return -1;
    }
    return (ISqrt(4 * m - 3) + 1) / 2;
}

// Whether the offset (dx, dy) from the centre is an outline pixel of the circle of radius
// r > 0: in its octant the smaller offset is the column and the larger one its row.
bool OnOutline(int64_t r, int64_t dx, int64_t dy) {
    const int64_t a = dx < 0 ? -dx : dx;
    const int64_t b = dy < 0 ? -dy : dy;
    return OutlineRow(r, std::min(a, b)) == std::max(a, b);
}

// Calls plot(x, y, dx, dy) for every outline pixel of the circle of radius r > 0 around
// (cx, cy) that lies on the screen, (dx, dy) being its offset from the centre (dy downwards).
// Pixels where two octants meet may come twice.
template <typename Plot> void TraceCircle(int64_t cx, int64_t cy, int64_t r, Plot&& plot) {
    if (cx + r < 0 || cx - r > kMaxX || cy + r < 0 || cy - r > kMaxY) {
        return;
    }
    // Every outline pixel is at a squared distance of at least r^2 - r: when the farthest
    // screen corner is nearer, the screen lies inside the circle.
    const Int128 r2 = Int128{r} * r;
    const int64_t far_x = std::max(cx, kMaxX - cx);
    const int64_t far_y = std::max(cy, kMaxY - cy);
    if (Int128{far_x} * far_x + Int128{far_y} * far_y < r2 - r) {
        return;
    }
    for (int octant = 0; octant < 8; ++octant) {
        const bool swap = (octant & 4) != 0; // the stepped offset is vertical
        const int64_t sx = (octant & 1) != 0 ? -1 : 1;
        const int64_t sy = (octant & 2) != 0 ? -1 : 1;
        // The stepped offset u moves one screen coordinate: keep that one on the screen.
        const int64_t centre = swap ? cy : cx;
        const int64_t sign = swap ? sy : sx;
        const int64_t limit = swap ? kMaxY : kMaxX;
        int64_t lo = sign > 0 ? -centre : centre - limit;
        int64_t hi = sign > 0 ? limit - centre : centre;
        lo = std::max<int64_t>(lo, 0);
        hi = std::min<int64_t>(hi, r);
        if (lo > hi) {
            continue;
        }
        int64_t u = lo;
        int64_t v = OutlineRow(r, u);
        if (v < 0) {
            continue;
        }
        // The midpoint decision for the step to u + 1: keep v while it is negative.
        auto decision = static_cast<int64_t>(Int128{u + 1} * (u + 1) + Int128{v} * (v - 1) - r2);
        for (; u <= hi && u <= v; ++u) {
            const int64_t dx = swap ? sx * v : sx * u;
            const int64_t dy = swap ? sy * u : sy * v;
            if (OnScreen(cx + dx, cy + dy)) {
                plot(cx + dx, cy + dy, dx, dy);
            }
            if (decision < 0) {
                decision += 2 * u + 3;
            } else {
                decision += 2 * (u - v) + 5;
                --v;
            }
        }
    }
}

// A direction (x, y) with y upwards, or an offset from the centre.
struct Vec {
    int64_t x = 0;
    int64_t y = 0;
};

int64_t Cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }

double Radians(int degrees) { return static_cast<double>(degrees % 360) * kPi / 180.0; }

Vec Direction(int degrees) {
    const double a = Radians(degrees);
    return {std::llround(std::cos(a) * kDirectionScale),
            std::llround(std::sin(a) * kDirectionScale)};
}

int ClampToInt(int64_t v) {
    return static_cast<int>(
        Clamp64(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The point at an angle on the circle, rounded to the pixel grid.
void PointAt(int x, int y, int radius, int degrees, int& px, int& py) {
    const double a = Radians(degrees);
    px = ClampToInt(x + std::llround(radius * std::cos(a)));
    py = ClampToInt(y - std::llround(radius * std::sin(a)));
}

// An offset from the centre, dy downwards.
struct Offset {
    int64_t dx = 0;
    int64_t dy = 0;
};

// The outline pixel nearest to the exact point at an angle on the circle of radius r > 0, as
// an offset from the centre. Every point of the exact circle has an outline pixel closer than
// 0.8, so that pixel is a neighbour of the rounded point, or the rounded point itself.
Offset NearestOutlinePixel(int64_t r, int degrees) {
    const double a = Radians(degrees);
    const double target_x = static_cast<double>(r) * std::cos(a);
    const double target_y = -static_cast<double>(r) * std::sin(a);
    const int64_t round_x = std::llround(target_x);
    const int64_t round_y = std::llround(target_y);
    Offset best{round_x, round_y};
    double best_distance = std::numeric_limits<double>::infinity();
    for (int64_t dy = round_y - 1; dy <= round_y + 1; ++dy) {
        for (int64_t dx = round_x - 1; dx <= round_x + 1; ++dx) {
            if (!OnOutline(r, dx, dy)) {
                continue;
            }
            const double ex = static_cast<double>(dx) - target_x;
            const double ey = static_cast<double>(dy) - target_y;
            const double distance = ex * ex + ey * ey;
            if (distance < best_distance) {
                best_distance = distance;
                best = {dx, dy};
            }
        }
    }
    return best;
}

// Writes the outline pixel nearest to the point at an angle, if it is on the screen.
bool PlotNearest(uint8_t* pixels, int x, int y, int r, int degrees, uint8_t colour) {
    const Offset at = NearestOutlinePixel(r, degrees);
    return RasterPixel(pixels, x + at.dx, y + at.dy, colour);
}

} // namespace

void circle(int x, int y, int radius) {
    GraphicsContext* context = DrawingContext();
    if (context == nullptr || radius < 0) {
        return;
    }
    uint8_t* pixels = Framebuffer();
    const uint8_t colour = context->colour;
    bool drawn = false;
    if (radius == 0) {
        drawn = RasterPixel(pixels, x, y, colour);
    } else {
        TraceCircle(x, y, radius, [&](int64_t px, int64_t py, int64_t, int64_t) {
            pixels[py * machine::kVgaWidth + px] = colour;
            drawn = true;
        });
    }
    if (drawn) {
        MarkDrawn();
    }
}

void arc(int x, int y, int start_angle, int end_angle, int radius) {
    GraphicsContext* context = DrawingContext();
    if (context == nullptr) {
        return;
    }
    const int r = radius < 0 ? 0 : radius;
    ArcCoords& coords = context->last_arc;
    coords.x = x;
    coords.y = y;
    PointAt(x, y, r, start_angle, coords.xstart, coords.ystart);
    PointAt(x, y, r, end_angle, coords.xend, coords.yend);
    if (radius < 0) {
        return;
    }
    uint8_t* pixels = Framebuffer();
    const uint8_t colour = context->colour;
    const int64_t span = int64_t{end_angle} - start_angle;
    bool drawn = false;
    if (r == 0) {
        drawn = RasterPixel(pixels, x, y, colour);
    } else if (span == 0) {
        drawn = PlotNearest(pixels, x, y, r, start_angle, colour);
    } else {
        int64_t sweep = span % 360;
        if (sweep < 0) {
            sweep += 360;
        }
        const bool whole = span >= 360 || sweep == 0;
        const Vec s = Direction(start_angle);
        const Vec e = Direction(end_angle);
        TraceCircle(x, y, r, [&](int64_t px, int64_t py, int64_t dx, int64_t dy) {
            const Vec p{dx, -dy};
            const bool inside = whole || (sweep <= 180 ? Cross(s, p) >= 0 && Cross(p, e) >= 0
                                                       : !(Cross(e, p) > 0 && Cross(p, s) > 0));
            if (inside) {
                pixels[py * machine::kVgaWidth + px] = colour;
                drawn = true;
            }
        });
        if (!whole) {
            drawn = PlotNearest(pixels, x, y, r, start_angle, colour) || drawn;
            drawn = PlotNearest(pixels, x, y, r, end_angle, colour) || drawn;
        }
    }
    if (drawn) {
        MarkDrawn();
    }
}

void getarccoords(ArcCoords* coords) {
    if (coords != nullptr) {
        *coords = Context().last_arc;
    }
}

} // namespace gfx
