#include "machine/graphics_adapter.h"

#include <algorithm>
#include <new>

namespace machine {

GraphicsAdapter::GraphicsAdapter() : pixels_(static_cast<uint8_t*>(std::calloc(kVgaPixels, 1))) {
    if (!pixels_) {
        throw std::bad_alloc();
    }
    ResetPalette();
}

void GraphicsAdapter::Reset() {
    std::fill_n(pixels_.get(), kVgaPixels, uint8_t{0});
    ResetPalette();
}

void GraphicsAdapter::ResetPalette() {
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
