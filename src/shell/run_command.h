// Running a command: its parameters asked, KESTRUN.BAT written, and the menu ended so that the
// outer batch file runs it (or, for a quick-run command, the batch file run at once with the
// menu waiting).
#pragma once

#include "menu_model/menu_state.h"

namespace shell {

// The index that leaves for a DOS shell through the batch file.
inline constexpr int kDosShellCommand = -1;

// Runs command i (0..20), or gives a DOS shell for kDosShellCommand. Returns only when the user
// cancelled, or after a quick-run command that does not exit to DOS.
void RunCommand(MenuState& state, int i);

} // namespace shell
