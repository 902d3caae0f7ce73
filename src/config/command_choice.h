// The small prompt "Enter which command to edit [A..U] >" of the Configure dialog: a letter, a
// click on a command of the main screen, or Enter on the command the cursor keys marked there.
#pragma once

#include <optional>

#include "menu_model/menu_state.h"

namespace config {

// The command chosen (0..20, command A is 0), or nothing when the user gave up with Esc.
std::optional<int> ChooseCommand(shell::MenuState& state);

} // namespace config
