/*
 * Reads the clock from the bound machine's BIOS data and hands idle waits to that machine, so each
 * call needs a live ToolkitScope.
 */
#include "ui/timer.h"

#include "ui/toolkit.h"

namespace ui {

uint32_t ReadTicks() {
    return Tk().machine.PeekDword(machine::kBiosDataSegment, machine::kBdaTickCount);
}

// Wraps after 2^24 ticks, so compare two readings by unsigned subtraction, not by order.
uint32_t ReadFineTicks() {
    return Tk().machine.PeekDword(machine::kBiosDataSegment, machine::kBdaFineTick);
}

void MarkActivity() { Tk().LastActivity = ReadTicks(); }

void IdleUntilTick(uint32_t tick) { Tk().machine.IdleUntilTick(tick); }

void IdleUntilInput() { Tk().machine.IdleUntilInput(); }

} // namespace ui
