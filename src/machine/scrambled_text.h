// Texts that the programs keep scrambled in their data (the About box, the banner lines) and turn
// back into text when shown: a record is
// a key byte, one scrambled byte per character (the key minus the character, modulo 256) and a
// zero byte. Scramble makes such a record at compile time from plain text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace machine {

// The record of `text` (N - 1 characters) with `key`. No character may equal the key, whose
// scrambled byte would be the record's end; such a text does not compile.
template <size_t N>
consteval std::array<uint8_t, N + 1> Scramble(const char (&text)[N], uint8_t key) {
    std::array<uint8_t, N + 1> record{};
    record[0] = key;
    for (size_t i = 0; i + 1 < N; ++i) {
        const auto ch = static_cast<uint8_t>(text[i]);
        if (ch == key) {
            throw "a character equals the key"; // not a constant expression: a compile error
        }
        record[i + 1] = static_cast<uint8_t>(key - ch);
    }
    record[N] = 0;
    return record;
}

// The plain text of a record: each byte after the key up to the zero byte, subtracted from the
// key modulo 256. A character that comes out as zero ends the text.
std::string UnscrambleText(const uint8_t* record);

} // namespace machine
