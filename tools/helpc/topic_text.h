// One line of topic text turned into the markup of the help file: brace codes become their
// codes, the markup characters are escaped, and a fixed line keeps its blanks as blank runs.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "helpc/help_source.h"

namespace helpc {

// What one source line becomes.
struct LineMarkup {
    MarkedText text;
    std::vector<Reference> links;
    std::vector<Reference> includes;
    bool starts_with_break = false; // it begins with {br}: no joining space goes before it
    bool ends_with_break = false;   // it ends with {br}: no joining space goes after it
    bool ends_with_include = false; // it ends with {include-end N}, which ends the topic
};

// Converts a code page 437 line. A paragraph line loses its outer spaces; a fixed line keeps
// its leading spaces and turns them, and every run of two or more spaces, into a "#" run.
// Reports the first fault of the line and answers false.
bool ConvertLine(std::string_view line, bool fixed, SourcePos where, Diagnostics& diag,
                 LineMarkup& out);

// Appends a topic's heading: the title, its markup characters escaped, in yellow on the
// page's background, then the page colour again.
void AppendHeading(std::string_view title, SourcePos where, MarkedText& out);

// A decimal number from `min` to `max`, or nothing.
std::optional<int> ParseNumber(std::string_view text, int min, int max);

} // namespace helpc
