/*
 * Splits a child's single status number into not started, exited or ended by a signal, and derives
 * the interpreter's message from that split.
 */
#include "launcher/child_end.h"

#include <signal.h>
#include <string.h>

#include "launcher/messages.h"

namespace launcher {
namespace {

constexpr int kSignalBase = 128;
// The shell's statuses for a command it found but could not execute, and one it did not find.
constexpr int kCannotExecute = 126;
constexpr int kNotFound = 127;

} // namespace

ChildEnd DecodeChildStatus(int status) {
    if (status < 0) {
        return {ChildEndKind::NotStarted, 0};
    }
    // 139 becomes signal 11, while 128 itself and anything that lands beyond SIGRTMAX, such as
    // 255, stay exit statuses.
    if (status > kSignalBase && status - kSignalBase <= SIGRTMAX) {
        return {ChildEndKind::Signalled, status - kSignalBase};
    }
    return {ChildEndKind::Exited, status};
}

std::string SignalName(int signal) {
    // A null name, as for real-time signals, becomes an empty string, and the message then shows
    // just the number.
    const char* name = sigabbrev_np(signal);
    return name == nullptr ? std::string() : std::string("SIG") + name;
}

std::string CommandEndMessage(int status) {
    const ChildEnd end = DecodeChildStatus(status);
    switch (end.kind) {
    case ChildEndKind::NotStarted:
        return kCouldNotRun;
    case ChildEndKind::Signalled: {
        const std::string name = SignalName(end.number);
        return "The command was stopped (signal " + std::to_string(end.number) +
               (name.empty() ? "" : ": " + name) + ").";
    }
    case ChildEndKind::Exited:
        break;
    }
    return end.number == kCannotExecute || end.number == kNotFound ? kCouldNotRun : "";
}

} // namespace launcher
