// How a child program ended, read from the status that RunProcess answers (the exit status,
// 128 + the signal when a signal ended it, as a shell reports it, or -1 when it could not be
// started), and the names of the signals.
#pragma once

#include <cstdint>
#include <string>

namespace host::posix {

enum class ChildEndKind : uint8_t { NotStarted, Exited, Signalled };

struct ChildEnd {
    ChildEndKind kind = ChildEndKind::Exited;
    int number = 0; // the exit status or the signal
};

ChildEnd DecodeChildStatus(int status);

// "SIGSEGV"; empty for a number that names no signal.
std::string SignalName(int signal);

} // namespace host::posix
