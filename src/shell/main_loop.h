// The main loop of the menu screen: it loads the settings and the menu, draws the screen and
// turns each key or click into one action, polling without ever waiting; and the keyboard
// selection that moves a marker over the 21 commands.
#pragma once

#include "shell/state/menu_state.h"
#include "ui/keyboard.h"

namespace shell {

// Never returns: the process ends inside the leaving actions.
[[noreturn]] void MainLoop(MenuState& state, bool firstStart);
// Moves or shows the selection marker for one pass of the loop (also with KEY_NONE).
void MoveSelection(MenuState& state, ui::KeyCode key);

} // namespace shell
