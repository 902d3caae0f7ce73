// The main screen: the frame, the title bar, the message box with its lines or the date, the
// panel of four buttons, the separator and the 21 commands; and each command's plain, selected
// and pressed looks, with the mouse click on a command.
#pragma once

#include "menu_model/menu_state.h"

namespace shell {

// Draws the whole screen with the pointer hidden; leaves no command selected.
void DrawMainScreen(MenuState& state);
// Command i (0..20) in its plain look.
void DrawCommand(MenuState& state, int i);
// The selected look, over the plain look.
void HighlightCommand(MenuState& state, int i);
// A button-style command pushed into its shadow.
void PressCommand(MenuState& state, int i);
// The press animation that Enter plays on a button-style command.
void FlashCommand(MenuState& state, int i);
// True when a left-button click on command i was completed; tracks the button while it is held.
bool ClickCommand(MenuState& state, int i);
// The command whose click was completed (each is tried in turn, so a later one wins), or -1.
int ClickedCommand(MenuState& state);

} // namespace shell
