/*
 * Turns the text of a .hex font into a glyph table that is looked up by code point. The file
 * reader hands the loaded text to the parser, which walks it line by line, checks each line in
 * full and only then stores its glyph. Lookups go through an index of one entry per code point
 * into a dense glyph list, so a glyph number stays valid as long as its font.
 */
#include "host/window/unifont_hex.h"

#include <array>

#include "host/window/font_file.h"

namespace host::window {
namespace {

constexpr size_t kCodePoints = 0x10000;
constexpr size_t kMinCodeDigits = 4;
constexpr size_t kMaxCodeDigits = 6;
constexpr size_t kNarrowDigits = 32; // 16 rows of 2 digits
constexpr size_t kWideDigits = 64;   // 16 rows of 4 digits

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// An empty string gives 0 and more than eight digits would lose the high ones, so callers bound
// the length first.
std::optional<uint32_t> HexNumber(std::string_view digits) {
    uint32_t value = 0;
    for (const char c : digits) {
        const int digit = HexDigit(c);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value << 4 | static_cast<uint32_t>(digit);
    }
    return value;
}

// Each byte with its bits in the opposite order: the file's leftmost pixel is a row's high bit,
// the glyph's is bit 0.
constexpr std::array<uint8_t, 256> kReversed = [] {
    std::array<uint8_t, 256> table{};
    for (size_t byte = 0; byte < table.size(); ++byte) {
        for (size_t bit = 0; bit < 8; ++bit) {
            if (((byte >> bit) & 1) != 0) {
                table[byte] = static_cast<uint8_t>(table[byte] | 0x80U >> bit);
            }
        }
    }
    return table;
}();

// For width 16 the two bytes swap places as well as reversing their bits: row 0xC000, the two
// leftmost pixels, becomes 0x0003.
uint16_t LeftmostFirst(uint32_t row, int width) {
    if (width == 8) {
        return kReversed[row & 0xFF];
    }
    return static_cast<uint16_t>(kReversed[(row >> 8) & 0xFF] | kReversed[row & 0xFF] << 8);
}

} // namespace

// The bounds check also covers a default-constructed font, whose table is empty.
int HexFont::Find(char32_t ch) const {
    if (ch >= glyph_of_.size()) {
        return -1;
    }
    return glyph_of_[ch];
}

std::optional<HexFont> ParseUnifontHex(std::string_view text, std::string& error) {
    if (text.size() > kMaxHexBytes) {
        error = "it is too large to be a Unifont .hex font";
        return std::nullopt;
    }
    HexFont font;
    font.glyph_of_.assign(kCodePoints, -1);
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline consumes the rest, which ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty()) {
            continue;
        }
        const size_t colon = line.find(':');
        const std::string_view code = line.substr(0, colon);
        const std::string_view bitmap =
            colon == std::string_view::npos ? std::string_view{} : line.substr(colon + 1);
        // The length is checked before converting: six digits fit in 24 bits, and an empty code
        // never reads as 0.
        const std::optional<uint32_t> ch =
            code.size() >= kMinCodeDigits && code.size() <= kMaxCodeDigits ? HexNumber(code)
                                                                           : std::nullopt;
        // The range test must come before the table lookup it guards. A line without a colon has
        // an empty bitmap and fails on its size.
        if (!ch || *ch >= kCodePoints || font.glyph_of_[*ch] >= 0 ||
            (bitmap.size() != kNarrowDigits && bitmap.size() != kWideDigits)) {
            ++font.skipped_lines_;
            continue;
        }
        HexFont::HexGlyph glyph;
        // 32 digits give 2 a row and width 8; 64 give 4 and width 16.
        const size_t row_digits = bitmap.size() / HexFont::kHeight;
        glyph.width = static_cast<uint8_t>(row_digits * 4);
        bool good = true;
        for (size_t y = 0; y < HexFont::kHeight && good; ++y) {
            const std::optional<uint32_t> row =
                HexNumber(bitmap.substr(y * row_digits, row_digits));
            good = row.has_value();
            if (good) {
                glyph.rows[y] = LeftmostFirst(*row, glyph.width);
            }
        }
        if (!good) {
            ++font.skipped_lines_;
            continue;
        }
        // The index is taken before the push, so it is the new glyph's position. A line rejected
        // above leaves its code point free for a later one.
        font.glyph_of_[*ch] = static_cast<int32_t>(font.glyphs_.size());
        font.glyphs_.push_back(glyph);
    }
    if (font.glyphs_.empty()) {
        error = "it holds no Unifont .hex glyph";
        return std::nullopt;
    }
    return font;
}

std::optional<HexFont> ReadUnifontHexFile(const std::string& path, std::string& error) {
    const std::optional<std::string> text =
        ReadFontFile(path, kMaxHexBytes, "a Unifont .hex font", error);
    if (!text) {
        return std::nullopt;
    }
    std::optional<HexFont> font = ParseUnifontHex(*text, error);
    if (!font) {
        error = "the font " + path + " cannot be used: " + error;
    }
    return font;
}

} // namespace host::window
