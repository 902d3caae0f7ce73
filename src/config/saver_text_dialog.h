// The two text dialogs of the screen saver list: " String " (the two titles the String saver
// shows) and " Custom Screen Saver " (the location and the command line the custom saver runs).
#pragma once

#include "menu_model/menu_state.h"

namespace config {

enum class SaverTextKind { String, CustomDos };

// Help pages of the two dialogs.
inline constexpr uint8_t kStringSaverHelpTopic = 75;
inline constexpr uint8_t kCustomSaverHelpTopic = 72;

// Edits saverText1 and saverText2 of `settings`; on Ok stores them and sets saverType to the
// dialog's saver (11 or 12), on Esc leaves `settings` as they were.
void SaverTextDialog(shell::MenuState& state, shell::GeneralBlock& settings, SaverTextKind kind);

} // namespace config
