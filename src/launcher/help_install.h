// The help file travels with the programs (beside the binaries) but the menu reads it from the
// program directory; each start of a session puts the current one there.
#pragma once

#include <string>

namespace launcher {

inline constexpr char kHelpFileName[] = "OMBRELIN.HLP";

// Copies `source` into the program directory when the copy there is missing or differs, by a
// temporary file renamed into place, so the menu never reads half a help file. Nothing
// happens when there is no source; a copy that fails leaves the old file as it was.
void InstallHelpFile(const std::string& source, const std::string& program_directory);

} // namespace launcher
