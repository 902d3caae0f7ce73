// The DOS configuration of the user running the program: the drive table with its defaults and
// the user's changes, the program directory and the directory to start in, from the
// environment, the home directory and the file DRIVES.CFG in the program directory.
#pragma once

#include <string>

#include "machine/dos/drive_table.h"

namespace host::posix {

// The program directory: $OMBRELIN_HOME, else $XDG_DATA_HOME/ombrelin, else
// ~/.local/share/ombrelin. It is made when it is missing.
std::string ProgramDirectoryFromEnvironment();

// C: is /, D: the home directory, M: the program directory; then the lines of DRIVES.CFG in the
// program directory, then $OMBRELIN_DRIVES ("E=/mnt/usb;F=/srv"). The start directory is the
// working directory.
machine::DosConfig DosConfigFromEnvironment();

} // namespace host::posix
