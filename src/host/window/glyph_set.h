// The glyphs the window draws characters with: the VGA's console font first; for the code page 437
// symbols it lacks (☻♥♣♠◘◙♂♀♪♫☼►◄▬↨∟⌂) and the double box-drawing lines it draws as single ones,
// a font of the same VGA look from the same package; Unifont's console font for anything else,
// then the whole of Unifont's Basic Multilingual Plane (CJK, Hangul, ... in 16x16 glyphs for
// double-width characters); the block elements as geometry; and a visible box for a character
// that none of the fonts has, so no character is ever drawn as nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/window/psf_font.h"
#include "host/window/unifont_hex.h"

namespace host::window {

struct FontFiles {
    std::string vga = "/usr/share/consolefonts/Uni2-VGA16.psf.gz";
    std::string unifont = "/usr/share/consolefonts/Unifont-APL8x16.psf.gz";
    // VGA-style glyphs for the symbols Uni2-VGA16 lacks and its double lines (Unifont-APL8x16 has
    // only 512 glyphs and few of those symbols).
    std::string vga_symbols = "/usr/share/consolefonts/FullGreek-VGA16.psf.gz";
    // Every visible character of the Basic Multilingual Plane (Debian's `unifont`), read only
    // when a character none of the fonts above has is first drawn.
    std::string unifont_hex = "/usr/share/unifont/unifont.hex";
};

enum class GlyphSource : uint8_t {
    Blank,
    Vga,
    VgaSymbols,
    Unifont,
    Block,
    Replacement,
    UnifontHex
};

// One character's glyph as the painter draws it: `width` x `height` font pixels (16 wide for a
// double-width glyph); for a block element the painter asks BlockPixel instead. A 16-wide .hex
// glyph asked for a single cell is 8 wide: each pixel set where either of its two columns is.
struct Glyph {
    GlyphSource source = GlyphSource::Blank;
    char32_t ch = U' ';
    int index = 0;
    int width = 8;
    int height = 16;
};

class GlyphSet {
public:
    // Reads both fonts. nullopt, with `error` a sentence for the user, when the VGA font cannot be
    // used; a missing or damaged fallback font only loses its glyphs (FallbackProblem says why).
    static std::optional<GlyphSet> Load(const FontFiles& files, std::string& error);

    // From fonts already read; the fallbacks may be absent. The .hex font at `unifont_hex` (none
    // when empty) is read at the first character that only it can have.
    GlyphSet(PsfFont vga, std::optional<PsfFont> unifont,
             std::optional<PsfFont> vga_symbols = std::nullopt, std::string unifont_hex = {});

    // The glyph for `ch`; `wide` asks for a double-width glyph (a replacement box spans both
    // cells; a font glyph keeps the font's width, a 16-wide .hex glyph in a single cell is
    // squeezed into it).
    Glyph Find(char32_t ch, bool wide = false) const;
    // Whether font pixel (x, y) of `glyph` is set (x < glyph.width, y < glyph.height).
    bool Pixel(const Glyph& glyph, int x, int y) const;
    // Row `y` of `glyph` at once: bit x set for pixel x (glyphs are at most 64 pixels wide).
    uint64_t RowBits(const Glyph& glyph, int y) const;

    // Why a fallback font is missing, empty when all were read. The .hex font's problem joins it
    // once that font has been read.
    const std::string& FallbackProblem() const { return fallback_problem_; }
    // How many times the .hex font has been read: 0 until a character needs it, then 1.
    int HexReads() const { return hex_reads_; }

private:
    const HexFont* Hex() const;

    PsfFont vga_;
    std::optional<PsfFont> unifont_;
    std::optional<PsfFont> vga_symbols_;
    std::string hex_path_;
    // The .hex font is read on the first miss of the other fonts, from a const Find; the glyph
    // set is used on the window's main thread only, so plain mutable members keep that state.
    mutable std::optional<HexFont> hex_;
    mutable int hex_reads_ = 0;
    mutable std::string fallback_problem_;
};

} // namespace host::window
