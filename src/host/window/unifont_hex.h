// Glyphs in GNU Unifont's .hex form: one character a line, `XXXX:` and then its bitmap as hex
// digits, 32 for an 8x16 glyph or 64 for a 16x16 (double-width) one, each row's leftmost pixel
// in its first digit's high bit. Debian's `unifont` package keeps every visible character of the
// Basic Multilingual Plane this way. Reading never trusts the file: a line that is not one of
// these forms, a code point beyond U+FFFF or a second glyph for a code point is skipped, and a
// file too large to be a font is refused.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host::window {

// The largest .hex file read: Debian's whole Basic Multilingual Plane is about 3.7 MB, and every
// one of its 65,536 code points as a 16x16 glyph would take under 5 MB.
inline constexpr size_t kMaxHexBytes = size_t{16} << 20;

class HexFont {
public:
    static constexpr int kHeight = 16;

    // The glyph for `ch`, or -1.
    int Find(char32_t ch) const;
    // 8 or 16.
    int Width(int glyph) const { return glyphs_[static_cast<size_t>(glyph)].width; }
    // Row `y` of `glyph`: bit x set for pixel x.
    uint16_t RowBits(int glyph, int y) const {
        return glyphs_[static_cast<size_t>(glyph)].rows[static_cast<size_t>(y)];
    }
    int GlyphCount() const { return static_cast<int>(glyphs_.size()); }
    // Lines that were not glyphs, a code point's second glyph included.
    int SkippedLines() const { return skipped_lines_; }

private:
    friend std::optional<HexFont> ParseUnifontHex(std::string_view text, std::string& error);
    struct HexGlyph {
        std::array<uint16_t, kHeight> rows{};
        uint8_t width = 8;
    };
    std::vector<int32_t> glyph_of_; // code point -> glyph, -1 for none; 65,536 entries
    std::vector<HexGlyph> glyphs_;
    int skipped_lines_ = 0;
};

// Reads a .hex font. nullopt, with `error` a sentence, when the text is too large or holds no
// glyph at all.
std::optional<HexFont> ParseUnifontHex(std::string_view text, std::string& error);

// Reads the .hex file at `path`, gzipped or not.
std::optional<HexFont> ReadUnifontHexFile(const std::string& path, std::string& error);

} // namespace host::window
