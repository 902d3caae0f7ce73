// The idle timer and the screen savers of the menu: the built-in Blank Screen, Ascii and String
// savers, and the program savers (Velsor and a user's own command) run through the command
// interpreter. The idle check rides on the toolkit's input poll, so a saver starts from inside
// any loop; the screen, the cursor and the pointer are put back afterwards.
#pragma once

#include "menu_model/menu_state.h"

namespace shell {

// The first step of every input poll: runs the saver when the idle limit has passed; answers
// whether it ran.
bool IdleCheck(MenuState& state);
// Runs the chosen saver now (nothing for None, or while a saver runs).
void RunSaver(MenuState& state);
// Installs IdleCheck for `state` as the toolkit's idle check.
void InstallIdleCheck(MenuState& state);

} // namespace shell
