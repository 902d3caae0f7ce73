/*
 * Whole-number arithmetic that sizes and places the picture: the width FitPicture chooses goes to
 * SourceColumns, and its cell is the base for the positions given to AppendPictureMove.
 */
#include "host/terminal/picture_scale.h"

#include <algorithm>

#include "machine/graphics_adapter.h"

namespace host::terminal {

PictureLayout FitPicture(int area_width, int area_height, int cell_width, int cell_height) {
    using machine::kVgaHeight;
    using machine::kVgaWidth;
    PictureLayout layout;
    area_width = std::max(area_width, 0);
    area_height = std::max(area_height, 0);
    // An area of 1300x1000 gives min(2, 2), so 1280x960; one narrower than 640 or lower than 480
    // gives 0.
    const int scale = std::min(area_width / kVgaWidth, area_height / kVgaHeight);
    if (scale >= 1) {
        layout.width = kVgaWidth * scale;
        layout.height = kVgaHeight * scale;
    } else {
        // 4:3 kept: as wide as fits, then no taller than fits.
        layout.width = std::min(area_width, area_height * kVgaWidth / kVgaHeight);
        // Both divisions round down, so the height stays within the area: 500x300 gives 400x300.
        layout.height = layout.width * kVgaHeight / kVgaWidth;
    }
    // Rounded down to a whole cell: 20 spare pixels with 8-pixel cells give column 1.
    layout.column = (area_width - layout.width) / 2 / std::max(cell_width, 1);
    layout.row = (area_height - layout.height) / 2 / std::max(cell_height, 1);
    return layout;
}

std::vector<int> SourceColumns(int width) {
    std::vector<int> columns(static_cast<size_t>(std::max(width, 0)));
    for (int x = 0; x < width; ++x) {
        // Stays below 640 since x < width; a width of 0 never gets here to divide.
        columns[static_cast<size_t>(x)] = x * machine::kVgaWidth / width;
    }
    return columns;
}

void AppendPictureMove(int row, int column, std::string& out) {
    out += "\x1b[";
    out += std::to_string(row + 1);
    out += ';';
    out += std::to_string(column + 1);
    out += 'H';
}

} // namespace host::terminal
