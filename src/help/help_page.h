// Drawing a page of the loaded topic or of the index into the text area, and the keywords it
// registers.
#pragma once

#include <cstdint>

#include "help/help_viewer.h"

namespace help {

// Shows the page whose first line is `new_top`, clamped to the last page and then to 0. Does
// nothing unless the top line changes or `forced`. Every page starts in pageAttr, and nothing is
// written outside the text area.
void RenderPage(int new_top, bool forced = false);

// Repaints the attributes of a keyword's cells.
void PaintKeyword(const HelpKeyword& keyword, uint8_t attr);

// Whether the text cursor's place (cursorColumn, cursorRow) lies on the keyword.
bool CursorOnKeyword(const HelpViewer& hv, const HelpKeyword& keyword);

} // namespace help
