// A busy screen for tests that check what a box or a window puts back when it closes.
#pragma once

#include <cstdint>

#include "machine/bios.h"
#include "ui/screen_cells.h"

namespace test_support {

// The colour of cell `cell` (counted from 0 across the rows) in row `row` (from 1): 127 colours,
// never two alike side by side or one above the other.
inline uint8_t PatternAttribute(int cell, int row) {
    return static_cast<uint8_t>((cell * 5 + row) % 127 + 1);
}

// Paints the first `cells` cells of the text segment (by default the whole screen) so that no
// two neighbouring cells are alike: any cell a screen puts back wrong shows. The characters walk
// through the printable ASCII ones and `attribute_of(cell, row)` gives the colours. Runs on the
// program's thread.
template <typename AttributeOf>
void PaintPattern(AttributeOf attribute_of, int cells = machine::kScreenCells) {
    for (int cell = 0; cell < cells; ++cell) {
        const uint8_t attr = attribute_of(cell, cell / machine::kScreenColumns + 1);
        ui::VideoPokeCell(static_cast<uint16_t>(cell * 2),
                          static_cast<uint16_t>(attr << 8 | (33 + cell % 94)));
    }
}

inline void PaintPattern() { PaintPattern(PatternAttribute); }

} // namespace test_support
