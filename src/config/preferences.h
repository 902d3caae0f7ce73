// The " Preferences " dialog: the sound a pressed command plays and the video mode whose colour
// sets the defaults and Reset actions use.
#pragma once

#include "menu_model/menu_state.h"

namespace config {

// Runs the dialog until Ok (both blocks marked modified), Cancel, Esc or a click outside it.
void Preferences(shell::MenuState& state);

} // namespace config
