// The help viewer window: a modal window over the screen that shows help topics, follows their
// keywords, keeps a back history and offers the index with a type-ahead search.
#pragma once

#include <cstdint>

namespace help {

// Opens the help window at topic `topic` (255: the index) and returns when the user closes it,
// with the screen, the cursor and the pointer as they were. A request while the window is open
// does nothing. The program installs it as the toolkit's help hook.
void ShowHelp(uint8_t topic);

} // namespace help
