// The " Configure General " dialog: the general password, the start password, the protection
// level, automatic saving and the screen saver (its type, delay and password). It edits a
// working copy of the general block that only Ok stores.
#pragma once

#include <cstdint>

#include "menu_model/menu_state.h"

namespace config {

// Runs the dialog until Ok (the copy stored, generalModified set), Cancel, Esc or a click
// outside it; then the saver settings stored in `state` are in effect again.
void ConfigureGeneral(shell::MenuState& state);

// The delay kept: 0 and 100 or more become 2 minutes.
uint8_t ValidDelay(uint8_t minutes);

} // namespace config
