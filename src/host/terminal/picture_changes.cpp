#include "host/terminal/picture_changes.h"

#include <cstring>

namespace host::terminal {

bool PictureChanges::Take(const machine::GraphicsFrame& frame, Rows& changed) {
    using machine::kVgaWidth;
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

} // namespace host::terminal
