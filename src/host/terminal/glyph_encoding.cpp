#include "host/terminal/glyph_encoding.h"

#include <algorithm>
#include <string>

#include "machine/cp437.h"

namespace host::terminal {
namespace {

// C0 and C1 controls, DEL included: bytes a terminal would act on instead of showing.
bool IsControl(char32_t code_point) {
    return code_point < 0x20 || (code_point >= 0x7F && code_point < 0xA0);
}

// Plain ASCII for 00h-1Fh (0 is a blank) and for 80h-FFh: accented letters lose their accent,
// arrows and triangles point with < > ^ v, shades and blocks grow darker . : # and lines are
// drawn with - = | +.
constexpr std::string_view kLowStandIns = " oo*****#o#o+dd*><|!PS-|^v><L-^v";
constexpr std::string_view kHighStandIns = "CueaaaaceeeiiiAA"  // 80h
                                           "EaAooouuyOUcLYPf"  // 90h
                                           "aiounNao?--//!<>"  // A0h
                                           ".:#|++++++|+++++"  // B0h
                                           "++++-++++++++=++"  // C0h
                                           "+++++++++++#_##\"" // D0h
                                           "aBGpSsutFTOd8fen"  // E0h
                                           "=+><()/~o..vn2# "; // F0h
constexpr char kDelStandIn = '^';                              // 7Fh, a house

// The line-drawing set's letter for each line and corner of B3h-DAh (0: not a line). Single
// and double lines both become the terminal's one kind: x vertical, q horizontal, l k m j the
// corners, t u w v the tees, n the cross.
constexpr std::string_view kLineLetters = "xuuukkuxkjjjkmvwtqnttmlvwtqnvvwwmmllnnjl";
constexpr uint8_t kFirstLine = 0xB3;

char LineLetter(uint8_t ch) {
    if (ch < kFirstLine || ch >= kFirstLine + kLineLetters.size()) {
        return 0;
    }
    return kLineLetters[ch - kFirstLine];
}

Glyph Utf8Glyph(uint8_t ch) {
    char32_t code_point = machine::Cp437ToUnicode(ch);
    if (IsControl(code_point)) {
        code_point = U' ';
    }
    std::string utf8;
    machine::AppendUtf8(utf8, code_point);
    Glyph glyph;
    glyph.length = static_cast<uint8_t>(std::min(utf8.size(), glyph.bytes.size()));
    std::copy_n(utf8.begin(), glyph.length, glyph.bytes.begin());
    glyph.narrow = code_point < 0x7F;
    return glyph;
}

Glyph SevenBitGlyph(uint8_t ch) {
    Glyph glyph;
    glyph.length = 1;
    glyph.narrow = true;
    if (const char letter = LineLetter(ch)) {
        glyph.bytes[0] = letter;
        glyph.set = GlyphSet::Lines;
        return glyph;
    }
    glyph.bytes[0] = AsciiStandIn(ch);
    // The line-drawing set replaces 5Fh-7Eh with its own pictures.
    glyph.set = glyph.bytes[0] >= 0x5F ? GlyphSet::Ascii : GlyphSet::Any;
    return glyph;
}

} // namespace

GlyphTable MakeGlyphTable(bool utf8) {
    GlyphTable table{};
    for (size_t ch = 0; ch < table.size(); ++ch) {
        const auto byte = static_cast<uint8_t>(ch);
        table[ch] = utf8 ? Utf8Glyph(byte) : SevenBitGlyph(byte);
    }
    return table;
}

char AsciiStandIn(uint8_t cp437) {
    if (cp437 < kLowStandIns.size()) {
        return kLowStandIns[cp437];
    }
    if (cp437 < 0x7F) {
        return static_cast<char>(cp437);
    }
    if (cp437 == 0x7F) {
        return kDelStandIn;
    }
    return kHighStandIns[cp437 - 0x80u];
}

} // namespace host::terminal
