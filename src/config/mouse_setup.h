// The " Mouse Setup " dialog: the text pointer's character, colour and mode, its speed, the
// double-click delay and the exchange of the buttons. It edits mouseSettings in place and hands
// most changes to the mouse at once; Cancel puts the settings back as they were.
#pragma once

#include "menu_model/menu_state.h"

namespace config {

// Runs the dialog until Ok (menuModified set), Cancel, Esc or a click outside it.
void MouseSetup(shell::MenuState& state);

} // namespace config
