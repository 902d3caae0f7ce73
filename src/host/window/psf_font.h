// Console fonts in the PSF formats (version 1 and 2), as the Linux console keeps them: a fixed
// cell of glyph bitmaps and a Unicode table that says which code points each glyph shows.
// Reading never trusts the file: a damaged or truncated font is refused with a reason.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace host::window {

struct PsfFont {
    int width = 0;  // pixels per glyph row
    int height = 0; // rows per glyph
    int glyph_count = 0;
    std::vector<uint8_t> bitmaps; // glyph_count glyphs, each `height` rows of RowBytes() bytes
    std::unordered_map<char32_t, int> glyph_of; // code point -> glyph index

    int RowBytes() const { return (width + 7) / 8; }
    // Whether pixel (x, y) of glyph `glyph` is set; the leftmost pixel is a byte's high bit.
    bool Pixel(int glyph, int x, int y) const {
        const size_t row =
            (static_cast<size_t>(glyph) * static_cast<size_t>(height) + static_cast<size_t>(y)) *
            static_cast<size_t>(RowBytes());
        return ((bitmaps[row + static_cast<size_t>(x / 8)] >> (7 - x % 8)) & 1) != 0;
    }
    // The glyph that shows `ch`, or -1.
    int Find(char32_t ch) const {
        const auto found = glyph_of.find(ch);
        return found == glyph_of.end() ? -1 : found->second;
    }
};

// The largest font file read, uncompressed: far beyond any console font, and small enough that
// a file that inflates without end is refused before it costs much memory.
inline constexpr size_t kMaxPsfBytes = size_t{8} << 20;

// Parses an uncompressed PSF1 or PSF2 font. A font without a Unicode table shows ASCII at the
// glyphs of the same number. nullopt, with `error` a sentence, when the bytes are no usable font.
std::optional<PsfFont> ParsePsf(std::span<const uint8_t> bytes, std::string& error);

// Reads the font file at `path`, gzipped or not.
std::optional<PsfFont> ReadPsfFile(const std::string& path, std::string& error);

} // namespace host::window
