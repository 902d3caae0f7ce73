// The colour picker: a " Colors " dialog with a grid of the 128 colours of 16 foregrounds on 8
// backgrounds, each a diamond in its own colour. The cell of the current choice is animated; the
// arrow keys and the mouse move it, and Enter, a double click or "~Ok" confirm it. The blink bit
// is never chosen.
#pragma once

#include "ui/toolkit.h"

namespace ui {

// Opens the picker with its top-left corner at (left, top), starting on *colour. Returns 1 with
// the choice (bit 7 cleared) in *colour, or 0 with *colour untouched when the user cancelled.
int ColourPicker(TextAttr* colour, int left, int top);

} // namespace ui
