// Where topic text breaks into the lines of the help window's text area. The viewer lays out a
// loaded topic with it and the help compiler checks every topic's page limits with it, so the
// two always see the same lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace help {

// The screen columns the text area fills, left..right: the first line of a topic may fill all
// of them (61 in the help window), every line after a break one fewer.
struct TextColumns {
    int left = 0;
    int right = 0;
};

struct LineBreaks {
    // Where each line begins, then where the last one ends: lines + 1 entries.
    std::vector<size_t> starts;
    // The first byte that overflowed a line with no place to break after the line's start: the
    // word stays whole there (it is clipped when drawn).
    std::optional<size_t> unbroken_at;
};

// Breaks topic text: a line breaks after a space, before a "#" or a keyword, and after "%";
// codes count the columns they show (a colour none, a keyword its width and one for a 0 that
// ends its name early). Columns are counted wide, so a run or keyword of up to 255 cells always
// overflows its line. After an automatic break the count restarts from the bytes carried over.
// Operands missing at the end of a damaged text read as 0. At most `max_lines` lines are made:
// the text past them is left out, and the last entry is where it would have begun.
LineBreaks BreakTopicLines(std::span<const uint8_t> text, TextColumns columns,
                           size_t max_lines = SIZE_MAX);

} // namespace help
