// Reading and writing one whole data file (GENERAL.DAT, a menu file) through the machine's DOS
// services, as the menu and the menus-as-text tool both keep them: a new file is whole before it
// replaces the old one, read-only, hidden and its owner's alone from its first moment (it holds
// password hashes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "machine/dos/dos.h"

namespace shell {

// Reads up to the buffer's size from the start of a file into it; `size` is how much was read.
machine::DosError ReadDataFile(machine::Dos& dos, const std::string& path,
                               std::span<uint8_t> buffer, size_t& size);

// Writes a whole data file; a short write discards the new file and keeps the old one.
machine::DosError WriteDataFile(machine::Dos& dos, const std::string& path,
                                std::span<const uint8_t> bytes);

} // namespace shell
