// Whole files read through the host file system, for the small files the launcher handles
// (batch files, the help file).
#pragma once

#include <optional>
#include <string>

#include "machine/host_files.h"

namespace launcher {

// The bytes of a regular file; nothing when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(machine::HostFileSystem& files, const std::string& path);

} // namespace launcher
