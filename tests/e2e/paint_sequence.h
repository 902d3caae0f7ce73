// The screen painter's video-memory writes, made from a seed: the painter program performs
// them, and the tests build the same list to know what the screen must show at the end.
//
// Three phases, each a list of batches (the painter polls the keyboard between batches):
//   1. every cell written once, row by row, so all 256 characters and attributes appear;
//   2. `random_writes` writes of random cells with random values, in batches of 1 to 16,
//      which exercise the renderer's diffs;
//   3. the first 512 cells rewritten with every character and every attribute, so the final
//      screen still holds all of them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace e2e {

struct PaintWrite {
    uint16_t offset = 0; // byte offset in the text segment (even)
    uint16_t cell = 0;   // attribute << 8 | character
};

using PaintBatch = std::vector<PaintWrite>;

std::vector<PaintBatch> PaintBatches(uint32_t seed, int random_writes);

// The 80x25 cells after every batch has been written (row by row).
std::array<uint16_t, 2000> PaintedScreen(uint32_t seed, int random_writes);

} // namespace e2e
