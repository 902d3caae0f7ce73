// The compiler's own file access on the host.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace helpc {

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadHostFile(const std::string& path);

// Writes a temporary file beside `path` and renames it over `path`, so that a failed build
// never leaves a truncated help file. Only a missing file or a regular one is replaced: a
// symbolic link, a directory, a device, a FIFO or a socket at `path` is refused and left as it
// was. Answers the reason when it fails, nothing otherwise.
std::optional<std::string> WriteFileAtomically(const std::string& path,
                                               const std::vector<uint8_t>& bytes);

} // namespace helpc
