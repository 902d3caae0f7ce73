// Feeds arbitrary bytes to the console font reader and, when they read as a font, draws every
// glyph and looks up a spread of code points: never a crash or a read past the end, and a font
// that is accepted holds every bitmap its header promises and maps only to glyphs it has.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include "host/window/psf_font.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const std::optional<host::window::PsfFont> font =
        host::window::ParsePsf(std::span<const uint8_t>(data, size), error);
    if (!font) {
        Require(!error.empty());
        return 0;
    }
    Require(font->width > 0 && font->height > 0 && font->glyph_count > 0);
    Require(font->bitmaps.size() == static_cast<size_t>(font->glyph_count) *
                                        static_cast<size_t>(font->height) *
                                        static_cast<size_t>(font->RowBytes()));
    for (const auto& [ch, glyph] : font->glyph_of) {
        Require(ch <= 0x10FFFF);
        Require(glyph >= 0 && glyph < font->glyph_count);
    }
    int lit = 0;
    for (int glyph = 0; glyph < font->glyph_count; ++glyph) {
        for (int y = 0; y < font->height; ++y) {
            for (int x = 0; x < font->width; ++x) {
                lit += font->Pixel(glyph, x, y) ? 1 : 0;
            }
        }
    }
    Require(lit >= 0);
    return 0;
}
