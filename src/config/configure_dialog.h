// The " Configure " dialog, the hub from which every setting is reached: six choices that open
// the settings dialogs and Edit a command, Ok, Save (both data files at once) and Help. It keeps
// no copy of any setting: each dialog it opens stores its own result.
#pragma once

#include "menu_model/menu_state.h"

namespace config {

// Runs the dialog until Ok, Esc or a click outside it; the screen it covered comes back.
void ConfigureDialog(shell::MenuState& state);

} // namespace config
