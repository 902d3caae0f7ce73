// The held menu's side of a start ahead (see held_menu.h): the first thing the menu does.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace launcher {

// How a held menu was let go.
struct HeldStart {
    bool held = false;                // started ahead by the launcher
    std::optional<std::string> token; // to start with in place of the arguments
};

// What the launcher's word says: the process group to join and the token; nothing when the
// bytes are not a whole "go" word (the launcher dropped the menu, or died).
struct GoWord {
    long group = 0;
    std::optional<std::string> token;
};
std::optional<GoWord> ParseGoWord(std::string_view bytes);

// When OMBRELIN_HOLD is set, takes the variable away; when it names a socket, waits for the
// launcher's word on it without touching anything else, then joins the process group it names. A
// held menu that is dropped ends here, quietly, with status 0. Not held, it answers at once.
HeldStart AwaitGoIfHeld();

} // namespace launcher
