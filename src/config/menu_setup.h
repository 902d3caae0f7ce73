// Menu setup: a full-screen model of the main screen in the colours being edited, with the title
// and the four message lines typed in place and a colour choice for every area pointed at with
// the right mouse button or the keyboard cursor.
#pragma once

#include "menu_model/menu_state.h"

namespace config {

// Runs the setup until Ok (colours, title and message lines stored, menuModified set) or Cancel.
// On return the screen still shows the model; the caller draws the main screen again.
void MenuSetup(shell::MenuState& state);

} // namespace config
