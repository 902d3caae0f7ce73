// The saver's main loop: one drawing step per pass, with the key check before it, the wait of
// stepDelay after it (at delay 0, a budget of steps per presented picture), and the mouse check
// at the end. A key that ends the saver ends it before another step is drawn, and the waits end
// on a key or the mouse.
#pragma once

#include <cstdint>
#include <optional>

#include "saver/saver_state.h"

namespace saver {

// Acts on a key read in the main loop: Space starts the next saver (6 wraps to 0) on a black,
// cleared screen; "+" shortens the delay down to 1 ms, "-" lengthens it up to 100 ms; any other
// key ends the saver (for 0, the first half of an extended key, the second half is read and
// dropped).
void TakeKey(SaverState& state, int key);

// Whether the mouse has moved from where it was at start, or a button is down.
bool MouseMoved(const SaverState& state);

enum class LoopEnd : uint8_t { Quit, StepLimit };

// Runs passes until a key or the mouse ends the saver, or `step_limit` steps have run.
LoopEnd MainLoop(SaverState& state, std::optional<uint32_t> step_limit);
// Draws nothing more and waits until a key is pressed (the key is taken) or, when the mouse
// ends the saver, the mouse moves.
void HoldPicture(const SaverState& state);

} // namespace saver
