// How the characters of code page 437 are sent to a terminal: as UTF-8 where the locale says
// the terminal takes it, else in 7-bit bytes only, the lines and corners in the VT100
// line-drawing set (designated as G0 with ESC ( 0, and put back with ESC ( B) and everything
// else as a plain ASCII stand-in (the table is in docs/ascii-terminals.md).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace host::terminal {

// The G0 character set a glyph's byte needs. Bytes 20h-5Eh look the same in ASCII and in the
// line-drawing set, so they need neither.
enum class GlyphSet : uint8_t { Any, Ascii, Lines };

struct Glyph {
    std::array<char, 4> bytes{};
    uint8_t length = 0;
    // One column wide on every terminal: ASCII and the line-drawing set, not the rest of
    // Unicode, which turns wide where East Asian ambiguous characters are shown wide.
    bool narrow = false;
    GlyphSet set = GlyphSet::Any;
};

using GlyphTable = std::array<Glyph, 256>;

// The glyphs of all 256 characters, controls shown as blanks: UTF-8 (`utf8`), or 7-bit.
GlyphTable MakeGlyphTable(bool utf8);

// The plain ASCII stand-in for a character (20h-7Eh), lines included: for text that is sent
// without control of the character set, such as a program's teletype output.
char AsciiStandIn(uint8_t cp437);

inline constexpr std::string_view kLineDrawingSet = "\x1b(0";
inline constexpr std::string_view kAsciiSet = "\x1b(B";

} // namespace host::terminal
