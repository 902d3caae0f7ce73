/*
 * Turns a colour byte into words and back. Both directions share one table of sixteen names, where
 * a name's index is its colour number: the low four bits hold the foreground, the next three the
 * background, and bit 7 blinking. Reading splits the text into normalised words, then looks up the
 * names on either side of "on".
 */
#include "menus_text/colour_names.h"

#include <array>
#include <cctype>
#include <vector>

namespace menus_text {
namespace {

constexpr std::array<std::string_view, 16> kColourNames = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light gray",    "dark gray", "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow",    "white",
};
constexpr uint8_t kBlinkBit = 0x80;
constexpr std::string_view kBlinking = "blinking";
constexpr std::string_view kOn = "on";

// The words of a text, lower-cased, with "grey" read as "gray".
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if (c == ' ' || c == '\t') {
            if (!word.empty()) {
                words.push_back(word);
                word.clear();
            }
            continue;
        }
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (!word.empty()) {
        words.push_back(word);
    }
    for (std::string& each : words) {
        if (each == "grey") {
            each = "gray";
        }
    }
    return words;
}

// The colour named by words[begin, end), when they are one whole name.
std::optional<uint8_t> NameAt(const std::vector<std::string>& words, size_t begin, size_t end) {
    // Joining with single blanks lets "light   gray" match its two-word name. An empty range gives
    // an empty name, which matches nothing, so "on blue" is refused.
    std::string name;
    for (size_t i = begin; i < end; ++i) {
        name += (i > begin ? " " : "") + words[i];
    }
    for (size_t i = 0; i < kColourNames.size(); ++i) {
        if (kColourNames[i] == name) {
            return static_cast<uint8_t>(i);
        }
    }
    return std::nullopt;
}

} // namespace

std::string ColourWords(uint8_t colour) {
    std::string words = (colour & kBlinkBit) != 0 ? std::string(kBlinking) + " " : std::string();
    words += kColourNames[colour & 0x0F];
    words += " on ";
    words += kColourNames[(colour >> 4) & 0x07];
    return words;
}

std::optional<uint8_t> ParseColourWords(std::string_view text) {
    std::vector<std::string> words = Words(text);
    size_t begin = 0;
    uint8_t colour = 0;
    if (!words.empty() && words[0] == kBlinking) {
        colour = kBlinkBit;
        begin = 1;
    }
    // The first "on" divides the text; a second one falls into the background part and makes its
    // lookup fail.
    size_t on = begin;
    while (on < words.size() && words[on] != kOn) {
        ++on;
    }
    if (on == words.size()) {
        return std::nullopt;
    }
    const std::optional<uint8_t> fore = NameAt(words, begin, on);
    const std::optional<uint8_t> back = NameAt(words, on + 1, words.size());
    // The background has three bits: "light red" is 12, and 12 << 4 would set the blinking bit.
    if (!fore || !back || *back > 7) {
        return std::nullopt;
    }
    // "blinking yellow on blue" gives 0x80 | 1 << 4 | 14, which is 0x9E.
    return static_cast<uint8_t>(colour | *back << 4 | *fore);
}

} // namespace menus_text
