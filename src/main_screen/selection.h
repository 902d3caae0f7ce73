// The keyboard selection of the main screen: a marker that the cursor keys move over the 21
// commands, shown by the first cursor key and dropped by any mouse press.
#pragma once

#include "menu_model/menu_state.h"
#include "ui/toolkit.h"

namespace shell {

// Moves or shows the selection marker for one pass of an input loop (also with KEY_NONE).
void MoveSelection(MenuState& state, ui::KeyCode key);
// Draws the marked command plain again; the marker is no longer shown.
void DropSelection(MenuState& state);

} // namespace shell
