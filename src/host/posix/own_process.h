// What this process knows of itself: where its binary is (the programs of a session are side by
// side there) and its process id.
#pragma once

#include <string>

namespace host::posix {

// The directory of this program's own binary; "" when the system does not say.
std::string OwnDirectory();

// `name` in `directory`, or the bare name (looked up on PATH) when the directory is unknown.
std::string Beside(const std::string& directory, const char* name);

// This process's id.
int OwnProcessId();

} // namespace host::posix
