// Sixel pictures, as a program sends them in a device control string, decoded into pixels.
//
// The payload is what follows ESC P: the parameters P1;P2;P3, the final `q`, then the data:
// raster attributes ("Pan;Pad;Ph;Pv), colour definitions (#n;2;r;g;b in percent, #n;1;h;l;s in
// DEC's hue, lightness and saturation), colour selection (#n), repeats (!count), the graphics
// carriage return ($) and new line (-), and the sixels themselves (? to ~). With P2 = 1 pixels
// the picture leaves unset stay transparent; otherwise they show colour register 0.
//
// Bounded: a picture is cut at kMaxSixelSide pixels each way, so no input makes a larger one,
// and numbers that would overflow are held at a limit.
#pragma once

#include <optional>
#include <string_view>

#include "host/window/window_cell.h"

namespace host::window {

inline constexpr int kMaxSixelSide = 4096;

// True when a device control string (what follows ESC P) is a sixel picture.
bool IsSixel(std::string_view dcs);

// The picture, or nothing when the payload is no sixel picture or draws nothing.
std::optional<Picture> DecodeSixel(std::string_view dcs);

} // namespace host::window
