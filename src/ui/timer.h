// The BIOS tick counter (about 18.2 ticks a second) and the time of the last user activity.
#pragma once

#include <cstdint>

namespace ui {

// The tick count at 0040:006C.
uint32_t ReadTicks();
// The 32-bit word at 0040:006B: (ticks * 256 + the byte below them) modulo 2^32, so that
// differences are in 1/256 tick.
uint32_t ReadFineTicks();
// LastActivity = ReadTicks.
void MarkActivity();
// Said in a pass of a loop that waits for input: the loop has nothing timed before ReadTicks
// reaches `tick`, or nothing timed at all, so an idle machine may sleep until then (see
// machine::Machine::IdleUntilTick).
void IdleUntilTick(uint32_t tick);
void IdleUntilInput();

} // namespace ui
