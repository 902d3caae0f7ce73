// Loading a menu, and handing the menu block's settings to the toolkit and the help viewer: the
// step between the menu model, which only reads and keeps them, and the screens that show them.
#pragma once

#include "menu_model/menu_state.h"

namespace shell {

// Reads the menu of state.menuId (ReadMenu), hands its settings over, and then shows why its
// file could not be read, if it could not.
void LoadMenu(MenuState& state);

// Each pushes one part of the menu block into the toolkit, the mouse driver or the help viewer;
// the setup dialogs call them to show a change at once.
void ApplyWindowSettings(MenuState& state);
void ApplyButtonLook(MenuState& state);
void ApplyMouseSettings(MenuState& state);

} // namespace shell
