// The " Button Setup " dialog: the look of every dialog's push buttons (buttonLook), edited on a
// working copy that the dialog's own buttons show while it is open; Ok stores it.
#pragma once

#include "menu_model/menu_state.h"

namespace config {

// Runs the dialog until Ok (buttonLook and the toolkit's style word stored, menuModified set),
// Cancel, Esc or a click outside it.
void ButtonSetupDialog(shell::MenuState& state);

} // namespace config
