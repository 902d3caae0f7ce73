// The rule for every file the programs write by name: a new file may take the place of nothing
// or of a regular file, never of a symbolic link (a write through it would change a file
// somewhere else), a directory, a device, a FIFO or a socket. Those are refused and left as they
// were.
#pragma once

#include <optional>
#include <string>

namespace host::posix {

// Nothing when a new file may take the place of `path`; else why not, in a few words for a
// message ("it is a symbolic link", "it is a directory", ..., or the system's reason when the
// name cannot be examined).
std::optional<std::string> WhyNotReplaceable(const std::string& path);

} // namespace host::posix
