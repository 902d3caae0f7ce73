// PNG files of the graphics framebuffer, through libpng: written as 4-bit palette images, read
// back as colour values for tests that compare pictures.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "machine/graphics_adapter.h"

namespace host::png {

// A picture as colours, 0xRRGGBB per pixel, row by row.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    bool operator==(const RgbImage&) const = default;
};

// The adapter's picture as it shows (each pixel through the palette).
RgbImage CaptureScreen(const machine::GraphicsAdapter& adapter);
// Writes the adapter's picture to `path` (replaced atomically) when nothing is there or a
// regular file is; false when it cannot, with the reason in `error` when given. A symbolic link,
// a directory, a device, a FIFO or a socket at `path` is refused and left as it was.
bool WritePng(const std::string& path, const machine::GraphicsAdapter& adapter,
              std::string* error = nullptr);
// Reads a PNG file of any colour type; nothing when it cannot be read (a missing, damaged or
// absurdly large file), with the reason in `error` when given.
std::optional<RgbImage> ReadPng(const std::string& path, std::string* error = nullptr);

} // namespace host::png
