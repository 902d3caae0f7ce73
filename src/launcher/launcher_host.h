// The smallest host under the machine's DOS services for the launcher and the command
// interpreter: the real file system and the clock; no screen, keyboard or speaker, since these
// programs only use the DOS services to map drives and paths exactly as the menu does.
#pragma once

#include "host/posix/posix_file_system.h"
#include "machine/host.h"

namespace launcher {

class LauncherHost : public machine::Host {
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
    host::posix::PosixFileSystem files_;
};

} // namespace launcher
