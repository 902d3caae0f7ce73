#include "host/window/glyph_set.h"

#include <utility>

#include "host/window/block_glyphs.h"

namespace host::window {
namespace {

// The replacement box: an outline inset from the cell's edges, one font pixel thick.
constexpr int kBoxTop = 2;
constexpr int kBoxBottom = 13; // last row of the outline, inclusive
constexpr int kBoxInset = 1;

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
    if (vga->Find(U'A') < 0) {
        error = "the font " + files.vga + " cannot be used: it has no Latin letters";
        return std::nullopt;
    }
    std::string fallback_problem;
    std::optional<PsfFont> unifont = ReadFallback(files.unifont, fallback_problem);
    std::optional<PsfFont> vga_symbols = ReadFallback(files.vga_symbols, fallback_problem);
    GlyphSet glyphs(std::move(*vga), std::move(unifont), std::move(vga_symbols));
    glyphs.fallback_problem_ = std::move(fallback_problem);
    return glyphs;
}

GlyphSet::GlyphSet(PsfFont vga, std::optional<PsfFont> unifont, std::optional<PsfFont> vga_symbols)
    : vga_(std::move(vga)), unifont_(std::move(unifont)), vga_symbols_(std::move(vga_symbols)) {}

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
    case GlyphSource::Blank:
        break;
    }
    return false;
}

uint64_t GlyphSet::RowBits(const Glyph& glyph, int y) const {
    uint64_t bits = 0;
    for (int x = 0; x < glyph.width && x < 64; ++x) {
        if (Pixel(glyph, x, y)) {
            bits |= uint64_t{1} << x;
        }
    }
    return bits;
}

} // namespace host::window
