// The " Selection Bar " dialog: one selection-bar word, its colour and whether it recolours the
// whole cell, only the background or only the foreground.
#pragma once

#include <cstdint>

#include "menu_model/menu_state.h"

namespace config {

// Runs the dialog with its top-left corner at (x, y). Ok or Enter stores the word built into
// `word` and sets menuModified; Esc or a click outside leaves both alone.
void SelectionBarDialog(shell::MenuState& state, shell::Le16& word, int x, int y);

} // namespace config
