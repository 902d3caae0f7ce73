// The tone sequences a pressed command plays, through the speaker.
#pragma once

#include "menu_model/menu_state.h"

namespace shell {

// Plays the sequence of the menu's soundEffect (1..7; others play nothing) and returns when it
// has ended, with the speaker off.
void PlaySoundEffect(const MenuState& state);

} // namespace shell
