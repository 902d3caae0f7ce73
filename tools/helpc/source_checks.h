// The checks that need the whole source: links and includes lead to topics, includes make no
// cycle, and every topic lays out in the viewer's window.
#pragma once

#include "helpc/help_source.h"

namespace helpc {

// The most text one topic may hold, its includes resolved: the viewer's buffer stops growing
// a little above 64000 bytes.
inline constexpr size_t kMaxTopicText = 64000;
// The viewer counts a topic's lines, plus one, in 8 bits.
inline constexpr size_t kMaxTopicLines = 254;
// The viewer's keyword table holds 29 keywords of the page on screen.
inline constexpr size_t kMaxPageKeywords = 29;

// Reports an index missing or holding too many entries, a keyword or include that leads
// nowhere, an include cycle, and topics that would not lay out: a word wider than a line, a
// line wider than the text area, more than 254 lines, a page with 30 keywords or more, or a
// text too long for the viewer's buffer.
void CheckHelpSource(const HelpSource& source, Diagnostics& diag);

// The text the viewer holds for a topic: its record's text with every include replaced by
// the included topic's text, then the "$" that the viewer appends. Nothing when it grows
// past kMaxTopicText. The source must have no include cycle or missing include.
std::optional<MarkedText> ViewerText(const HelpSource& source, const Topic& topic);

} // namespace helpc
