// The character picker: an " Ascii " dialog with the 256 characters of code page 437 in 32
// columns and 8 rows. A solid block cursor marks the current character and "Ascii code:" shows
// its code; the arrow keys and the mouse move it, Enter or a double click confirm it.
#pragma once

#include <cstdint>

namespace ui {

// Opens the picker with its top-left corner at (left, top), starting on *ch. Returns 1 with the
// choice in *ch, or 0 with *ch untouched when the user cancelled. The cursor shape is put back;
// the console's text attribute is left at the picker's inner colour (70h).
int CharPicker(uint8_t* ch, int left, int top);

} // namespace ui
