#include "host/posix/child_end.h"

#include <signal.h>
#include <string.h>

namespace host::posix {
namespace {

constexpr int kSignalBase = 128;

} // namespace

ChildEnd DecodeChildStatus(int status) {
    if (status < 0) {
        return {ChildEndKind::NotStarted, 0};
    }
    if (status > kSignalBase && status - kSignalBase <= SIGRTMAX) {
        return {ChildEndKind::Signalled, status - kSignalBase};
    }
    return {ChildEndKind::Exited, status};
}

std::string SignalName(int signal) {
    const char* name = sigabbrev_np(signal);
    return name == nullptr ? std::string() : std::string("SIG") + name;
}

} // namespace host::posix
