// Leaving the program: the screen handed to DOS with the banner bar, and the one way the
// process ends.
#pragma once

#include "menu_model/menu_state.h"

namespace shell {

// Clears the screen, draws the banner bar on row 1 and leaves the cursor at column 1, row 3.
void LeaveScreen(MenuState& state);
// LeaveScreen, the program directory made current, and the end of the process with status 0.
[[noreturn]] void LeaveProgram(MenuState& state);

} // namespace shell
