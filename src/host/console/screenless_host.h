// The smallest host under the machine's DOS services, for the line-mode programs of a session
// (the launcher and the command interpreter): the real file system and the clock, children run
// in the foreground; no screen, keyboard or speaker, since these programs only use the DOS
// services to map drives and paths exactly as the menu does.
#pragma once

#include "host/posix/posix_file_system.h"
#include "machine/host.h"

namespace host::console {

class ScreenlessHost : public machine::Host {
public:
    uint64_t NowNs() override;
    void TakeInput(std::vector<machine::HostEvent>& /*out*/) override {}
    void WaitInput(uint64_t deadline_ns) override;
    void Sleep(uint32_t ms) override;
    void Present(const machine::Frame& /*frame*/) override {}
    void Tone(uint32_t /*hz*/) override {}
    int RunChild(const machine::ChildProcess& child) override;
    [[noreturn]] void Exit(int status) override;
    machine::HostFileSystem& Files() override { return files_; }

private:
    posix::PosixFileSystem files_;
};

} // namespace host::console
