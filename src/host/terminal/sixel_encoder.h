// A small sixel encoder for pictures of at most 16 colours: one DCS image of indexed pixels,
// each colour register set from the colour its index shows. Pixels the image leaves unset (the
// rows below the last one in its last band of six) keep what the terminal showed there.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace host::terminal {

// Appends a sixel image of `width` x `height` pixels, row by row, each a colour index 0..15
// that shows `rgb[index]` (0xRRGGBB). It is drawn with its top-left corner at the cursor's
// cell, one image pixel to a terminal pixel.
void AppendSixel(const uint8_t* pixels, int width, int height, const std::array<uint32_t, 16>& rgb,
                 std::string& out);

} // namespace host::terminal
