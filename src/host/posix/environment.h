// The process's environment variables, which the session sets for the programs it starts.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace host::posix {

// The value of a variable; nothing when it is not set.
std::optional<std::string> GetEnvironment(const std::string& name);

// Sets a variable for this process and the children it starts from now on.
void SetEnvironment(const std::string& name, const std::string& value);

// Takes a variable away.
void UnsetEnvironment(const std::string& name);

// The whole environment, as "NAME=value" entries in their order.
std::vector<std::string> EnvironmentEntries();

} // namespace host::posix
