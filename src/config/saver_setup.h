// The " Screen Saver " list: which saver the idle timer starts, and the " String " and
// " Custom Screen Saver " dialogs for the texts of the two savers that need them. It edits the
// saver settings it is given (Configure General's working copy) and applies them to the idle
// timer when it closes.
#pragma once

#include "shell/state/menu_state.h"

namespace config {

void SaverSetup(shell::MenuState& state, shell::GeneralBlock& settings);

} // namespace config
