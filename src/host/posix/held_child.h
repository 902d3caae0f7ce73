// A child started ahead and held: it runs in a process group of its own (the terminal's signals
// for the foreground group never reach it) with one end of a socket, whose number a variable of
// its environment names, and waits on it until its parent lets it go or drops it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "machine/host.h"

namespace host::posix {

struct HeldChild {
    int pid = -1;
    int socket = -1; // the parent's end
};

// Starts `child` (program, arguments, directory) with exactly `environment` ("NAME=value"
// entries) and `socket_variable` naming its end of the socket. The child ends (SIGTERM) with
// the thread that started it. Nothing when it could not be started.
std::optional<HeldChild> StartHeldChild(const machine::ChildProcess& child,
                                        const std::vector<std::string>& environment,
                                        const std::string& socket_variable);

// Writes `bytes` to the held child and closes the parent's end. False (and the child reaped)
// when the child is gone.
bool LetGo(HeldChild& held, const std::string& bytes);

// Closes the parent's end, so that the child sees the end of its socket, and reaps the child.
void Drop(HeldChild& held);

// This process's group, the one a child let go joins to have the terminal.
long OwnProcessGroup();

// Whether `fd` is an open socket, as a held child's is (and a terminal or a file is not).
bool IsSocket(int fd);
// In the held child: everything on `fd` up to its end (at most `limit` bytes and one more), then
// the descriptor closed.
std::string ReadToEndAndClose(int fd, size_t limit);
// In the held child: joins process group `group`. False when it cannot.
bool JoinProcessGroup(long group);

} // namespace host::posix
