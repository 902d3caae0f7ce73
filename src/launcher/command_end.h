// What the interpreter says after a command run by the host shell, from the status that
// host::posix::RunProcess answers.
#pragma once

#include <string>

namespace launcher {

// The shell could not run the command (its own message came first), a signal stopped it, or ""
// (success, or a status DOS said nothing about).
std::string CommandEndMessage(int status);

} // namespace launcher
