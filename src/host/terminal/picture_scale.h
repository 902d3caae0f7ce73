// Where the 640x480 picture goes in a terminal's pixel area: the largest size that fits with
// the picture's 4:3 aspect kept, a whole multiple of 640x480 when one fits (else scaled by
// nearest neighbour), centred, with its top-left corner on a cell's corner so that it can be
// drawn from a cursor position.
#pragma once

namespace host::terminal {

struct PictureLayout {
    int width = 0; // pixels
    int height = 0;
    int column = 0; // the cell of the top-left corner, 0-based
    int row = 0;
};

// `area_*`: the pixels the picture may cover; `cell_*`: one cell's pixels.
PictureLayout FitPicture(int area_width, int area_height, int cell_width, int cell_height);

} // namespace host::terminal
