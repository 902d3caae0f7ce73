// The VGA's blink, counted in vertical retraces as the card counts them: 60 frames a second,
// blinking text a full cycle every 32 frames and the cursor every 16, each half on and half off.
// Times are integer nanoseconds from the window's start, so the phases never drift.
#pragma once

#include <cstdint>

namespace host::window {

struct BlinkPhase {
    bool text_on = true;
    bool cursor_on = true;
    bool operator==(const BlinkPhase&) const = default;
};

inline constexpr int kBlinkFramesPerSecond = 60;
inline constexpr int kTextBlinkFrames = 32;
inline constexpr int kCursorBlinkFrames = 16;

// The frames begun by time `ns` (frame 0 starts at 0).
uint64_t BlinkFrame(uint64_t ns);
// The text and cursor phases at time `ns`.
BlinkPhase BlinkAt(uint64_t ns);
// The first time after `ns` at which either phase changes.
uint64_t NextBlinkChange(uint64_t ns);

} // namespace host::window
