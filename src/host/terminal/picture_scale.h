// Where the 640x480 picture goes in a terminal's pixel area: the largest size that fits with
// the picture's 4:3 aspect kept, a whole multiple of 640x480 when one fits (else scaled by
// nearest neighbour), centred, with its top-left corner on a cell's corner so that it can be
// drawn from a cursor position.
#pragma once

#include <string>
#include <vector>

namespace host::terminal {

struct PictureLayout {
    int width = 0; // pixels
    int height = 0;
    int column = 0; // the cell of the top-left corner, 0-based
    int row = 0;
};

// `area_*`: the pixels the picture may cover; `cell_*`: one cell's pixels.
PictureLayout FitPicture(int area_width, int area_height, int cell_width, int cell_height);

// For each of `width` shown columns, the picture's column it shows (nearest neighbour).
std::vector<int> SourceColumns(int width);

// CUP to the 0-based cell with both parameters written: where a picture (or its band) starts.
void AppendPictureMove(int row, int column, std::string& out);

} // namespace host::terminal
