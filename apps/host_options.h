// The host options of the programs, read from the environment so that they stay the same when
// the menu is restarted by its batch file:
//   OMBRELIN_VIDEO=mono   run as on a monochrome adapter (video mode 7, segment B000h)
//   NO_COLOR (not empty)  the same, and the terminal is sent no colour
//   OMBRELIN_MOUSE=off    run as if no mouse driver were installed, and leave the terminal's
//                         mouse to the terminal
#pragma once

#include <string>

#include "machine/machine.h"

namespace apps {

machine::MachineOptions MachineOptionsFromEnvironment(std::string program_name);

} // namespace apps
