/*
 * Turns the bytes of a PSF1 or PSF2 console font into a PsfFont. ParsePsf chooses the format by
 * its magic number, and the format's parser checks the header's sizes before it uses them.
 * TakeBitmaps must run before a table is read, because the length of the copied bitmaps tells
 * where the table begins. Each failure gives up the whole font and leaves its reason in `error`;
 * ReadPsfFile adds the path to a parsing failure.
 */
#include "host/window/psf_font.h"

#include "host/window/font_file.h"

namespace host::window {
namespace {

constexpr uint8_t kPsf1Magic0 = 0x36;
constexpr uint8_t kPsf1Magic1 = 0x04;
constexpr uint8_t kPsf1Mode512 = 0x01;
constexpr uint8_t kPsf1ModeHasTable = 0x02;
constexpr uint8_t kPsf1ModeHasSequences = 0x04;
constexpr size_t kPsf1HeaderBytes = 4;
constexpr uint16_t kPsf1Separator = 0xFFFF;
constexpr uint16_t kPsf1StartSequence = 0xFFFE;

constexpr uint32_t kPsf2Magic = 0x864AB572;
constexpr uint32_t kPsf2HasTable = 0x01;
constexpr size_t kPsf2HeaderBytes = 32;
constexpr uint8_t kPsf2Separator = 0xFF;
constexpr uint8_t kPsf2StartSequence = 0xFE;

// Beyond these a header is damaged rather than a font.
constexpr uint32_t kMaxGlyphSide = 64;
constexpr uint32_t kMaxGlyphs = 65536;

// The caller must have checked that four bytes exist at `at`. Putting the value together byte by
// byte makes it independent of alignment and of the host's byte order, and widening first keeps
// the shift by 24 out of a signed int.
uint32_t Le32(std::span<const uint8_t> bytes, size_t at) {
    return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
           uint32_t{bytes[at + 3]} << 24;
}

// A UTF-8 sequence's code point at `at`, advancing `at`; nullopt for a malformed one.
std::optional<char32_t> DecodeUtf8(std::span<const uint8_t> bytes, size_t& at) {
    // Needs `at` to be inside `bytes`. `at` moves only on success, so after a failure it still
    // points at the lead byte.
    const uint8_t lead = bytes[at];
    int extra = 0;
    char32_t ch = 0;
    if (lead < 0x80) {
        ch = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        ch = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        ch = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        ch = lead & 0x07u;
    } else {
        // A continuation byte (0x80 to 0xBF) or a byte from 0xF8 up cannot start a sequence.
        return std::nullopt;
    }
    // The lead byte counts among those left, so a three-byte sequence with two bytes left gives 2
    // <= 2 and is refused.
    if (bytes.size() - at <= static_cast<size_t>(extra)) {
        return std::nullopt;
    }
    for (int i = 1; i <= extra; ++i) {
        const uint8_t next = bytes[at + static_cast<size_t>(i)];
        if ((next & 0xC0) != 0x80) {
            return std::nullopt;
        }
        // Each continuation byte adds six bits: E2 94 80 goes from 0x02 to 0x94 to 0x2500.
        ch = ch << 6 | (next & 0x3Fu);
    }
    at += static_cast<size_t>(extra) + 1;
    return ch;
}

// The first code point given for a glyph wins, so a later duplicate cannot take it over.
void Map(PsfFont& font, char32_t ch, int glyph) {
    // A four-byte sequence can carry values up to 0x1FFFFF; those past the end of Unicode are left
    // out without refusing the font.
    if (ch <= 0x10FFFF) {
        font.glyph_of.emplace(ch, glyph);
    }
}

// Without a table, printable ASCII maps to the glyph of the same number. The glyph_count bound
// keeps a small font from naming glyphs it lacks: with 64 glyphs only 0x20 to 0x3F are mapped.
void MapAscii(PsfFont& font) {
    for (int ch = 0x20; ch < 0x7F && ch < font.glyph_count; ++ch) {
        Map(font, static_cast<char32_t>(ch), ch);
    }
}

// The table after a PSF1 font's glyphs: per glyph, 16-bit code points up to 0xFFFF, with
// combining sequences (after 0xFFFE) that a single cell cannot show and so are skipped.
bool ReadPsf1Table(std::span<const uint8_t> table, PsfFont& font, std::string& error) {
    size_t at = 0;
    for (int glyph = 0; glyph < font.glyph_count; ++glyph) {
        bool in_sequence = false;
        // Only the separator ends a glyph's list, so a glyph with no code points still needs one.
        // Bytes after the last glyph's separator are ignored.
        for (;;) {
            // `at` never passes the table's size, so the subtraction cannot wrap.
            if (table.size() - at < 2) {
                error = "the font's Unicode table is cut short";
                return false;
            }
            // Stored low byte first: 41 00 is 0x0041.
            const auto value = static_cast<uint16_t>(table[at] | table[at + 1] << 8);
            at += 2;
            if (value == kPsf1Separator) {
                break;
            }
            if (value == kPsf1StartSequence) {
                // Stays set until the separator, so everything after the first sequence mark is
                // skipped for this glyph.
                in_sequence = true;
            } else if (!in_sequence) {
                Map(font, value, glyph);
            }
        }
    }
    return true;
}

// The table after a PSF2 font's glyphs: per glyph, UTF-8 code points up to 0xFF, sequences
// after 0xFE.
bool ReadPsf2Table(std::span<const uint8_t> table, PsfFont& font, std::string& error) {
    size_t at = 0;
    for (int glyph = 0; glyph < font.glyph_count; ++glyph) {
        bool in_sequence = false;
        for (;;) {
            if (at >= table.size()) {
                error = "the font's Unicode table is cut short";
                return false;
            }
            const uint8_t lead = table[at];
            // 0xFF and 0xFE never occur in UTF-8, so testing for them before decoding cannot
            // mistake part of a character for a mark.
            if (lead == kPsf2Separator) {
                ++at;
                break;
            }
            if (lead == kPsf2StartSequence) {
                ++at;
                in_sequence = true;
                continue;
            }
            // Code points inside a sequence are decoded too, though not mapped: that is how `at`
            // gets past them, and damage there still refuses the font.
            const std::optional<char32_t> ch = DecodeUtf8(table, at);
            if (!ch) {
                error = "the font's Unicode table is damaged";
                return false;
            }
            if (!in_sequence) {
                Map(font, *ch, glyph);
            }
        }
    }
    return true;
}

// Takes the glyph bitmaps that follow a header, when the file holds them all.
bool TakeBitmaps(std::span<const uint8_t> bytes, size_t offset, PsfFont& font, std::string& error) {
    const size_t glyph_bytes =
        static_cast<size_t>(font.height) * static_cast<size_t>(font.RowBytes());
    // The parsers have bounded the factors by now: at most 65536 glyphs of 64 rows of 8 bytes, or
    // 33,554,432 bytes, so the product cannot overflow.
    const size_t total = glyph_bytes * static_cast<size_t>(font.glyph_count);
    // The offset is tested first so that the subtraction cannot wrap.
    if (offset > bytes.size() || bytes.size() - offset < total) {
        error = "the font file is cut short: its glyphs are not all there";
        return false;
    }
    font.bitmaps.assign(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                        bytes.begin() + static_cast<std::ptrdiff_t>(offset + total));
    return true;
}

std::optional<PsfFont> ParsePsf1(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() < kPsf1HeaderBytes) {
        error = "the font file is cut short";
        return std::nullopt;
    }
    const uint8_t mode = bytes[2];
    PsfFont font;
    // PSF1 has no width field; its glyphs are 8 pixels wide, one byte per row.
    font.width = 8;
    font.height = bytes[3];
    font.glyph_count = (mode & kPsf1Mode512) != 0 ? 512 : 256;
    // The height is a single byte and could be as large as 255, so it needs the limit as well.
    if (font.height == 0 || font.height > static_cast<int>(kMaxGlyphSide)) {
        error = "the font's glyph height (" + std::to_string(font.height) + ") is not usable";
        return std::nullopt;
    }
    if (!TakeBitmaps(bytes, kPsf1HeaderBytes, font, error)) {
        return std::nullopt;
    }
    // Either flag means that a table follows, and one reader handles both kinds.
    if ((mode & (kPsf1ModeHasTable | kPsf1ModeHasSequences)) != 0) {
        if (!ReadPsf1Table(bytes.subspan(kPsf1HeaderBytes + font.bitmaps.size()), font, error)) {
            return std::nullopt;
        }
    } else {
        MapAscii(font);
    }
    return font;
}

std::optional<PsfFont> ParsePsf2(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.size() < kPsf2HeaderBytes) {
        error = "the font file is cut short";
        return std::nullopt;
    }
    const uint32_t header_size = Le32(bytes, 8);
    const uint32_t flags = Le32(bytes, 12);
    const uint32_t length = Le32(bytes, 16);
    const uint32_t char_size = Le32(bytes, 20);
    const uint32_t height = Le32(bytes, 24);
    const uint32_t width = Le32(bytes, 28);
    // Checked before the size comparison below, so that its multiplication stays small.
    if (width == 0 || width > kMaxGlyphSide || height == 0 || height > kMaxGlyphSide) {
        error = "the font's glyph size (" + std::to_string(width) + "x" + std::to_string(height) +
                ") is not usable";
        return std::nullopt;
    }
    if (length == 0 || length > kMaxGlyphs) {
        error = "the font's glyph count (" + std::to_string(length) + ") is not usable";
        return std::nullopt;
    }
    // Rows are padded to whole bytes: a glyph 9 wide and 16 high takes 16 * ((9 + 7) / 8) = 32
    // bytes. TakeBitmaps works out its size from width and height, so a header that disagrees
    // would put glyphs and table in the wrong place.
    if (char_size != height * ((width + 7) / 8)) {
        error = "the font's header is damaged: its glyph size does not match its bitmaps";
        return std::nullopt;
    }
    // The header may be longer than the 32 bytes read here; the bitmaps start at header_size, not
    // at 32.
    if (header_size < kPsf2HeaderBytes || header_size > bytes.size()) {
        error = "the font's header is damaged";
        return std::nullopt;
    }
    PsfFont font;
    font.width = static_cast<int>(width);
    font.height = static_cast<int>(height);
    font.glyph_count = static_cast<int>(length);
    if (!TakeBitmaps(bytes, header_size, font, error)) {
        return std::nullopt;
    }
    if ((flags & kPsf2HasTable) != 0) {
        if (!ReadPsf2Table(bytes.subspan(header_size + font.bitmaps.size()), font, error)) {
            return std::nullopt;
        }
    } else {
        MapAscii(font);
    }
    return font;
}

} // namespace

