// Every topic laid out as the viewer will lay it out, with the viewer's own line breaking: the
// number of lines, the width of each line and the keywords on each page.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace helpc {

// The text area's columns on screen; the first line may fill 61 of them, every later one 60.
inline constexpr uint8_t kTextLeft = 11;
inline constexpr uint8_t kTextRight = 71;
inline constexpr int kTextWidth = kTextRight - kTextLeft + 1;
// Rows of the text area: the lines one page shows.
inline constexpr int kPageRows = 18;

struct LineTable {
    // Where each line begins, then the text's length: lines + 1 entries.
    std::vector<size_t> starts;
    // A word with no break candidate was too wide: the viewer keeps it whole on a line it
    // overflows. The position of the byte that overflowed.
    std::optional<size_t> unsound_at;
};

// Breaks topic text (its final "$" included) into the help window's text area as the viewer
// does (help::BreakTopicLines), with no limit on the number of lines.
LineTable BreakLines(std::span<const uint8_t> text);

// What one line shows: its width in cells and the positions of its keywords.
struct LineShape {
    int width = 0;
    std::vector<size_t> keywords;
};
LineShape MeasureLine(std::span<const uint8_t> text, size_t begin, size_t end);

} // namespace helpc
