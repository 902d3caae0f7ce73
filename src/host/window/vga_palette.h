// The colours a program names by number: the VGA's sixteen, exactly as the hardware shows them,
// and xterm's 6x6x6 cube and 24 greys for numbers 16 to 255.
#pragma once

#include "host/window/window_cell.h"

namespace host::window {

// Colour `index` of the VGA's sixteen (index taken modulo 16).
Rgb VgaColour(int index);
// Colour `index` (0..255, clamped) of a terminal's 256-colour palette: its sixteen (numbered as
// terminals do, 1 red and 4 blue) in the VGA's colours, then xterm's cube and greys.
Rgb IndexedColour(int index);

} // namespace host::window
