// One polygon edge met row by row, for the scanline fill: where it crosses the current row,
// kept as a whole column and a remainder so that the next row costs two additions.
#pragma once

#include <cstdint>

namespace gfx {

// The crossing with the current row lies at `column` - `rest` / `dy`: `column` is the first
// pixel at or right of the edge.
struct EdgeWalk {
    int64_t first_row = 0; // the rows the edge owns on the screen, first_row <= y < end_row
    int64_t end_row = 0;
    int64_t column = 0;
    int64_t rest = 0; // 0 <= rest < dy
    int64_t dy = 1;
    int64_t whole_step = 0; // the crossing moves whole_step + rest_step / dy a row
    int64_t rest_step = 0;  // 0 <= rest_step < dy

    void NextRow() {
        column += whole_step;
        rest -= rest_step;
        if (rest < 0) {
            rest += dy;
            ++column;
        }
    }
};

} // namespace gfx
