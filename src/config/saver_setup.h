// The " Screen Saver " list: which saver the idle timer starts, and the " String " and
// " Custom Screen Saver " dialogs for the texts of the two savers that need them. It edits the
// saver settings it is given (Configure General's working copy) and applies them to the idle
// timer when it closes.
#pragma once

#include <array>

#include "menu_model/menu_state.h"

namespace config {

// The savers' hotkey labels, by saverType.
inline constexpr std::array<const char*, 13> kSaverLabels = {
    "~None",         "~Blank Screen", "~Ascii",        "~Kaleidoscope", "GraphicDemo~1",
    "GraphicDemo~2", "GraphicDemo~3", "GraphicDemo~4", "GraphicDemo~5", "GraphicDemo~6",
    "Alternat~e",    "~String...",    "~Custom DOS..."};

void SaverSetup(shell::MenuState& state, shell::GeneralBlock& settings);

} // namespace config
