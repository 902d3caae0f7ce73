/*
 * Clears the picture and sets palette registers, raising the serial so the machine sees a change.
 */
#include "machine/graphics_adapter.h"

namespace machine {

void GraphicsAdapter::Reset() {
    pixels_.fill(0);
    for (int i = 0; i < kVgaColours; ++i) {
        palette_[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i);
    }
    ++serial_;
}

void GraphicsAdapter::SetPalette(int index, uint8_t colour) {
    // Only the low four bits count: index 17 sets register 1.
    palette_[static_cast<std::size_t>(index & 15)] = static_cast<uint8_t>(colour & 15);
    ++serial_;
}

} // namespace machine