std::optional<PsfFont> ParsePsf(std::span<const uint8_t> bytes, std::string& error) {
    // Each length test guards the reads after it. The two magics differ in their first byte, 0x36
    // and 0x72, so the order of the tests does not matter.
    if (bytes.size() >= 2 && bytes[0] == kPsf1Magic0 && bytes[1] == kPsf1Magic1) {
        return ParsePsf1(bytes, error);
    }
    if (bytes.size() >= 4 && Le32(bytes, 0) == kPsf2Magic) {
        return ParsePsf2(bytes, error);
    }
    error = "it is not a PSF console font";
    return std::nullopt;
}

std::optional<PsfFont> ReadPsfFile(const std::string& path, std::string& error) {
    const std::optional<std::string> file =
        ReadFontFile(path, kMaxPsfBytes, "a console font", error);
    if (!file) {
        return std::nullopt;
    }
    // Only a view of `file`; the parsers copy the bitmaps out, so the returned font does not
    // depend on it.
    const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(file->data()),
                                         file->size());
    std::optional<PsfFont> font = ParsePsf(bytes, error);
    if (!font) {
        // The parser's reason becomes the tail of the message, as in "cannot be used: it is not a
        // PSF console font".
        error = "the font " + path + " cannot be used: " + error;
    }
    return font;
}

} // namespace host::window
