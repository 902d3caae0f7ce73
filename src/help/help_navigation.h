// Going from topic to topic inside the help window: loading a topic with its lines, the history
// of places left, and the text cursor.
#pragma once

#include <cstdint>

#include "help/help_viewer.h"

namespace help {

// Where the viewer stands now, as the history keeps it.
HelpPosition CurrentPosition(const HelpViewer& hv);

// Loads topic `topic` (255: the index) and puts the cursor at its start. With `push` the place
// left goes onto the history first and the new topic's first page is drawn.
void GoToTopic(uint8_t topic, bool push);

// Back to a place of the history: its topic, its top line and its cursor.
void HelpGoBack(const HelpPosition& entry);

// Puts the hardware cursor on (cursorColumn, cursorRow).
void PlaceHelpCursor(const HelpViewer& hv);

} // namespace help
