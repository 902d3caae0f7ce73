// The values that the settings dialogs write beside their labels: texts in a colour, the colour
// samples, and the focus marks of buttons and commands.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "ui/dialog_buttons.h"
#include "ui/keyboard.h"
#include "ui/toolkit.h"

namespace config {

// Writes `text` from (column, row), characters and colours both.
void WriteValue(int column, int row, const char* text, ui::TextAttr colour);
// Four diamonds in `colour`, characters and colours both, from (column, row).
void ColourSample(int column, int row, ui::TextAttr colour);
// The focus marks of a marker pair (0..3) as five cells: "None ", "► ◄" spread over five cells,
// "» «" the same, or ">   <". Values past 3 (a damaged file) use their low two bits.
const char* FocusMarksText(uint8_t selectionChars);

// A signed decimal number as typed (leading blanks, an optional sign, the digits up to the first
// other character), kept modulo 65536 so that no text can overflow it; no digits read as 0.
uint16_t ParseTypedNumber(std::string_view text);

// The Ok, Reset, Cancel and Help column of a settings dialog, from `first_row` on every second
// row.
constexpr std::array<ui::DialogButton, 4> SettingsButtons(int first_row) {
    return {{
        {"   ~Ok", first_row, ui::kKeyAltO},
        {"~Reset", first_row + 2, ui::kKeyAltR},
        {"Cancel", first_row + 4, ui::kKeyEsc},
        {"Help", first_row + 6, ui::kKeyF1},
    }};
}

} // namespace config
