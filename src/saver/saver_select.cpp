/*
 * Switches between savers and sends each step to the running one through state.current.
 */
#include "gfx/graphics.h"
#include "saver/savers.h"

namespace saver {

// The number must be 0 to 6, because it indexes DefaultDelay unchecked; callers wrap it with
// kSaverCount.
void SelectSaver(SaverState& state, int n) {
    state.current = static_cast<uint8_t>(n);
    state.stepDelay = DefaultDelay[state.current];
    state.stepCounter = n == kKaleidoscope || n == kGraphicDemo1 ? kFreshStartCounter : 0;
}

bool EndCycle(SaverState& state) {
    gfx::cleardevice();
    // Cleared before the possible switch, since SelectSaver may set kFreshStartCounter instead.
    state.stepCounter = 0;
    // The random number is drawn only in alternate mode, so that mode changes the sequence later
    // figures use.
    if (state.alternate != 0 && state.random.Random(20) == 0) {
        SelectSaver(state, (state.current + 1) % kSaverCount);
        return true;
    }
    return false;
}

void RunSaverStep(SaverState& state) {
    switch (state.current) {
    case kKaleidoscope:
        Kaleidoscope(state);
        break;
    case kGraphicDemo1:
        GraphicDemo1(state);
        break;
    case kGraphicDemo2:
        GraphicDemo2(state);
        break;
    case kGraphicDemo3:
        GraphicDemo3(state);
        break;
    case kGraphicDemo4:
        GraphicDemo4(state);
        break;
    case kGraphicDemo5:
        GraphicDemo5(state);
        break;
    case kGraphicDemo6:
        GraphicDemo6(state);
        break;
    default:
        break;
    }
}

} // namespace saver
