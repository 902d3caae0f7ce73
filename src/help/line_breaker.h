// Breaking a loaded topic into the lines of the text area: lineStarts and lineCount.
#pragma once

#include <cstdint>

namespace help {

// A topic has at most this many lines (lineCount, lines + 1, is 8-bit).
inline constexpr int kMaxTopicLines = 254;

// Fills lineStarts with the start of every line of textBuffer[0, textLength) and one entry
// for the end: the first line may fill the 61 columns textLeft..textRight, every later line 60.
// A line breaks after a space, before a "#" or a keyword, and after "%". A word with no break
// before it on its line stays whole (it is clipped when drawn), and text past the last line a
// topic may have is not shown. The rule is BreakTopicLines (help/format/line_breaks.h), which
// the help compiler checks its topics with.
void BreakLines();

} // namespace help
