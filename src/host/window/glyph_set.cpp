/*
 * Picks a glyph for a character from several fonts and answers which of its pixels are set. Load
 * reads the console fonts, and only the VGA one is required. Find walks the sources in a fixed
 * order and returns a small record of source, index and size, which Pixel and RowBits later use to
 * reach the same font again. A glyph must therefore go back to the set that found it. The .hex
 * font is read inside Find, when the earlier sources have all missed.
 */
#include "host/window/glyph_set.h"

#include <string>
#include <utility>

#include "host/window/block_glyphs.h"

namespace host::window {
namespace {

// The replacement box: an outline inset from the cell's edges, one font pixel thick.
constexpr int kBoxTop = 2;
constexpr int kBoxBottom = 13; // last row of the outline, inclusive
constexpr int kBoxInset = 1;

// For a width of 8 the outline runs along columns 1 and 6 and rows 2 and 13; for 16 the right side
// moves to column 14.
bool BoxPixel(int x, int y, int width) {
    const int left = kBoxInset;
    const int right = width - 1 - kBoxInset;
    if (y < kBoxTop || y > kBoxBottom || x < left || x > right) {
        return false;
    }
    return y == kBoxTop || y == kBoxBottom || x == left || x == right;
}

// The symbols font has the VGA's ► and ◄ only under the triangles' code points.
char32_t SymbolAlias(char32_t ch) {
    switch (ch) {
    case U'\u25BA':
        return U'\u25B6';
    case U'\u25C4':
        return U'\u25C0';
    default:
        return 0;
    }
}

// Uni2-VGA16 folds the double and mixed box-drawing lines (═ ║ ╔ ╤ ...) into its single-line
// glyphs; the symbols font has them all in the same VGA shapes, so it comes first for these.
bool SymbolsFirst(char32_t ch) { return ch >= U'\u2500' && ch <= U'\u257F'; }

// Appends to the problems instead of replacing them, so two failed fonts give one text joined by
// "; ".
std::optional<PsfFont> ReadFallback(const std::string& path, std::string& problems) {
    std::string error;
    std::optional<PsfFont> font = ReadPsfFile(path, error);
    if (!font) {
        problems += (problems.empty() ? "" : "; ") + error;
    }
    return font;
}

} // namespace

std::optional<GlyphSet> GlyphSet::Load(const FontFiles& files, std::string& error) {
    std::optional<PsfFont> vga = ReadPsfFile(files.vga, error);
    if (!vga) {
        return std::nullopt;
    }
    // A file can parse as a font and still lack ordinary text; without this check, letters would
    // come from the fallbacks or as boxes.
    if (vga->Find(U'A') < 0) {
        error = "the font " + files.vga + " cannot be used: it has no Latin letters";
        return std::nullopt;
    }
    std::string fallback_problem;
    std::optional<PsfFont> unifont = ReadFallback(files.unifont, fallback_problem);
    std::optional<PsfFont> vga_symbols = ReadFallback(files.vga_symbols, fallback_problem);
    GlyphSet glyphs(std::move(*vga), std::move(unifont), std::move(vga_symbols), files.unifont_hex);
    glyphs.fallback_problem_ = std::move(fallback_problem);
    return glyphs;
}

GlyphSet::GlyphSet(PsfFont vga, std::optional<PsfFont> unifont, std::optional<PsfFont> vga_symbols,
                   std::string unifont_hex)
    : vga_(std::move(vga)), unifont_(std::move(unifont)), vga_symbols_(std::move(vga_symbols)),
      hex_path_(std::move(unifont_hex)) {}

const HexFont* GlyphSet::Hex() const {
    // The count goes up before the read, so a file that fails is not opened again for each further
    // missing character. An empty path leaves it at 0.
    if (hex_reads_ == 0 && !hex_path_.empty()) {
        ++hex_reads_;
        std::string error;
        hex_ = ReadUnifontHexFile(hex_path_, error);
        if (!hex_) {
            fallback_problem_ += (fallback_problem_.empty() ? "" : "; ") + error;
        } else if (hex_->SkippedLines() > 0) {
            fallback_problem_ +=
                (fallback_problem_.empty() ? "" : "; ") + std::string("the font ") + hex_path_ +
                " has " + std::to_string(hex_->SkippedLines()) +
                (hex_->SkippedLines() == 1 ? " damaged line" : " damaged lines") + ", skipped";
        }
    }
    return hex_ ? &*hex_ : nullptr;
}

// The first source that has the character wins, so the order of these steps decides the look.
// Character 0 gives the default Blank glyph, which has no pixels set.
Glyph GlyphSet::Find(char32_t ch, bool wide) const {
    if (ch == 0) {
        return {};
    }
    if (IsBlockElement(ch)) {
        return {GlyphSource::Block, ch, 0, 8, 16};
    }
    if (SymbolsFirst(ch) && vga_symbols_) {
        if (const int index = vga_symbols_->Find(ch); index >= 0) {
            return {GlyphSource::VgaSymbols, ch, index, vga_symbols_->width, vga_symbols_->height};
        }
    }
    if (const int index = vga_.Find(ch); index >= 0) {
        return {GlyphSource::Vga, ch, index, vga_.width, vga_.height};
    }
    if (vga_symbols_) {
        // The character's own code point is tried before its alias, where 0 means there is none.
        // U+25BA may thus get the index of U+25B6, while the glyph's ch stays U+25BA.
        for (const char32_t wanted : {ch, SymbolAlias(ch)}) {
            if (const int index = wanted != 0 ? vga_symbols_->Find(wanted) : -1; index >= 0) {
                return {GlyphSource::VgaSymbols, ch, index, vga_symbols_->width,
                        vga_symbols_->height};
            }
        }
    }
    if (unifont_) {
        if (const int index = unifont_->Find(ch); index >= 0) {
            return {GlyphSource::Unifont, ch, index, unifont_->width, unifont_->height};
        }
    }
    if (const HexFont* hex = Hex()) {
        if (const int index = hex->Find(ch); index >= 0) {
            // A 16-wide glyph wanted for one cell is reported as 8 wide; RowBits notices the
            // difference from the font's own width and folds the columns.
            return {GlyphSource::UnifontHex, ch, index, wide ? hex->Width(index) : 8,
                    HexFont::kHeight};
        }
    }
    return {GlyphSource::Replacement, ch, 0, wide ? 16 : 8, 16};
}

bool GlyphSet::Pixel(const Glyph& glyph, int x, int y) const {
    switch (glyph.source) {
    case GlyphSource::Vga:
        return vga_.Pixel(glyph.index, x, y);
    case GlyphSource::VgaSymbols:
        return vga_symbols_->Pixel(glyph.index, x, y);
    case GlyphSource::Unifont:
        return unifont_->Pixel(glyph.index, x, y);
    case GlyphSource::Replacement:
        return BoxPixel(x, y, glyph.width);
    case GlyphSource::Block:
        return BlockPixel(glyph.ch, x, y, glyph.width, glyph.height, 1);
    case GlyphSource::UnifontHex:
        // Pixel asks RowBits here, while RowBits asks Pixel for the other sources; the two do not
        // recurse because RowBits handles .hex glyphs first.
        return ((RowBits(glyph, y) >> x) & 1) != 0;
    case GlyphSource::Blank:
        break;
    }
    return false;
}

uint64_t GlyphSet::RowBits(const Glyph& glyph, int y) const {
    if (glyph.source == GlyphSource::UnifontHex) {
        // hex_ is already loaded here, since Find returns this source only after Hex gave it a
        // font.
        const uint16_t row = hex_->RowBits(glyph.index, y);
        if (glyph.width >= hex_->Width(glyph.index)) {
            return row;
        }
        // A double-width glyph in one cell: its column pairs folded into one, so that no
        // stroke is lost.
        uint64_t bits = 0;
        // Bits 2x and 2x+1 become bit x: a row of binary 1001 has one bit in each of its first two
        // pairs and folds to binary 11.
        for (int x = 0; x < glyph.width; ++x) {
            if (((row >> (2 * x)) & 3) != 0) {
                bits |= uint64_t{1} << x;
            }
        }
        return bits;
    }
    uint64_t bits = 0;
    // The limit of 64 keeps the shift below the width of the result, beyond which it would be
    // undefined.
    for (int x = 0; x < glyph.width && x < 64; ++x) {
        if (Pixel(glyph, x, y)) {
            bits |= uint64_t{1} << x;
        }
    }
    return bits;
}

} // namespace host::window
