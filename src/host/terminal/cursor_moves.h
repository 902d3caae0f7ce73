// The pieces of output that place the terminal's cursor, shared by the text renderer and the
// graphics presenter.
#pragma once

#include <string>

namespace host::terminal {

// The decimal digits of a value of 0 or more.
void AppendNumber(std::string& out, int value);

// An absolute move to the 0-based cell: CHA when the cursor is already on that row, else CUP,
// with the parameters that are 1 left out. Absolute moves keep a terminal that draws a glyph
// two columns wide from shifting what follows.
void AppendMove(std::string& out, bool on_row, int row, int column);

} // namespace host::terminal
