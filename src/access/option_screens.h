// The small windows of the option keys: the " About " box, the " Information " box, the
// " Option " menu (deleting a command's password or a branch of sub-menus), and the options of
// one command (its password and four option flags) opened from Edit a command.
#pragma once

#include "menu_model/menu_state.h"

namespace access_control {

// Shows the About box until a key (after its first 20 ticks), a mouse button, or 100 ticks.
void ShowAbout(shell::MenuState& state);
// Shows what the program runs on and which menu is shown, until Esc or a click outside.
void ShowInformation(shell::MenuState& state);
// The " Option " menu: Delete a Password, Delete a Sub-Menu.
void OptionMenu(shell::MenuState& state);
// Edits the password and the option flags of `entry` (a working copy) in place.
void CommandOptions(shell::MenuState& state, shell::CommandEntry& entry);

} // namespace access_control
