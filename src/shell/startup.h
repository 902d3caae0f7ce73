// The start of the menu program: its program context (MenuProgram), the usage message, the
// critical-error handler, the random seed and the MenuToken argument, before the main loop takes
// over.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machine/dos/dos.h"

namespace shell {

// The machine's answer to a critical error: a character device shows a blinking "H" in the
// top-left corner and fails the call with "access denied"; a disk error is ignored.
machine::CriticalAnswer OnCriticalError(uint16_t device_error, uint16_t code);

// Runs the menu program on the calling thread's machine with its command line (the program's
// name first, in code page 437). Ends the process; never returns.
[[noreturn]] void OmbrelinMain(const std::vector<std::string>& args);

} // namespace shell
