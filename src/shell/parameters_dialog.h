// The " Parameters " prompt that asks one placeholder of a command line when it runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "menu_model/menu_state.h"

namespace shell {

// The help page of the prompt.
inline constexpr uint8_t kParametersHelpTopic = 78;

// Asks the answer to `prompt`, with `value` in the field; nothing when the user cancels (Esc, or
// a click outside the window).
std::optional<std::string> ParametersDialog(MenuState& state, std::string_view prompt,
                                            std::string_view value);

} // namespace shell
