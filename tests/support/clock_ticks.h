// BIOS ticks on the headless host's virtual clock. The machine's own count (0040:006C) moves
// only when its program runs, and the host gives the program a turn at the end of every
// Advance, so a test that asks whether a program woke on its tick looks at when the program
// showed what it did (the host's time of the frame), in ticks.
#pragma once

#include <cstdint>

#include "host/headless/harness.h"

namespace test_support {

// The tick count at `ns` on the clock (the machine starts with the clock at 0; a tick is 65536
// counts of the PIT's 1193182 Hz).
inline uint32_t TickAt(uint64_t ns) {
    __extension__ using U128 = unsigned __int128;
    return static_cast<uint32_t>(U128{ns} * 1193182 / (U128{65536} * 1'000'000'000));
}

// The tick in which the last text frame was shown.
inline uint32_t LastFrameTick(host::headless::Harness& harness) {
    return TickAt(harness.Host().LastFrameNs());
}

} // namespace test_support
