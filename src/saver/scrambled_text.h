// Texts kept scrambled in the program and turned back into text only when shown: a record is
// a key byte, one byte per character (the key minus the character, modulo 256) and a zero
// byte. Scramble makes a record at compile time from plain text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace saver {

// The record of `text` (N - 1 characters) under `key`. A character equal to the key would
// scramble to the record's end, so such a text does not compile.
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

} // namespace saver
