// Colours in words: every byte has words of its own that read back to it, and the reader takes
// the spellings an administrator is likely to write while refusing anything that names no colour.
#include <gtest/gtest.h>

#include <optional>

#include "menus_text/colour_names.h"

namespace {

using menus_text::ColourWords;
using menus_text::ParseColourWords;

TEST(ColourNamesTest, EveryByteReadsBackFromItsWords) {
    for (int value = 0; value < 256; ++value) {
        const auto colour = static_cast<uint8_t>(value);
        EXPECT_EQ(ParseColourWords(ColourWords(colour)), colour) << ColourWords(colour);
    }
    EXPECT_EQ(ColourWords(0x1E), "yellow on blue");
    EXPECT_EQ(ColourWords(0xCF), "blinking white on red");
    EXPECT_EQ(ColourWords(0x78), "dark gray on light gray");
}

TEST(ColourNamesTest, SpellingsTakenAndRefused) {
    struct Case {
        const char* words;
        std::optional<uint8_t> colour;
    };
    const Case cases[] = {
        {"Yellow On Blue", 0x1E},
        {"  light   grey on  black ", 0x07},
        {"BLINKING light red on green", 0xAC},
        {"yellow on yellow", std::nullopt}, // a background is one of the first eight
        {"purple on blue", std::nullopt},
        {"yellow", std::nullopt},
        {"on blue", std::nullopt},
        {"yellow on", std::nullopt},
        {"yellow on blue on red", std::nullopt},
        {"blinking", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseColourWords(c.words), c.colour) << "'" << c.words << "'";
    }
}

} // namespace
