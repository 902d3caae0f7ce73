// The values that the settings dialogs write beside their labels: texts in a colour, the colour
// samples, and the focus marks of buttons and commands.
#pragma once

#include <cstdint>

#include "ui/toolkit.h"

namespace config {

// Writes `text` from (column, row), characters and colours both.
void WriteValue(int column, int row, const char* text, ui::TextAttr colour);
// Four diamonds in `colour`, characters and colours both, from (column, row).
void ColourSample(int column, int row, ui::TextAttr colour);
// The focus marks of a marker pair (0..3) as five cells: "None ", "► ◄" spread over five cells,
// "» «" the same, or ">   <". Values past 3 (a damaged file) use their low two bits.
const char* FocusMarksText(uint8_t selectionChars);

} // namespace config
