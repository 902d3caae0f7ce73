// Replacing this process with another program, as the menu started by hand becomes a session.
#pragma once

#include <string>
#include <vector>

namespace host::posix {

// Replaces the process with `program` (a host path), started with `program` as its own name and
// then `args`. Returns only when that fails, with the system's reason.
std::string ExecProgram(const std::string& program, const std::vector<std::string>& args);

} // namespace host::posix
