// Running a child program on a POSIX host and waiting for it. No terminal handling here: the
// terminal host hands its terminal over around these calls.
#pragma once

#include <sys/types.h>

#include <string>

#include "machine/host.h"

namespace host::posix {

// Runs `child` in its directory with the caller's standard streams and waits for it. While it
// runs, interrupt and quit signals go to the child alone (as with system()). Returns the exit
// status, 128 + the signal when a signal ended it, or -1 when it could not be started.
//
// The child ends (SIGTERM) when the thread that started it dies, so that a program killed
// without a chance to clean up never leaves its child reading the terminal behind it.
int RunProcess(const machine::ChildProcess& child);

// The same with input from /dev/null and output and errors appended to `output_path` (or
// thrown away when it is empty): for hosts that have no terminal to lend.
int RunProcess(const machine::ChildProcess& child, const std::string& output_path);

// Waits for a child this process started by other means as RunProcess waits for its own (the
// child has the terminal; interrupt and quit go to it alone; RunningChild names it). Answers as
// RunProcess does.
int WaitForStarted(pid_t pid);

// The child that RunProcess is waiting for now, or 0. Async-signal-safe, for a handler that
// passes a signal on.
pid_t RunningChild();

} // namespace host::posix
