// Leaving the menu for good: the quit batch file that prints the farewell, and Alt+X.
#pragma once

#include <string_view>

#include "menu_model/menu_state.h"

namespace shell {

// The name of the batch file that the outer batch file runs after the program ends.
inline constexpr char kRunBatchName[] = "KESTRUN.BAT";

// Creates (or empties) KESTRUN.BAT in the program directory with `text`. A file that cannot be
// written is said in an Error box and answers false: the old file, if any, stays as it was, and
// the caller must not leave for it.
[[nodiscard]] bool WriteRunBatchFile(const MenuState& state, std::string_view text);
// Writes KESTRUN.BAT with the one farewell line; a failure is said, and leaving goes on.
void WriteQuitBatch(MenuState& state);
// Leaves at once from any menu, after the save question: no quit question, no password.
void QuitNow(MenuState& state);

} // namespace shell
