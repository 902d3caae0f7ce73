// Code page 437, the character set of every text inside the machine, and its boundary with the
// host's UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace machine {

// The Unicode code point that shows CP437 byte `ch` on screen; the glyphs of 01h-1Fh and 7Fh
// are the smileys, arrows and the house, and 00h shows as a blank.
char32_t Cp437ToUnicode(uint8_t ch);

// The CP437 byte for a Unicode code point, when the code page has one. Both the glyph of a
// control byte (U+263A) and ASCII controls (U+0001) map back to their byte.
std::optional<uint8_t> UnicodeToCp437(char32_t code_point);

// Appends the UTF-8 encoding of a code point.
void AppendUtf8(std::string& out, char32_t code_point);

// CP437 text to UTF-8, byte by byte through the glyph table (text as shown on screen).
std::string Cp437ToUtf8(std::string_view cp437);

// UTF-8 text to CP437. Characters the code page lacks, and bytes that are not valid UTF-8,
// each become `replacement`.
std::string Utf8ToCp437(std::string_view utf8, char replacement = '?');

// Decodes one UTF-8 sequence at the start of `bytes`. Returns the code point and its length,
// or nothing when the bytes are not (or not yet) a whole valid sequence.
struct Utf8Char {
    char32_t code_point = 0;
    int length = 0;
};
std::optional<Utf8Char> DecodeUtf8(std::string_view bytes);

} // namespace machine
