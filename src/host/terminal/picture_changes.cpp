/*
 * Compares each frame with a kept copy of the one before, so that a presenter can send only what
 * differs. Take records the changed blocks of every source row and then updates the copy;
 * ChangedRuns reads those blocks to find which cells of the scaled picture need sending. Its
 * answer therefore describes the latest Take, which has to come first.
 */
#include "host/terminal/picture_changes.h"

#include <algorithm>
#include <cstring>

namespace host::terminal {

bool PictureChanges::Take(const machine::GraphicsFrame& frame, Rows& changed) {
    using machine::kVgaWidth;
    // A new palette can recolour pixels whose indices stayed the same, so it marks every row
    // whole, as an unknown last frame does.
    const bool all = !known_ || frame.rgb != rgb_;
    pixels_.resize(machine::kVgaPixels);
    bool any = false;
    for (size_t y = 0; y < changed.size(); ++y) {
        const size_t start = y * kVgaWidth;
        uint8_t* kept = pixels_.data() + start;
        const uint8_t* now = frame.pixels + start;
        Span span;
        if (all) {
            span = {0, kVgaWidth};
        } else if (std::memcmp(kept, now, kVgaWidth) != 0) {
            // The memcmp found a difference, so both scans stop inside the row. With pixels 10 and
            // 20 changed, the span is {10, 21}.
            int left = 0;
            while (kept[left] == now[left]) {
                ++left;
            }
            int right = kVgaWidth;
            while (kept[right - 1] == now[right - 1]) {
                --right;
            }
            span = {left, right};
        }
        Blocks& blocks = blocks_[y];
        blocks = {};
        for (int block = span.left / kBlock; block * kBlock < span.right; ++block) {
            const int at = block * kBlock;
            // Has to come before the copy below, which makes the rows equal. Block 70 sets bit 6
            // of word 1.
            if (all || std::memcmp(kept + at, now + at, kBlock) != 0) {
                blocks[static_cast<size_t>(block / 64)] |= uint64_t{1} << (block % 64);
            }
        }
        if (span.Changed()) {
            std::memcpy(kept + span.left, now + span.left,
                        static_cast<size_t>(span.right - span.left));
            any = true;
        }
        changed[y] = span;
    }
    rgb_ = frame.rgb;
    known_ = true;
    return any;
}

std::vector<PictureChanges::Span> PictureChanges::ChangedRuns(int first_row, int end_row,
                                                              int height,
                                                              const std::vector<int>& source_x,
                                                              int cell_width) const {
    // Cells of picture columns this far apart or nearer are sent as one run.
    constexpr int kJoinedGap = 3;
    std::vector<Span> runs;
    const auto width = static_cast<int>(source_x.size());
    if (width == 0 || height <= 0) {
        return runs;
    }
    Blocks rows{};
    int last_source = -1;
    for (int y = first_row; y < end_row; ++y) {
        const int source = y * machine::kVgaHeight / height;
        if (source != last_source) {
            last_source = source;
            rows[0] |= blocks_[static_cast<size_t>(source)][0];
            rows[1] |= blocks_[static_cast<size_t>(source)][1];
        }
    }
    if ((rows[0] | rows[1]) == 0) {
        return runs;
    }
    const auto changed = [&rows](int block) {
        return (rows[static_cast<size_t>(block / 64)] >> (block % 64) & 1) != 0;
    };
    for (int left = 0; left < width; left += cell_width) {
        const int right = std::min(left + cell_width, width);
        // A block that reaches across a cell's edge marks both cells, so a cell may be sent
        // although none of its own pixels changed.
        const int first_block = source_x[static_cast<size_t>(left)] / kBlock;
        const int last_block = source_x[static_cast<size_t>(right - 1)] / kBlock;
        bool any = false;
        for (int block = first_block; block <= last_block && !any; ++block) {
            any = changed(block);
        }
        if (!any) {
            continue;
        }
        // With cells 8 wide the limit is 24 columns: after a run ending at 16, a changed cell at
        // 40 extends it to 48, unchanged cells included, while one at 48 would start a new run.
        if (!runs.empty() && left - runs.back().right <= kJoinedGap * cell_width) {
            runs.back().right = right;
        } else {
            runs.push_back({left, right});
        }
    }
    return runs;
}

} // namespace host::terminal
