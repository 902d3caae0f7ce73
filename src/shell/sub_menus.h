// Moving between the menus of the tree, the quit question at the main menu, and the command
// interpreter that runs while the menu waits in memory.
#pragma once

#include "menu_model/menu_state.h"

namespace shell {

// Help page of "Do you really want to quit?".
inline constexpr int16_t kQuitHelpTopic = 62;

// The depth of the menu shown: 0 for the main menu, up to 4.
int MenuDepth(const MenuState& state);
// Opens the sub-menu of command i (0..20), one level down; nothing at the fourth level.
void OpenSubMenu(MenuState& state, int i);
// One level up; at the main menu, the quit question and (above protection Low) the general
// password, then the farewell.
void GoBack(MenuState& state);
// The command interpreter with the menu kept in memory, unsaved changes and all.
void ShellHere(MenuState& state);

} // namespace shell
