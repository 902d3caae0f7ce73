// The seven savers and the switching between them. Each step draws one piece of its picture
// with the graphics library and moves the saver's progress on; pictures build up until a
// saver's cycle ends, when EndCycle clears the screen and, in alternate mode, may hand over to
// the next saver. All of the state's arithmetic is signed 16-bit, wrap-around included.
#pragma once

#include "saver/saver_state.h"

namespace saver {

// Makes saver `n` the running one, at its default delay, with its counter at its start.
void SelectSaver(SaverState& state, int n);

// The end of a saver's cycle: clears the screen and the counter; in alternate mode, with a
// chance of 1 in 20, selects the next saver (6 wraps to 0) and answers true.
bool EndCycle(SaverState& state);

// One step of the running saver.
void RunSaverStep(SaverState& state);

// Symmetric sets of lines growing from the centre, one colour per pattern.
void Kaleidoscope(SaverState& state);
// A circle or box bouncing off the edges, leaving a trail.
void GraphicDemo1(SaverState& state);
// Random lines.
void GraphicDemo2(SaverState& state);
// Coloured dots that come and go; no cycle end.
void GraphicDemo3(SaverState& state);
// Random circles.
void GraphicDemo4(SaverState& state);
// Random pie slices: an arc and the radii to its ends.
void GraphicDemo5(SaverState& state);
// Random filled polygons.
void GraphicDemo6(SaverState& state);

// GraphicDemo5's angles in degrees: an end of 1 to 358 and a start below it, so a slice is
// never a full circle.
struct SliceAngles {
    int start = 0;
    int end = 0;
};
SliceAngles PickSliceAngles(SaverRandom& random);

} // namespace saver
