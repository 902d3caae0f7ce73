// Circles and arcs. The outline is the integer midpoint circle: in the octant from 12 o'clock
// towards 1:30, at column offset x the row offset is the largest y with x^2 + y(y - 1) < r^2,
// and the other seven octants are its mirror images. Because that row has a closed form, each
// octant starts right at the first column (or row) on the screen and steps only across the
// screen, so a huge circle costs no more than the screen it crosses.
//
// An arc keeps the outline pixels whose direction from the centre lies in the angle range,
// tested with integer cross products against the two end directions, and always the outline
// pixel nearest to each end point, so that even an arc too short to hold a whole pixel shows its
// ends and the end points of getarccoords touch what was drawn. Angles are degrees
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
        const Int128 m = r2 - Int128{u} * u;
        if (m <= 0) {
            continue;
        }
        int64_t v = (ISqrt(4 * m - 3) + 1) / 2;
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

// The outline pixel nearest to the exact point at an angle, among those offered.
class NearestPixel {
public:
    NearestPixel(int radius, int degrees)
        : target_x_(radius * std::cos(Radians(degrees))),
          target_y_(-radius * std::sin(Radians(degrees))) {}

    void Offer(int64_t px, int64_t py, int64_t dx, int64_t dy) {
        const double ex = static_cast<double>(dx) - target_x_;
        const double ey = static_cast<double>(dy) - target_y_;
        const double distance = ex * ex + ey * ey;
        if (!found_ || distance < best_) {
            found_ = true;
            best_ = distance;
            x_ = px;
            y_ = py;
        }
    }

    // Writes the pixel found, if any (it is on the screen); true when written.
    bool Plot(uint8_t* pixels, uint8_t colour) const {
        return found_ && RasterPixel(pixels, x_, y_, colour);
    }

private:
    double target_x_;
    double target_y_;
    bool found_ = false;
    double best_ = 0;
    int64_t x_ = 0;
    int64_t y_ = 0;
};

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
        NearestPixel at(r, start_angle);
        TraceCircle(x, y, r, [&](int64_t px, int64_t py, int64_t dx, int64_t dy) {
            at.Offer(px, py, dx, dy);
        });
        drawn = at.Plot(pixels, colour);
    } else {
        int64_t sweep = span % 360;
        if (sweep < 0) {
            sweep += 360;
        }
        const bool whole = span >= 360 || sweep == 0;
        const Vec s = Direction(start_angle);
        const Vec e = Direction(end_angle);
        NearestPixel at_start(r, start_angle);
        NearestPixel at_end(r, end_angle);
        TraceCircle(x, y, r, [&](int64_t px, int64_t py, int64_t dx, int64_t dy) {
            const Vec p{dx, -dy};
            bool inside = whole;
            if (!inside) {
                inside = sweep <= 180 ? Cross(s, p) >= 0 && Cross(p, e) >= 0
                                      : !(Cross(e, p) > 0 && Cross(p, s) > 0);
                at_start.Offer(px, py, dx, dy);
                at_end.Offer(px, py, dx, dy);
            }
            if (inside) {
                pixels[py * machine::kVgaWidth + px] = colour;
                drawn = true;
            }
        });
        drawn = at_start.Plot(pixels, colour) || drawn;
        drawn = at_end.Plot(pixels, colour) || drawn;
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
