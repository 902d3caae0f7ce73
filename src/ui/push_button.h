// Push buttons: a one-row face with a hotkey label and a half-block shadow that moves one
// column right when pressed, with optional focus marks and brackets. The screen that owns a
// button presses it from the keyboard with ButtonFlash; ButtonClick tracks the mouse.
#pragma once

#include <cstdint>

#include "ui/toolkit.h"

namespace ui {

// Style bits of a button. Bits 0-6 are the focus colour (0: the face keeps its colour).
inline constexpr uint16_t BUTTON_FOCUS_COLOUR = 0x007F;
inline constexpr uint16_t BUTTON_BRACKETS = 0x0080;
inline constexpr uint16_t BUTTON_MARKS = 0x0700; // 0 blanks, 1 ► ◄, 2 » «, 3 > <
inline constexpr uint16_t BUTTON_CENTRED = 0x0800;
inline constexpr uint16_t BUTTON_RAISED = 0x1000;

struct PushButton {
    uint16_t style = 0;
    const char* label = ""; // hotkey text; the button does not own it
    uint8_t column = 0;     // first cell of the face, 1-based
    uint8_t row = 0;
    uint8_t width = 0;
    TextAttr textColour = 0;
    TextAttr hotColour = 0;
    uint8_t shadowColour = 0; // foreground colour of the shadow characters, 0..15
};

// Stores the colours of the face, the hotkey letter and the shadow (its low four bits), and the
// label mode that dialogs create their own buttons with.
void SetButtonDefaults(TextAttr text, TextAttr hot, uint8_t shadow, uint8_t mode);
// Row 0 and the default colours.
void ButtonInitDefault(PushButton& button);
// The default colours, then ButtonSetup; on a record allocated from the far heap when `button`
// is null (nothing when there is no room; machine::FarDelete releases it).
PushButton* ButtonCreate(PushButton* button, int column, int row, int width, const char* label,
                         int mode);
// Place, label and ButtonStyleDefault with the centred bit from bit 0 of `mode`; modes 2 and 3
// also draw the button. So 0: label at the second cell; 1: centred; 2 and 3: the same, drawn.
void ButtonSetup(PushButton& button, int column, int row, int width, const char* label, int mode);
// New colours and style word, keeping the button's own centred bit.
void ButtonRestyle(PushButton& button, TextAttr text, TextAttr hot, uint8_t shadow, uint16_t style);
// The raised look. Writes without hiding the pointer.
void ButtonDraw(PushButton& button);
// The pressed look, only from the raised one. Writes without hiding the pointer.
void ButtonDrawPressed(PushButton& button);
// The focus marks at the face's ends, and the focus colour when the style has one.
void ButtonDrawFocus(PushButton& button);
// The keyboard press: pressed for 120 ms, raised again, typed-ahead keys dropped.
void ButtonFlash(PushButton& button);
// 1 when the left button was pressed on the face and released on it; tracks the press, the
// face following the pointer off and back on.
int ButtonClick(PushButton& button);

} // namespace ui
