// The back history of the help viewer: the last ten places left, newest on top.
#pragma once

#include "help/help_viewer.h"

namespace help {

// Puts `position` on top, unless the top entry is of the same topic; a full history drops its
// oldest entry first.
void HistoryPush(HelpHistory& history, const HelpPosition& position);
// Takes the top entry; false when the history is empty.
bool HistoryPop(HelpHistory& history, HelpPosition& position);

} // namespace help
