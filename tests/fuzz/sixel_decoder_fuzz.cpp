// Any bytes as a sixel picture's data: decoding never crashes and keeps within its bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/window/sixel_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view dcs(reinterpret_cast<const char*>(data), size);
    if (const auto picture = host::window::DecodeSixel(dcs)) {
        if (picture->width > host::window::kMaxSixelSide ||
            picture->height > host::window::kMaxSixelSide ||
            picture->pixels.size() !=
                static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height)) {
            __builtin_trap();
        }
    }
    return 0;
}
