// Writing a whole text to a descriptor, for the places that must not stop half-way (a terminal
// being put back, a message) and for signal handlers.
#pragma once

#include <string_view>

namespace host::posix {

// Writes all of `bytes` to `fd`, again after an interrupted or partial write; false when the
// descriptor takes no more. Only write(2): safe in a signal handler.
bool WriteAll(int fd, std::string_view bytes);

} // namespace host::posix
