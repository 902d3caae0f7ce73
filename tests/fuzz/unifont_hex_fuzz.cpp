// Feeds arbitrary text to the Unifont .hex reader and, when it reads as a font, draws every
// glyph and looks up every code point of the plane and some beyond: never a crash or a read past
// the end, and a font that is accepted holds only 8- and 16-wide glyphs that its code points map
// to.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "host/window/unifont_hex.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const std::optional<host::window::HexFont> font = host::window::ParseUnifontHex(
        std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!font) {
        Require(!error.empty());
        return 0;
    }
    Require(font->GlyphCount() > 0);
    int mapped = 0;
    for (char32_t ch = 0; ch <= 0xFFFF; ++ch) {
        const int glyph = font->Find(ch);
        Require(glyph >= -1 && glyph < font->GlyphCount());
        mapped += glyph >= 0 ? 1 : 0;
    }
    for (const char32_t beyond : {U'\U00010000', U'\U0010FFFF', char32_t{0xFFFFFFFF}}) {
        Require(font->Find(beyond) == -1);
    }
    Require(mapped == font->GlyphCount());
    for (int glyph = 0; glyph < font->GlyphCount(); ++glyph) {
        const int width = font->Width(glyph);
        Require(width == 8 || width == 16);
        for (int y = 0; y < host::window::HexFont::kHeight; ++y) {
            Require(width == 16 || font->RowBits(glyph, y) < 0x100);
        }
    }
    return 0;
}
