// The VGA's 640x480 16-colour graphics mode (BIOS video mode 12h): a framebuffer of one colour
// index per pixel and the sixteen palette registers, each naming one of the sixteen standard
// colours. The graphics library draws into it; the machine presents it when it changed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace machine {

inline constexpr uint8_t kVideoModeVgaGraphics = 0x12;
inline constexpr int kVgaWidth = 640;
inline constexpr int kVgaHeight = 480;
inline constexpr size_t kVgaPixels = static_cast<size_t>(kVgaWidth) * kVgaHeight;
inline constexpr int kVgaColours = 16;

// The sixteen standard colours as the VGA's DAC shows them, 0xRRGGBB (colour 6 is brown).
inline constexpr std::array<uint32_t, kVgaColours> kVgaRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

class GraphicsAdapter {
public:
    // The framebuffer starts black. It is zeroed memory from the allocator, not written here, so
    // a program that never draws (the menu) pays for none of its pages.
    GraphicsAdapter();

    // Mode 12h set: a black screen and the default palette (index i shows colour i).
    void Reset();

    // kVgaWidth * kVgaHeight colour indices 0..15, row by row from the top-left pixel.
    uint8_t* Pixels() { return pixels_.get(); }
    const uint8_t* Pixels() const { return pixels_.get(); }

    // Every drawing operation calls this once after it wrote pixels, so that the machine knows
    // the picture changed.
    void Drawn() { ++serial_; }
    // Changes with every Drawn and palette change.
    uint64_t Serial() const { return serial_; }

    // Palette register `index` (0..15): the standard colour (0..15) that index shows.
    uint8_t Palette(int index) const { return palette_[static_cast<std::size_t>(index & 15)]; }
    void SetPalette(int index, uint8_t colour);
    // The colour that pixel value `index` shows, 0xRRGGBB.
    uint32_t Rgb(int index) const { return kVgaRgb[Palette(index)]; }

private:
    struct Free {
        void operator()(uint8_t* bytes) const { std::free(bytes); }
    };
    void ResetPalette();

    std::unique_ptr<uint8_t, Free> pixels_;
    std::array<uint8_t, kVgaColours> palette_{};
    uint64_t serial_ = 0;
};

} // namespace machine
