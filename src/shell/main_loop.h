// The main loop of the menu screen: it loads the settings and the menu, draws the screen and
// turns each key or click into one action, polling without ever waiting.
#pragma once

#include "menu_model/menu_state.h"

namespace shell {

// Never returns: the process ends inside the leaving actions.
[[noreturn]] void MainLoop(MenuState& state, bool firstStart);

} // namespace shell
