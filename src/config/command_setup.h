// The " Command Setup " dialog: how the 21 commands of the main screen are drawn (commandLook)
// and their style, Button or Line, edited on working copies; Ok stores them and lays the
// commands out again.
#pragma once

#include "menu_model/menu_state.h"

namespace config {

// Runs the dialog until Ok (commandLook stored, LayoutCommands with the chosen style,
// menuModified set), Cancel, Esc or a click outside it.
void CommandSetupDialog(shell::MenuState& state);

} // namespace config
