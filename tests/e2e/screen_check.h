// Compares what libvterm shows with the video memory a program should have on screen: the
// character of every cell (code page 437 as Unicode), its colours and its blink. Attribute 07
// must show in the terminal's default colours.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "pty_terminal.h"

namespace e2e {

enum class ColourCheck : uint8_t {
    Rgb,    // 24-bit colour: the exact VGA palette
    Ansi16, // the 16 ANSI colour indices
    Ignore, // characters only
};

// "" when the top-left 80x25 cells match `expected`, else the first differences, readable.
std::string CompareScreen(const PtyTerminal& terminal, const std::array<uint16_t, 2000>& expected,
                          ColourCheck colours);

} // namespace e2e
