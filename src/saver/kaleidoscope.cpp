// Saver 0: eight lines in two sets of four, symmetric about the centre, whose far ends move out
// a little further each step. A pattern lasts patternLength steps in one colour; patterns pile
// up and the screen is cleared only now and then, sometimes on a new background colour.
#include "gfx/graphics.h"
#include "saver/savers.h"

namespace saver {
namespace {

// The background value 16 is one the library ignores, so 0 to 15 become the background, 16
// keeps it and 17 to 99 give black.
constexpr int kKeepBackground = 16;

// Chooses the next pattern; false when EndCycle passed on to another saver.
bool StartPattern(SaverState& s) {
    SaverRandom& random = s.random;
    if (random.Random(15) == 0) {
        const int v = random.Random(100);
        gfx::setbkcolor(v <= kKeepBackground ? v : 0);
        if (EndCycle(s)) {
            gfx::setbkcolor(0);
            return false;
        }
    }
    s.patternLength = Int16(random.Random(10) != 0 ? 20 : random.Random(40) + 10);
    s.stepCounter = 0;
    s.patternMode = Int16(random.Random(4));
    s.stepX = Int16(random.Random(30) - 15);
    s.stepY = Int16(random.Random(30) - 15);
    s.offsetX = Int16(random.Random(s.centreX));
    s.offsetY = Int16(random.Random(s.centreY));
    s.originX = Int16(random.Random(s.centreX));
    s.originY = Int16(random.Random(s.centreY));
    gfx::setcolor(random.Random(gfx::getmaxcolor()) + 1);
    return true;
}

} // namespace

void Kaleidoscope(SaverState& s) {
    const int16_t k = s.stepCounter;
    s.stepCounter = Int16(s.stepCounter + 1);
    if (k > s.patternLength && !StartPattern(s)) {
        return;
    }
    const int16_t j = s.stepCounter;
    const int16_t cx = s.centreX;
    const int16_t cy = s.centreY;
    // The far ends; the second set swaps the roles of the two steps, not of the offsets.
    const int16_t xa = Int16(s.offsetX + s.stepX * j);
    const int16_t ya = Int16(s.offsetY + s.stepY * j);
    const int16_t xb = Int16(s.offsetX + s.stepY * j);
    const int16_t yb = Int16(s.offsetY + s.stepX * j);
    if (s.patternMode != 1) {
        gfx::line(Int16(cx + s.originX), cy, Int16(cx + xa), Int16(cy + ya));
        gfx::line(Int16(cx + s.originX), cy, Int16(cx + xa), Int16(cy - ya));
        gfx::line(Int16(cx - s.originX), cy, Int16(cx - xa), Int16(cy + ya));
        gfx::line(Int16(cx - s.originX), cy, Int16(cx - xa), Int16(cy - ya));
    }
    if (s.patternMode != 2) {
        gfx::line(cx, Int16(cy + s.originY), Int16(cx + xb), Int16(cy + yb));
        gfx::line(cx, Int16(cy + s.originY), Int16(cx - xb), Int16(cy + yb));
        gfx::line(cx, Int16(cy - s.originY), Int16(cx - xb), Int16(cy - yb));
        gfx::line(cx, Int16(cy - s.originY), Int16(cx + xb), Int16(cy - yb));
    }
}

} // namespace saver
