// The " Configure General " dialog: the general password, the start password, the protection
// level, automatic saving and the screen saver (its type, delay and password). It edits a
// working copy of the general block that only Ok stores.
#pragma once

#include <cstdint>
#include <string_view>

#include "shell/state/menu_state.h"

namespace config {

// Runs the dialog until Ok (the copy stored, generalModified set), Cancel, Esc or a click
// outside it; then the saver settings stored in `state` are in effect again.
void ConfigureGeneral(shell::MenuState& state);

// The saver delay typed as `text`: the number at its start (leading blanks skipped, an optional
// sign, decimal digits; none gives 0), taken modulo 256 as the delay byte holds it.
uint8_t ParseDelay(std::string_view text);
// The delay kept: 0 and 100 or more become 2 minutes.
uint8_t ValidDelay(uint8_t minutes);

} // namespace config
