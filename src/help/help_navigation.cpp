/*
 * Switches the viewer from one topic to another. GoToTopic reloads the text in the shared viewer
 * record, breaks it into lines and resets the cursor; HelpGoBack builds on it to return to a saved
 * place. With push false the caller must draw the page itself through RenderPage.
 */
#include "help/help_navigation.h"

#include <algorithm>

#include "help/help_file.h"
#include "help/help_history.h"
#include "help/help_page.h"
#include "help/line_breaker.h"
#include "machine/machine.h"
#include "ui/fatal_error.h"

namespace help {
namespace {

constexpr uint16_t kFirstTextBlock = 1024;

} // namespace

HelpPosition CurrentPosition(const HelpViewer& hv) {
    return {hv.currentTopic, static_cast<uint8_t>(hv.topLine & 0xFF), hv.cursorColumn,
            hv.cursorRow};
}

void GoToTopic(uint8_t topic, bool push) {
    HelpViewer& hv = Hv();
    machine::Machine& pc = machine::Pc();
    hv.textLength = 0;
    hv.textCapacity = kFirstTextBlock;
    if (!hv.textBuffer.Resize(pc.Far(), kFirstTextBlock)) {
        ui::FatalError(ui::kFatalHelpTextMemory);
    }
    // Must run before currentTopic changes below, since the entry is built from the viewer's
    // present state.
    if (push) {
        HistoryPush(hv, CurrentPosition(hv));
    }
    hv.currentTopic = topic;
    // An index without a record has no entries, whatever the page before had.
    hv.lineCount = 1;
    LoadTopic(topic);
    if (topic != kIndexTopic) {
        AppendText(kCodeTopicEnd);
        BreakLines();
    }
    if (push) {
        RenderPage(0, true);
    }
    // With textLeft 11 and textTop 4, the index cursor starts at column 12, row 5, and a topic's
    // at column 10, row 4.
    if (topic == kIndexTopic) {
        hv.cursorColumn = static_cast<uint8_t>(hv.textLeft + 1);
        hv.cursorRow = static_cast<uint8_t>(hv.textTop + 1);
    } else {
        hv.cursorColumn = static_cast<uint8_t>(hv.textLeft - 1);
        hv.cursorRow = hv.textTop;
    }
    PlaceHelpCursor(hv);
    pc.Con().SetCursorMode(machine::CursorMode::Normal);
}

void HelpGoBack(const HelpPosition& entry) {
    GoToTopic(entry.currentTopic, false);
    RenderPage(entry.topLine, true);
    HelpViewer& hv = Hv();
    // GoToTopic has just reset the cursor, so the saved one goes in last.
    hv.cursorColumn = entry.cursorColumn;
    hv.cursorRow = entry.cursorRow;
}

// The viewer counts cells from 1 and the BIOS from 0; clamping first keeps a 0 from wrapping to
// 255.
void PlaceHelpCursor(const HelpViewer& hv) {
    const int row = std::clamp<int>(hv.cursorRow, 1, machine::kScreenRows);
    const int column = std::clamp<int>(hv.cursorColumn, 1, machine::kScreenColumns);
    machine::Pc().BiosSetCursorPosition(static_cast<uint8_t>(row - 1),
                                        static_cast<uint8_t>(column - 1));
}

} // namespace help
