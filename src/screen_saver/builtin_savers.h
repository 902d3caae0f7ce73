// The drawing of the built-in savers that draw something: one pass of the Ascii saver and one
// of the String saver, on a screen the saver has already cleared to black.
#pragma once

#include <string>

#include "menu_model/shell_context.h"

namespace shell {

// One pass of the Ascii saver: a random character in a random foreground colour at a random
// cell, then five zero words at random byte offsets of the screen, which blank cells (or, at an
// odd offset, the colour of one cell and the character of the next). The pass ends with a short
// wait, so that the saver twinkles at a watchable rate and leaves the host's processor idle.
void AsciiPass(RandomGenerator& random);

// One pass of the String saver: the two titles, one under the other, at a random place in a
// random colour for 700 ms, then blanked again. `width` is the length of the longer title; the
// titles start at column 1 or later and the pair stays on the screen.
void StringPass(RandomGenerator& random, const std::string& first, const std::string& second,
                int width);

} // namespace shell
