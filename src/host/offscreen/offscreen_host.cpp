#include "host/offscreen/offscreen_host.h"

#include <algorithm>

namespace host::offscreen {

void OffscreenHost::WaitInput(uint64_t deadline_ns) {
    // No input ever comes, so the wait lasts until the deadline, which is now.
    now_ns_ = std::max(now_ns_, deadline_ns);
}

void OffscreenHost::Exit(int status) { throw OffscreenExit{status}; }

machine::HostFacts OffscreenHost::Facts() {
    return {.display = "offscreen", .colours = "16 colours", .keyboard = "none", .mouse = "none"};
}

} // namespace host::offscreen
