// Savers 2 to 6: random lines, dots, circles, pie slices and filled polygons, each in a colour
// of its own. The main loop has already set a random drawing colour before each step.
#include <array>
#include <cstddef>

#include "gfx/graphics.h"
#include "saver/savers.h"

namespace saver {
namespace {

// Figures of a cycle: the counter's value before it is increased is compared, so a threshold
// T ends the cycle after T + 2 figures.
constexpr int16_t kLinesPerCycle = 500;
constexpr int16_t kCirclesPerCycle = 1000;
constexpr int16_t kSlicesPerCycle = 1000;
constexpr int16_t kPolygonsPerCycle = 100;
constexpr int kDarkDots = 10;
constexpr std::size_t kPolygonVertices = 6;

int RandomColour(SaverRandom& random) { return random.Random(gfx::getmaxcolor()) + 1; }

// Counts one figure; the cycle ends on the step that finds the counter above `threshold`.
void CountFigure(SaverState& s, int16_t threshold) {
    const int16_t k = s.stepCounter;
    s.stepCounter = Int16(s.stepCounter + 1);
    if (k > threshold) {
        EndCycle(s);
    }
}

} // namespace

void GraphicDemo2(SaverState& s) {
    gfx::setcolor(RandomColour(s.random));
    // The four coordinates are drawn in this order.
    const int x1 = s.random.Random(s.maxX);
    const int y1 = s.random.Random(s.maxY);
    const int x2 = s.random.Random(s.maxX);
    const int y2 = s.random.Random(s.maxY);
    gfx::line(x1, y1, x2, y2);
    CountFigure(s, kLinesPerCycle);
}

void GraphicDemo3(SaverState& s) {
    int x = s.random.Random(s.maxX);
    int y = s.random.Random(s.maxY);
    gfx::putpixel(x, y, RandomColour(s.random));
    for (int i = 0; i < kDarkDots; ++i) {
        x = s.random.Random(s.maxX);
        y = s.random.Random(s.maxY);
        gfx::putpixel(x, y, 0);
    }
}

void GraphicDemo4(SaverState& s) {
    const int x = s.random.Random(s.maxX);
    const int y = s.random.Random(s.maxY);
    const int radius = s.random.Random(s.maxY / 10);
    gfx::circle(x, y, radius);
    CountFigure(s, kCirclesPerCycle);
}

SliceAngles PickSliceAngles(SaverRandom& random) {
    SliceAngles angles;
    angles.end = random.Random(358) + 1;
    angles.start = random.Random(angles.end);
    return angles;
}

void GraphicDemo5(SaverState& s) {
    const SliceAngles angles = PickSliceAngles(s.random);
    const int x = s.random.Random(s.maxX);
    const int y = s.random.Random(s.maxY);
    gfx::arc(x, y, angles.start, angles.end, s.maxY / 10);
    gfx::ArcCoords ends;
    gfx::getarccoords(&ends);
    gfx::line(ends.x, ends.y, ends.xstart, ends.ystart);
    gfx::line(ends.x, ends.y, ends.xend, ends.yend);
    CountFigure(s, kSlicesPerCycle);
}

void GraphicDemo6(SaverState& s) {
    const int colour = RandomColour(s.random);
    gfx::setfillstyle(s.random.Random(10), colour);
    gfx::setcolor(colour);
    std::array<int, 2 * kPolygonVertices> points{};
    for (std::size_t i = 0; i + 1 < kPolygonVertices; ++i) {
        points[2 * i] = s.random.Random(s.maxX);
        points[2 * i + 1] = s.random.Random(s.maxY);
    }
    // The sixth vertex takes the first vertex's x and the second vertex's y.
    points[10] = points[0];
    points[11] = points[3];
    gfx::fillpoly(static_cast<int>(kPolygonVertices), points.data());
    CountFigure(s, kPolygonsPerCycle);
}

} // namespace saver
