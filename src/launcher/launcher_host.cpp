/*
 * Steady-clock time, plain sleeps, child runs and process exit for the DOS services; WaitInput's
 * deadlines count on the clock NowNs reads.
 */
#include "launcher/launcher_host.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "launcher/ending_signals.h"

namespace launcher {

uint64_t LauncherHost::NowNs() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

void LauncherHost::WaitInput(uint64_t deadline_ns) {
    const uint64_t now = NowNs();
    // The times are unsigned: with deadline 5 and now 7 the subtraction would wrap to centuries.
    if (deadline_ns > now) {
        std::this_thread::sleep_for(std::chrono::nanoseconds(deadline_ns - now));
    }
}

void LauncherHost::Sleep(uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int LauncherHost::RunChild(const machine::ChildProcess& child) {
    return RunInForeground(child);
}

// Runs atexit handlers and static destructors, but no destructors of locals still on the stack.
void LauncherHost::Exit(int status) { std::exit(status); }

} // namespace launcher
