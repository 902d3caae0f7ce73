// The plain text host: a machine with no display and no input that writes what a program shows
// as plain UTF-8 text to a file descriptor. It serves a program whose only job is to print (the
// usage text) when standard output is a file or a pipe, so that no terminal is needed at all.
// Teletype text goes out as it is written, with the carriage returns, backspaces and bells that
// only a terminal understands left out; a program that took the screen has the screen's lines
// down to the cursor written out when it ends, trailing blanks dropped. The clock is virtual, as
// the offscreen host's, the speaker is silent, no child runs, and Exit ends the process with the
// program's status, or 1 with a message on standard error when the text could not be written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/posix/posix_file_system.h"
#include "machine/host.h"

namespace host::offscreen {

// The plain text of teletype output: each code page 437 byte as its glyph in UTF-8, LF as the
// line end, CR, BS and BEL dropped.
std::string PlainTeletypeText(std::string_view cp437);

// The text of a frame down to its cursor: each row above the cursor's with its trailing blanks
// dropped and a line end, then the cursor's row up to the cursor.
std::string PlainScreenText(const machine::Frame& frame);

class PlainTextHost final : public machine::Host {
public:
    explicit PlainTextHost(int fd) : fd_(fd) {}

    uint64_t NowNs() override { return now_ns_; }
    void TakeInput(std::vector<machine::HostEvent>& /*out*/) override {}
    void WaitInput(uint64_t deadline_ns) override;
    void Sleep(uint32_t ms) override { now_ns_ += uint64_t{ms} * 1'000'000; }
    void Present(const machine::Frame& frame) override;
    void WriteText(std::string_view cp437, uint8_t attr) override;
    void Tone(uint32_t /*hz*/) override {}
    int RunChild(const machine::ChildProcess& /*child*/) override { return -1; }
    [[noreturn]] void Exit(int status) override;
    machine::HostFileSystem& Files() override { return files_; }
    machine::HostFacts Facts() override;

private:
    void Send(std::string_view text);

    int fd_ = -1;
    uint64_t now_ns_ = 0;
    bool have_frame_ = false;
    machine::Frame last_frame_{};
    int write_errno_ = 0; // the first failed write's reason
    posix::PosixFileSystem files_;
};

} // namespace host::offscreen
