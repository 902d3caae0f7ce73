// The mouse in the help window: a click outside closes it, the rows above and below the text
// scroll it while held, the scroll bar jumps, and a click on a keyword follows it.
#include "help/help_loop.h"
#include "help/help_navigation.h"
#include "help/help_page.h"
#include "help/help_viewer.h"
#include "machine/machine.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/regions.h"

namespace help {
namespace {

// The pause between two steps of a held scroll row.
constexpr uint32_t kScrollRepeatMs = 15;

bool InFrame(const HelpViewer& hv, int x, int y) {
    return ui::PointerInCells(hv.frameTop, hv.frameBottom, hv.frameLeft, hv.frameRight, x, y);
}

// Waits for the release of a left click that began outside the window; true when the pointer
// is outside still.
bool ClosedFromOutside(const HelpViewer& hv) {
    ui::WaitForRelease();
    uint16_t buttons = 0;
    int16_t x = -1;
    int16_t y = -1;
    ui::MouseCurrent(buttons, x, y);
    return !InFrame(hv, x, y);
}

// A scroll row held: the index moves its cursor, a topic scrolls a line.
ui::KeyCode ScrollRow(HelpViewer& hv, int lines) {
    ui::KeyCode key = ui::kKeySpace;
    if (hv.currentTopic == kIndexTopic) {
        key = lines < 0 ? ui::kKeyUp : ui::kKeyDown;
    } else {
        RenderPage(hv.topLine + lines);
    }
    machine::Pc().Delay(kScrollRepeatMs);
    return key;
}

// The scroll bar: the pointer's row stands for a place in the topic.
void JumpTo(HelpViewer& hv) {
    uint16_t buttons = 0;
    int16_t x = -1;
    int16_t y = -1;
    ui::MouseCurrent(buttons, x, y);
    const int row = y / machine::kMousePixelsPerCell; // counted from 0
    RenderPage((row - hv.textTop) * hv.lineCount / (hv.textBottom - hv.textTop));
}

// Tracks a left click on each keyword, lit while the button is down on it; true when one was
// released on and followed.
bool FollowKeyword(HelpViewer& hv) {
    for (uint8_t k = 0; k < hv.keywordCount; ++k) {
        const HelpKeyword keyword = hv.keywordTable[k];
        ui::ScreenRegion region;
        ui::RegionInit(region, keyword.row, keyword.row, keyword.column,
                       static_cast<uint8_t>(keyword.column + keyword.width - 1),
                       ui::REGION_HIGHLIGHT, hv.currentKeywordAttr);
        const bool hit = ui::RegionClick(region) == 1;
        ui::RegionFree(region);
        if (hit) {
            hv.cursorColumn = keyword.column;
            hv.cursorRow = keyword.row;
            GoToTopic(keyword.topic, true);
            return true;
        }
    }
    return false;
}

} // namespace

ui::KeyCode HelpMouseStep(ui::KeyCode key) {
    HelpViewer& hv = Hv();
    uint16_t buttons = 0;
    int16_t x = -1;
    int16_t y = -1;
    ui::MouseCurrent(buttons, x, y);
    uint16_t press_buttons = 0;
    int16_t press_x = -1;
    int16_t press_y = -1;
    ui::MousePress(press_buttons, press_x, press_y);

    if (!InFrame(hv, x, y) && !InFrame(hv, press_x, press_y)) {
        if (ClosedFromOutside(hv)) {
            key = ui::kKeyEsc;
        }
    } else if (ui::RegionClick(hv.topRegion) == 1) {
        key = ScrollRow(hv, -1);
    } else if (ui::RegionClick(hv.bottomRegion) == 1) {
        key = ScrollRow(hv, +1);
    }
    if (key != ui::KEY_NONE) {
        return key;
    }

    machine::Console& console = machine::Pc().Con();
    console.SetCursorMode(machine::CursorMode::Hidden);
    if (hv.keywordLit != 0 && hv.litKeyword < hv.keywordCount) {
        PaintKeyword(hv.keywordTable[hv.litKeyword], hv.keywordAttr);
    }
    while (ui::MouseButtons() != 0) {
        if (ui::RegionClick(hv.scrollRegion) == 1) {
            JumpTo(hv);
        }
        if (FollowKeyword(hv)) {
            break;
        }
    }
    console.SetCursorMode(machine::CursorMode::Normal);
    hv.keywordLit = 0;
    return ui::kKeySpace;
}

} // namespace help
