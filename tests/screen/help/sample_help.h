// The help file most window tests open: help on help, a 40-line topic with two keywords, two
// short topics, and an index of 28 entries.
#pragma once

#include <string>
#include <vector>

#include "support/help_test_file.h"

namespace help_test {

// Topic 1: "First line.", then "See Second and Third." (keywords at columns 15-20 and 26-32 of
// row 5), then "Line 3" to "Line 40".
inline std::string SampleTopic1() {
    std::string text =
        "First line.%See " + Keyword(6, 2, "Second") + " and " + Keyword(7, 3, "Third") + ".%";
    for (int line = 3; line <= 40; ++line) {
        text += "Line " + std::to_string(line) + (line < 40 ? "%" : "");
    }
    return text + "$";
}

inline const std::vector<IndexEntrySource>& SampleEntries() {
    static const std::vector<IndexEntrySource> entries = {
        {"Apple", 1},   {"Banana", 2}, {"Berry", 3},   {"Cherry", 1},   {"Date", 2},   {"Fig", 3},
        {"Grape", 1},   {"Kiwi", 2},   {"Lemon", 3},   {"Lime", 1},     {"Mango", 2},  {"Melon", 3},
        {"Nut", 1},     {"Olive", 2},  {"Orange", 3},  {"Peach", 1},    {"Pear", 2},   {"Plum", 3},
        {"Quince", 1},  {"Raisin", 2}, {"Rhubarb", 3}, {"Sloe", 1},     {"Tomato", 2}, {"Ugli", 3},
        {"Vanilla", 1}, {"Walnut", 2}, {"Yam", 3},     {"Zucchini", 1},
    };
    return entries;
}

inline HelpFileBuilder SampleBuilder() {
    HelpFileBuilder builder;
    builder.Topic(0, "Help on help.%Keys and the mouse.$", 0x11)
        .Topic(1, SampleTopic1(), 0x5A)
        .Topic(2, "Topic two. " + Keyword(4, 1, "Back") + "$", 0xC3)
        .Topic(3, "Topic three.$", 0x07)
        .Index("Index of help", SampleEntries());
    return builder;
}

inline std::string SampleFile() { return SampleBuilder().Build(); }

} // namespace help_test
