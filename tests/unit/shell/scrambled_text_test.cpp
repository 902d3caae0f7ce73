// Scrambled texts: each stored byte is the key minus the character.
#include <gtest/gtest.h>

#include <cstdint>

#include "machine/scrambled_text.h"

namespace {

using machine::Scramble;
using machine::UnscrambleText;

TEST(ScrambledTextTest, StoredBytesAreTheKeyMinusEachCharacter) {
    constexpr auto record = Scramble("Hi!", 0x10);
    const uint8_t expected[] = {0x10, 0xC8, 0xA7, 0xEF, 0};
    ASSERT_EQ(record.size(), sizeof expected);
    for (size_t i = 0; i < record.size(); ++i) {
        EXPECT_EQ(record[i], expected[i]) << "byte " << i;
    }
    EXPECT_EQ(UnscrambleText(record.data()), "Hi!");
}

TEST(ScrambledTextTest, TextEndsAtTheZeroByteOrAtACharacterThatComesOutAsZero) {
    const uint8_t ends_early[] = {0x41, 0xD2, 0xD6, 0, 0xC9, 0}; // "ok", then "x" after the end
    EXPECT_EQ(UnscrambleText(ends_early), "ok");
    const uint8_t zero_character[] = {0x41, 0xE0, 0x41, 0xDF, 0}; // "a", a zero, "b"
    EXPECT_EQ(UnscrambleText(zero_character), "a");
    const uint8_t empty[] = {0x7F, 0};
    EXPECT_EQ(UnscrambleText(empty), "");
}

} // namespace
