// Text colours as words: "yellow on blue", "blinking white on red", or a number 0..255.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace menus_text {

// The colour in words: the foreground (16 names), " on ", the background (the first 8 names),
// "blinking " before them when bit 7 is set. Every byte has its own words.
std::string ColourWords(uint8_t colour);

// The colour that words name, as ColourWords writes them (case and runs of blanks do not matter;
// "grey" is taken for "gray"); nothing for anything else.
std::optional<uint8_t> ParseColourWords(std::string_view words);

} // namespace menus_text
