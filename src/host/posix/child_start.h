// What every child the programs start does between fork and exec, with only async-signal-safe
// calls: its signals back at their default actions, whatever the parent does with them, and its
// end tied to the parent's.
#pragma once

#include <sys/types.h>

namespace host::posix {

// The status a child ends with when it cannot be started after the fork.
inline constexpr int kChildFailed = 127;

// Puts the signals a program expects at their defaults and asks for SIGTERM when the parent
// dies; false when `parent` died already (before the request could cover it).
bool PrepareForkedChild(pid_t parent);

} // namespace host::posix
