// Saver 1: one shape (a circle, a filled box or a box outline) moves across the screen and
// bounces off its edges, leaving a trail of copies in changing colours. A run ends when the
// steps taken add up to more than 5000 pixels.
#include <cstdlib>

#include "gfx/graphics.h"
#include "saver/savers.h"

namespace saver {
namespace {

constexpr int16_t kRunLength = 5000;

bool IsCircle(const SaverState& s) { return s.shapeKind == 0 || s.shapeKind == 1; }

// Chooses a new shape, place and movement; false when EndCycle passed on to another saver.
bool StartRun(SaverState& s) {
    if (EndCycle(s)) {
        return false;
    }
    SaverRandom& random = s.random;
    s.posX = Int16(random.Random(s.maxX));
    s.posY = Int16(random.Random(s.maxY));
    do {
        s.stepX = Int16(random.Random(10) - 5);
        s.stepY = Int16(random.Random(10) - 5);
    } while (s.stepX == 0 || s.stepY == 0);
    s.shapeWidth = Int16(random.Random(100) + 10);
    s.shapeHeight = Int16(random.Random(100) + 10);
    s.shapeKind = Int16(random.Random(4));
    if (IsCircle(s)) {
        const int16_t radius = Int16(s.shapeWidth / 2);
        s.shapeWidth = s.shapeHeight = radius;
        s.minX = s.minY = Int16(radius + 1);
    } else {
        s.minX = s.minY = 0;
    }
    return true;
}

// Turns the movement back at the far edge (the shape's right or bottom side reaching it) and
// at the near limit, where it may also take a new speed of 1 to 10.
void Bounce(SaverRandom& random, int16_t pos, int16_t size, int16_t limit, int16_t max,
            int16_t& step) {
    if (pos + size + step >= max) {
        step = Int16(-std::abs(step));
    }
    if (pos + step <= limit) {
        step = Int16(random.Random(5) != 0 ? std::abs(step) : random.Random(10) + 1);
    }
}

} // namespace

void GraphicDemo1(SaverState& s) {
    const int16_t step = s.random.Random(2) != 0 ? s.stepX : s.stepY;
    s.stepCounter = Int16(s.stepCounter + std::abs(step));
    if (s.stepCounter > kRunLength && !StartRun(s)) {
        return;
    }
    Bounce(s.random, s.posX, s.shapeWidth, s.minX, s.maxX, s.stepX);
    Bounce(s.random, s.posY, s.shapeHeight, s.minY, s.maxY, s.stepY);
    s.posX = Int16(s.posX + s.stepX);
    s.posY = Int16(s.posY + s.stepY);
    const int right = Int16(s.posX + s.shapeWidth);
    const int bottom = Int16(s.posY + s.shapeHeight);
    switch (s.shapeKind) {
    case 0:
    case 1:
        gfx::circle(s.posX, s.posY, s.shapeWidth);
        break;
    case 2:
        gfx::setfillstyle(gfx::kSolidFill, s.random.Random(gfx::getmaxcolor()) + 1);
        gfx::bar(s.posX, s.posY, right, bottom);
        gfx::rectangle(s.posX, s.posY, right, bottom);
        break;
    default:
        gfx::rectangle(s.posX, s.posY, right, bottom);
        break;
    }
}

} // namespace saver
