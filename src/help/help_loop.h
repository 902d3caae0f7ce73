// The passes of the help window's loop: what a key does, what the mouse makes of a pass, and
// the step that ends every pass with a key.
#pragma once

#include <array>
#include <cstdint>

#include "ui/toolkit.h"

namespace help {

// The index's type-ahead text: up to 19 characters, kept while the window is open.
struct SearchText {
    static constexpr uint8_t kMaxLength = 19;
    std::array<uint8_t, kMaxLength + 1> text{};
    uint8_t length = 0;
};

// The key the mouse makes of this pass (Esc for a click outside the window, Up, Down or Space
// for the scroll rows, Space after any other click), or `key` when the pass has one already.
// Called while a button is down; a click on a keyword follows it.
ui::KeyCode HelpMouseStep(ui::KeyCode key);

// Acts on a key other than Esc; answers whether it was a key of the index's type-ahead search.
bool HelpKeyAction(ui::KeyCode key, SearchText& search);

// After every key: the search text goes unless the key was the search's; the hardware cursor
// follows the text cursor and the keyword under it lights up.
void HelpEndOfPass(bool type_ahead, SearchText& search);

} // namespace help
