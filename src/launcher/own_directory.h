// Where the programs of a session are: side by side, in the directory of this binary.
#pragma once

#include <string>

namespace launcher {

// The directory of this program's own binary; "" when the system does not say.
std::string OwnDirectory();

// `name` in `directory`, or the bare name (looked up on PATH) when the directory is unknown.
std::string Beside(const std::string& directory, const char* name);

} // namespace launcher
