// Which pixels of the graphics picture changed since the last one a presenter sent, as a span of
// columns in each row and in blocks of eight pixels: it keeps a copy of that picture and compares
// row by row, so that a present samples and sends only what the saver drew on (a step changes a few
// lines or dots; a whole rescan of the 640x480 pixels was most of a present's cost).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "machine/host.h"

namespace host::terminal {

class PictureChanges {
public:
    // The columns [left, right) of a row that hold every changed pixel of it; empty when none.
    struct Span {
        int left = 0;
        int right = 0;

        bool Changed() const { return right > left; }
        void Add(Span other) {
            if (!other.Changed()) {
                return;
            }
            left = Changed() ? std::min(left, other.left) : other.left;
            right = std::max(right, other.right);
        }
    };
    using Rows = std::array<Span, machine::kVgaHeight>;

    // Gives in `changed` the spans of the rows of `frame` that differ from the last picture taken
    // (every row the first time, after Forget, or when the palette changed), and takes `frame` as
    // the last picture. Returns whether any row changed.
    bool Take(const machine::GraphicsFrame& frame, Rows& changed);
    // The next Take marks every row.
    void Forget() { known_ = false; }

    // The runs of image columns that show pixels changed in the last Take, for the image rows
    // [first_row, end_row) of an image `source_x.size()` x `height` pixels whose column x shows
    // picture column source_x[x]: whole cells of `cell_width` columns (the last one cut at the
    // image's edge), runs a few cells apart joined, since each run sent costs a command.
    std::vector<Span> ChangedRuns(int first_row, int end_row, int height,
                                  const std::vector<int>& source_x, int cell_width) const;

private:
    static constexpr int kBlock = 8; // pixels of a row compared as one
    // Bit b: pixels [b * kBlock, b * kBlock + kBlock) of a row changed.
    using Blocks = std::array<uint64_t, 2>;

    std::array<Blocks, machine::kVgaHeight> blocks_{};
    std::vector<uint8_t> pixels_;
    std::array<uint32_t, machine::kVgaColours> rgb_{};
    bool known_ = false;
};

} // namespace host::terminal
