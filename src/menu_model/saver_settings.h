// Applying the screen saver settings: the idle limit, the saver kind and what a program saver
// runs, from a group of saver settings (the general block's own or a dialog's working copy).
#pragma once

#include "menu_model/menu_state.h"

namespace shell {

// Saver kinds (saverType).
inline constexpr uint8_t kSaverNone = 0;
inline constexpr uint8_t kSaverBlank = 1;
inline constexpr uint8_t kSaverAscii = 2;
inline constexpr uint8_t kSaverKaleidoscope = 3;
inline constexpr uint8_t kSaverGraphicDemo1 = 4;
inline constexpr uint8_t kSaverGraphicDemo6 = 9;
inline constexpr uint8_t kSaverAlternate = 10;
inline constexpr uint8_t kSaverString = 11;
inline constexpr uint8_t kSaverCustomDos = 12;

// Idle ticks in one minute at 18.2 ticks a second.
inline constexpr uint32_t kTicksPerMinute = 1092;

// Recomputes the saver state of Sh() from `settings`' saverType, saverDelay, saverText1 and
// saverText2, and restarts the idle time. The texts are copied.
void ApplySaverSettings(MenuState& state, const GeneralBlock& settings);

} // namespace shell
