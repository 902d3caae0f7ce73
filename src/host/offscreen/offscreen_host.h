// The offscreen host: a machine with no display and no input, on a virtual clock that every
// wait moves forward at once. A program's delays and tick waits therefore take no real time,
// so a program can be run for many steps and its framebuffer read afterwards (the saver's
// snapshot option, picture tests, benchmarks). Frames and text are dropped, the speaker is
// silent, no child runs, and Exit unwinds the program's stack with OffscreenExit.
#pragma once

#include <cstdint>
#include <vector>

#include "host/posix/posix_file_system.h"
#include "machine/host.h"

namespace host::offscreen {

// Thrown by OffscreenHost::Exit: the program ended with `status`.
struct OffscreenExit {
    int status = 0;
};

class OffscreenHost final : public machine::Host {
public:
    uint64_t NowNs() override { return now_ns_; }
    void TakeInput(std::vector<machine::HostEvent>& /*out*/) override {}
    void WaitInput(uint64_t deadline_ns) override;
    void Sleep(uint32_t ms) override { now_ns_ += uint64_t{ms} * 1'000'000; }
    void Present(const machine::Frame& /*frame*/) override {}
    void Tone(uint32_t /*hz*/) override {}
    int RunChild(const machine::ChildProcess& /*child*/) override { return -1; }
    [[noreturn]] void Exit(int status) override;
    machine::HostFileSystem& Files() override { return files_; }
    machine::HostFacts Facts() override;

private:
    uint64_t now_ns_ = 0;
    posix::PosixFileSystem files_;
};

} // namespace host::offscreen
