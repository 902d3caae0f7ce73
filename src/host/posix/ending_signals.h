// How the session and the command interpreter end on TERM and HUP. A child in the foreground is
// asked to end first: the signal is passed on to it (to the whole process group when this
// process leads it, so that what the child started ends too) and the child is waited for. Then
// the terminal gets the modes it had at the start back and the process ends by the signal, so
// that whoever waits for it sees why. With no child running, that happens at once.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <string>

#include "machine/host.h"

namespace host::posix {

class EndingSignals {
public:
    // Installs the handlers (a signal ignored at the start stays ignored). `terminal_fd` (or -1)
    // gets `modes` back before the end, and first `recovery` while RecoverOnEnd is on. One per
    // process.
    EndingSignals(int terminal_fd, const termios& modes, std::string recovery);
    ~EndingSignals();
    EndingSignals(const EndingSignals&) = delete;
    EndingSignals& operator=(const EndingSignals&) = delete;

    // When a signal asked this process to end while its child ran, ends it now.
    static void EndIfAsked();

    // Whether an end by a signal writes the recovery text first: on while the child is a
    // full-screen program of ours, whose picture and modes must not outlive the session.
    static void RecoverOnEnd(bool on);
};

// Runs a child in the foreground with the terminal (RunProcess), then ends the
// process if a signal asked it to meanwhile.
int RunInForeground(const machine::ChildProcess& child);
// The same for a child started already (WaitForStarted).
int WaitInForeground(pid_t pid);

} // namespace host::posix
