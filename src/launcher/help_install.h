// The help file travels with the programs (in ../share/ombrelin of an install, beside the
// binaries in the build tree) but the menu reads it, through its DOS drive, from the program
// directory; each start of a session puts the current one there.
#pragma once

#include <string>

namespace launcher {

inline constexpr char kHelpFileName[] = "OMBRELIN.HLP";

// The help file of the programs in `bin_directory`: share/ombrelin/ beside that directory (an
// installed layout: PREFIX/bin and PREFIX/share/ombrelin), else the one beside the binaries
// (the build tree). "" when neither is a file, or the directory is unknown ("").
std::string FindHelpSource(const std::string& bin_directory);

// Copies `source` into the program directory when the copy there is missing or differs, by a
// temporary file renamed into place, so the menu never reads half a help file. Nothing
// happens when there is no source; a copy that fails leaves the old file as it was.
void InstallHelpFile(const std::string& source, const std::string& program_directory);

} // namespace launcher
