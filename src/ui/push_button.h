// Push buttons: the process-wide defaults that every button takes when it is created.
#pragma once

#include <cstdint>

#include "ui/toolkit.h"

namespace ui {

// Style bits of a button.
inline constexpr uint16_t BUTTON_BRACKETS = 0x0080;
inline constexpr uint16_t BUTTON_CENTRED = 0x0800;
inline constexpr uint16_t BUTTON_RAISED = 0x1000;

// Stores the colours of the face, the hotkey letter and the shadow (its low four bits), and the
// label mode that dialogs create their own buttons with.
void SetButtonDefaults(TextAttr text, TextAttr hot, uint8_t shadow, uint8_t mode);

} // namespace ui
