// Which pixels of the graphics picture changed since the last one a presenter sent, as a span of
// columns in each row: it keeps a copy of that picture and compares row by row, so that a
// present samples and sends only what the saver drew on (a step changes a few lines or dots; a
// whole rescan of the 640x480 pixels was most of a present's cost).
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

private:
    std::vector<uint8_t> pixels_;
    std::array<uint32_t, machine::kVgaColours> rgb_{};
    bool known_ = false;
};

} // namespace host::terminal
