#include "host/window/vga_palette.h"

#include <algorithm>
#include <array>

namespace host::window {
namespace {

// The VGA's text colours: 170 for a channel that is on, 85 added by intensity, and the brown
// of colour 6 (its green halved).
constexpr std::array<Rgb, 16> kVga{{
    {0, 0, 0},
    {0, 0, 170},
    {0, 170, 0},
    {0, 170, 170},
    {170, 0, 0},
    {170, 0, 170},
    {170, 85, 0},
    {170, 170, 170},
    {85, 85, 85},
    {85, 85, 255},
    {85, 255, 85},
    {85, 255, 255},
    {255, 85, 85},
    {255, 85, 255},
    {255, 255, 85},
    {255, 255, 255},
}};

// xterm's levels for each axis of the colour cube.
constexpr std::array<uint8_t, 6> kCubeLevels{0, 95, 135, 175, 215, 255};

// A terminal numbers its first eight colours red before blue (ANSI: 1 red, 3 yellow, 4 blue);
// the VGA numbers them blue first. The terminal's colour n shows as the VGA's kFromAnsi[n].
constexpr std::array<int, 8> kFromAnsi{0, 4, 2, 6, 1, 5, 3, 7};

constexpr int kCubeStart = 16;
constexpr int kGreyStart = 232;

} // namespace

Rgb VgaColour(int index) { return kVga[static_cast<size_t>(index & 15)]; }

Rgb IndexedColour(int index) {
    index = std::clamp(index, 0, 255);
    if (index < kCubeStart) {
        return VgaColour(kFromAnsi[static_cast<size_t>(index & 7)] | (index & 8));
    }
    if (index < kGreyStart) {
        const int cube = index - kCubeStart;
        return {kCubeLevels[static_cast<size_t>(cube / 36)],
                kCubeLevels[static_cast<size_t>(cube / 6 % 6)],
                kCubeLevels[static_cast<size_t>(cube % 6)]};
    }
    const auto grey = static_cast<uint8_t>(8 + 10 * (index - kGreyStart));
    return {grey, grey, grey};
}

} // namespace host::window
