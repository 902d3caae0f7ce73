// The structure of the help source: directives, topics, paragraphs and fixed lines.
#pragma once

#include <vector>

#include "helpc/help_source.h"
#include "helpc/source_lines.h"

namespace helpc {

// The widest name the index shows on one row: a blank cell, then the name, in 61 columns.
inline constexpr size_t kMaxNameWidth = 60;

// Builds the topics and the index's title from the source lines. Each topic's text is its
// heading, an empty line, then its paragraphs and fixed lines, each ending with "%", with one
// empty line for every stretch of blank lines between them; nothing ends the last line, and
// the "$" that ends the record is left to the writer.
HelpSource ParseHelpSource(const std::vector<SourceLine>& lines, Diagnostics& diag);

} // namespace helpc
