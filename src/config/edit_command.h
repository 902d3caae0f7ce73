// The " Edit a Command " dialog: the name, location and command line of one command of the
// current menu, its options, and moves to the previous, next or any other command without
// closing.
#pragma once

#include "menu_model/menu_state.h"

namespace config {

// Edits the commands of `state`'s menu, starting at `index` (0..20, command A is 0). All 21
// commands of the main screen are drawn again before it returns.
void EditCommand(shell::MenuState& state, int index);

} // namespace config
