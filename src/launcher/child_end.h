// How a child program ended, read from the status that host::posix::RunProcess answers (the
// exit status, 128 + the signal when a signal ended it, as a shell reports it, or -1 when it
// could not be started), and what the interpreter says about it.
#pragma once

#include <cstdint>
#include <string>

namespace launcher {

enum class ChildEndKind : uint8_t { NotStarted, Exited, Signalled };

struct ChildEnd {
    ChildEndKind kind = ChildEndKind::Exited;
    int number = 0; // the exit status or the signal
};

ChildEnd DecodeChildStatus(int status);

// "SIGSEGV"; empty for a number that names no signal.
std::string SignalName(int signal);

// What follows a command run by the host shell: the shell could not run it (its own message
// came first), a signal stopped it, or "" (success, or a status DOS said nothing about).
std::string CommandEndMessage(int status);

} // namespace launcher
