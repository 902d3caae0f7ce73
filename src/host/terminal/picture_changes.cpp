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
        const bool row_changed =
            all || std::memcmp(pixels_.data() + start, frame.pixels + start, kVgaWidth) != 0;
        if (row_changed) {
            std::memcpy(pixels_.data() + start, frame.pixels + start, kVgaWidth);
        }
        changed[y] = row_changed;
        any = any || row_changed;
    }
    rgb_ = frame.rgb;
    known_ = true;
    return any;
}

} // namespace host::terminal
