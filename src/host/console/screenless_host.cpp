/*
 * Time and waiting come from the standard library's steady clock and thread sleeps; children and
 * exit go to the process itself.
 */
#include "host/console/screenless_host.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "host/posix/ending_signals.h"

namespace host::console {

uint64_t ScreenlessHost::NowNs() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

// Nothing cuts the wait short, so it lasts until the deadline. A deadline already past returns at
// once, and the test keeps the unsigned difference from wrapping.
void ScreenlessHost::WaitInput(uint64_t deadline_ns) {
    const uint64_t now = NowNs();
    if (deadline_ns > now) {
        std::this_thread::sleep_for(std::chrono::nanoseconds(deadline_ns - now));
    }
}

void ScreenlessHost::Sleep(uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int ScreenlessHost::RunChild(const machine::ChildProcess& child) {
    return posix::RunInForeground(child);
}

void ScreenlessHost::Exit(int status) { std::exit(status); }

} // namespace host::console
