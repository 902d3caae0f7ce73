// The glyphs the window draws characters with: the VGA's console font first; for the code page 437
// symbols it lacks (☻♥♣♠◘◙♂♀♪♫☼►◄▬↨∟⌂) and the double box-drawing lines it draws as single ones,
// a font of the same VGA look from the same package; Unifont
// for anything else; the block elements as geometry; and a visible box for a character that none
// of the fonts has, so no character is ever drawn as nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/window/psf_font.h"

namespace host::window {

struct FontFiles {
    std::string vga = "/usr/share/consolefonts/Uni2-VGA16.psf.gz";
    std::string unifont = "/usr/share/consolefonts/Unifont-APL8x16.psf.gz";
    // VGA-style glyphs for the symbols Uni2-VGA16 lacks and its double lines (Unifont-APL8x16 has
    // only 512 glyphs and few of those symbols).
    std::string vga_symbols = "/usr/share/consolefonts/FullGreek-VGA16.psf.gz";
};

enum class GlyphSource : uint8_t { Blank, Vga, VgaSymbols, Unifont, Block, Replacement };

// One character's glyph as the painter draws it: `width` x `height` font pixels (16 wide for a
// double-width glyph); for a block element the painter asks BlockPixel instead.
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

    // From fonts already read; the fallbacks may be absent.
    GlyphSet(PsfFont vga, std::optional<PsfFont> unifont,
             std::optional<PsfFont> vga_symbols = std::nullopt);

    // The glyph for `ch`; `wide` asks for a double-width glyph (a replacement box spans both
    // cells; a font glyph keeps the font's width).
    Glyph Find(char32_t ch, bool wide = false) const;
    // Whether font pixel (x, y) of `glyph` is set (x < glyph.width, y < glyph.height).
    bool Pixel(const Glyph& glyph, int x, int y) const;
    // Row `y` of `glyph` at once: bit x set for pixel x (glyphs are at most 64 pixels wide).
    uint64_t RowBits(const Glyph& glyph, int y) const;

    // Why a fallback font is missing, empty when both were read.
    const std::string& FallbackProblem() const { return fallback_problem_; }

private:
    PsfFont vga_;
    std::optional<PsfFont> unifont_;
    std::optional<PsfFont> vga_symbols_;
    std::string fallback_problem_;
};

} // namespace host::window
