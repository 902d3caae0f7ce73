#include "launcher/command_end.h"

#include "host/posix/child_end.h"
#include "launcher/messages.h"

namespace launcher {
namespace {

// The shell's statuses for a command it found but could not execute, and one it did not find.
constexpr int kCannotExecute = 126;
constexpr int kNotFound = 127;

} // namespace

std::string CommandEndMessage(int status) {
    const host::posix::ChildEnd end = host::posix::DecodeChildStatus(status);
    switch (end.kind) {
    case host::posix::ChildEndKind::NotStarted:
        return kCouldNotRun;
    case host::posix::ChildEndKind::Signalled: {
        const std::string name = host::posix::SignalName(end.number);
        return "The command was stopped (signal " + std::to_string(end.number) +
               (name.empty() ? "" : ": " + name) + ").";
    }
    case host::posix::ChildEndKind::Exited:
        break;
    }
    return end.number == kCannotExecute || end.number == kNotFound ? kCouldNotRun : "";
}

} // namespace launcher
