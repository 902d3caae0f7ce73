// Leaving the menu for good: the quit batch file that prints the farewell, and Alt+X.
#pragma once

#include <string_view>

#include "shell/state/menu_state.h"

namespace shell {

// The name of the batch file that the outer batch file runs after the program ends.
inline constexpr char kRunBatchName[] = "KESTRUN.BAT";

// Creates (or empties) KESTRUN.BAT in the program directory with `text`. A failure is not
// reported: the program ends as usual.
void WriteRunBatchFile(const MenuState& state, std::string_view text);
// Writes KESTRUN.BAT with the one farewell line.
void WriteQuitBatch(MenuState& state);
// Leaves at once from any menu, after the save question: no quit question, no password.
void QuitNow(MenuState& state);

} // namespace shell
