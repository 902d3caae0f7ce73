// Pieces of terminal output shared by the text renderer and the graphics presenter: numbers,
// cursor moves and the frame that a changed picture goes out in.
#pragma once

#include <cstddef>
#include <string>

namespace host::terminal {

// The decimal digits of a value of 0 or more.
void AppendNumber(std::string& out, int value);

// An absolute move to the 0-based cell: CHA when the cursor is already on that row, else CUP,
// with the parameters that are 1 left out. Absolute moves keep a terminal that draws a glyph
// two columns wide from shifting what follows.
void AppendMove(std::string& out, bool on_row, int row, int column);

// Opens a frame at the end of `out`: with synchronized output, the terminal shows what follows
// at once when the frame ends. Gives where the frame starts.
size_t BeginFrame(std::string& out, bool synchronized);

// Closes the frame begun at `start`: nothing at all when nothing was written into it; a change
// too small to be seen half-drawn goes out without the bracket, a few bytes cheaper.
void EndFrame(std::string& out, size_t start, bool synchronized);

} // namespace host::terminal
