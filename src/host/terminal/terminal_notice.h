// The message shown instead of the screen while the terminal is too small for the 80x25
// picture: "Ombrelin needs a terminal of at least 80x25; this one is 60x20.", centred, broken
// into lines that fit, cut where the terminal is smaller still.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/terminal/tty.h"

namespace host::terminal {

// Whether the 80x25 screen fits.
bool FitsScreen(TerminalSize size);

// The notice's text for a terminal of `size`.
std::string SmallTerminalText(TerminalSize size);

// `text` broken at spaces into lines of at most `width` columns; a word longer than the width
// is cut. At least one column wide.
std::vector<std::string> WrapText(std::string_view text, int width);

// The bytes that clear the terminal and show the notice centred, with the cursor hidden.
std::string SmallTerminalNotice(TerminalSize size);

} // namespace host::terminal
