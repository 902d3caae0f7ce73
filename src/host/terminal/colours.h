// The look of a text attribute on a terminal: the VGA palette, how a colour or a monochrome
// adapter shows an attribute byte, and the SGR sequences that give that look at each colour
// depth a terminal offers, or with no colour at all.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace host::terminal {

// Monochrome sends no colour: a bright foreground is bold, a look on a background other than
// black is reverse video, and underline and blink stay as they are.
enum class ColourDepth : uint8_t { Ansi16, Palette256, TrueColour, Monochrome };

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    bool operator==(const Rgb&) const = default;
};

// The 16 colours of the VGA text palette, in BIOS order (0 black, 1 blue ... 6 brown ... 15
// white).
inline constexpr std::array<Rgb, 16> kVgaPalette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// The ANSI colour index (0 black, 1 red, 2 green, 3 yellow, 4 blue ..., 8-15 bright) of a BIOS
// colour: the BIOS puts blue in bit 0 and red in bit 2, ANSI the other way round. The mapping is
// its own inverse.
constexpr uint8_t AnsiIndex(uint8_t bios_colour) {
    const auto colour = static_cast<uint8_t>(bios_colour & 0x0F);
    return static_cast<uint8_t>((colour & 0x0A) | (colour & 1) << 2 | (colour & 4) >> 2);
}

// The xterm 256-colour entry nearest to a BIOS colour, chosen from the colour cube and the grey
// ramp (entries 16-255), which stay fixed where the first 16 follow the user's theme.
uint8_t Xterm256Index(uint8_t bios_colour);

// What a cell looks like, in BIOS colours. The background is 0-7: bit 7 of an attribute is
// blink, never a bright background.
struct CellLook {
    uint8_t foreground = 7;
    uint8_t background = 0;
    bool blink = false;
    bool underline = false;

    bool operator==(const CellLook&) const = default;
};

// How the adapter shows attribute `attr`. A colour adapter shows the colours as they are; a
// monochrome one knows only normal, bright, reverse, underline and invisible, drawn here in
// greys.
CellLook LookOf(uint8_t attr, bool monochrome);

// How a terminal takes colours. The Linux console has 16 colours only, takes a bright
// foreground as bold, and shows blink over a bright background, so it ignores the depth, but
// for Monochrome, which it shows like any other terminal.
struct SgrDialect {
    ColourDepth depth = ColourDepth::TrueColour;
    bool linux_console = false;
    // Grey on black in the terminal's default colours (IsTerminalDefault): for text screens,
    // not for pictures, whose every colour is exact.
    bool plain_is_default = false;
    // At 24-bit colour, a colour that is exactly an entry of the fixed part of the 256-colour
    // palette (black 16, white 231) goes out as that shorter entry: for text screens.
    bool fixed_entries = false;
};

// Light grey on black with nothing else, the DOS prompt's colour (attribute 07), is drawn on a
// text screen in the terminal's own default colours (the reset pen) at every colour depth: the
// screen a program leaves behind, its blank cells and its teletype text, then look like the
// terminal around it. Only this exact look maps there; grey on another background keeps its
// explicit colours.
constexpr bool IsTerminalDefault(const CellLook& look) {
    return look.foreground == 7 && look.background == 0 && !look.blink && !look.underline;
}

// Appends the SGR sequence that changes the terminal's pen from `from` (nothing: not known) to
// `to`, or nothing when they are equal: the attributes that changed, or a reset and the whole
// look where that is shorter.
void AppendSgr(std::string& out, const std::optional<CellLook>& from, const CellLook& to,
               SgrDialect dialect);

// Whether a look shows no glyph in the Monochrome depth: the foreground is the background.
constexpr bool HidesGlyph(const CellLook& look) { return look.foreground == look.background; }

} // namespace host::terminal
