// The index's type-ahead search: the text typed so far finds the first entry that does not
// sort below it, and the cursor goes just after the letters that entry shares with it.
#pragma once

#include "help/help_loop.h"
#include "help/help_viewer.h"

namespace help {

// Adds the key to the search text (Backspace takes its last character away; a full text takes
// nothing), then moves to the entry found, scrolling when its row is not well inside the page.
void TypeAhead(ui::KeyCode key, SearchText& search);

// The screen row of index entry `number` (from 0) on the page now shown.
int IndexEntryRow(const HelpViewer& hv, int number);

} // namespace help
