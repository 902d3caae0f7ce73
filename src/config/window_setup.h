// The " Window Setup " dialog: the colours of dialog windows and of the help window, and the
// dialogs' selection bar, previewed on the dialog itself while they are edited.
#pragma once

#include "menu_model/menu_state.h"

namespace config {

// Runs the dialog until Ok (windowColours stored, menuModified set), Cancel, Esc or a click
// outside it; on every way out the stored window settings are applied again.
void WindowSetup(shell::MenuState& state);

} // namespace config
