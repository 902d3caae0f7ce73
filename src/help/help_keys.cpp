// What each key does in the help window, and the step that ends every pass with a key.
#include <algorithm>

#include "help/help_history.h"
#include "help/help_loop.h"
#include "help/help_navigation.h"
#include "help/help_page.h"
#include "help/help_viewer.h"
#include "help/index_search.h"
#include "ui/keyboard.h"

namespace help {
namespace {

// Ctrl+Home and Ctrl+End as the PC keyboard gives them; the first and last page answer to
// them as well as to Ctrl+PgUp and Ctrl+PgDn.
constexpr ui::KeyCode kKeyCtrlHome = 375;
constexpr ui::KeyCode kKeyCtrlEnd = 373;

// Codes 32 to 170 and Backspace search the index.
constexpr ui::KeyCode kLastSearchCode = 170;

bool IsSearchKey(ui::KeyCode key) {
    return key == ui::kKeyBackspace || (key >= ui::kKeySpace && key <= kLastSearchCode);
}

// The text area's height less one: what PgUp and PgDn move.
int PageStep(const HelpViewer& hv) { return hv.textBottom - hv.textTop; }

// Moves the text cursor only. Lighting the keyword is left to HelpEndOfPass, which looks for the
// one under the cursor.
void MoveToKeyword(HelpViewer& hv, bool forward) {
    if (hv.keywordCount == 0) {
        return;
    }
    const int count = hv.keywordCount;
    // The index may come from a page that had more keywords, so it is capped to the present table.
    // With none lit it is used as it stands, so the first Tab returns to the keyword lit last
    // instead of skipping it.
    int k = std::min<int>(hv.litKeyword, count - 1);
    if (hv.keywordLit != 0) {
        // Wraps at both ends: of 3 keywords, forward from 2 gives 0 and back from 0 gives (0 + 2)
        // % 3 = 2. Adding count - 1 keeps the operand of % from going negative.
        k = forward ? (k + 1) % count : (k + count - 1) % count;
    }
    const HelpKeyword& keyword = hv.keywordTable[static_cast<size_t>(k)];
    hv.cursorColumn = keyword.column;
    hv.cursorRow = keyword.row;
}

} // namespace

// Cursor keys change just the stored column and row here; HelpEndOfPass must follow to show the
// result.
bool HelpKeyAction(ui::KeyCode key, SearchText& search) {
    HelpViewer& hv = Hv();
    switch (key) {
    case ui::kKeyTab:
    case ui::kKeyShiftTab:
        MoveToKeyword(hv, key == ui::kKeyTab);
        break;
    case ui::kKeyEnter:
        if (hv.keywordLit != 0 && hv.litKeyword < hv.keywordCount) {
            GoToTopic(hv.keywordTable[hv.litKeyword].topic, true);
        }
        break;
    case ui::kKeyF1:
        if (hv.currentTopic != hv.helpOnHelpTopic) {
            GoToTopic(hv.helpOnHelpTopic, true);
        }
        break;
    case ui::kKeyShiftF1:
        GoToTopic(kIndexTopic, true);
        break;
    case ui::kKeyAltF1: {
        HelpPosition entry;
        if (HistoryPop(hv, entry)) {
            HelpGoBack(entry);
        }
        break;
    }
    case ui::kKeyHome:
        // Leftmost cursor column, the same bound at which the Left key stops.
        hv.cursorColumn = static_cast<uint8_t>(hv.textLeft - 1);
        break;
    case ui::kKeyEnd:
        hv.cursorColumn = hv.textRight;
        break;
    case ui::kKeyLeft:
        if (hv.cursorColumn >= hv.textLeft) {
            --hv.cursorColumn;
        }
        break;
    case ui::kKeyRight:
        if (hv.cursorColumn < hv.textRight) {
            ++hv.cursorColumn;
        }
        break;
    case ui::kKeyUp:
        if (hv.cursorRow > hv.textTop) {
            --hv.cursorRow;
        } else {
            // On the top row the cursor stays and the text scrolls a line instead.
            RenderPage(hv.topLine - 1);
        }
        break;
    case ui::kKeyDown:
        if (hv.cursorRow < hv.textBottom) {
            ++hv.cursorRow;
        } else {
            RenderPage(hv.topLine + 1);
        }
        break;
    case ui::kKeyPgUp:
        // Away from the top row, the first press only brings the cursor there; the next one turns
        // the page. With rows 3 to 20 the step is 17 lines.
        if (hv.cursorRow == hv.textTop) {
            RenderPage(hv.topLine - PageStep(hv));
        } else {
            hv.cursorRow = hv.textTop;
        }
        break;
    case ui::kKeyPgDn:
        if (hv.cursorRow == hv.textBottom) {
            RenderPage(hv.topLine + PageStep(hv));
        } else {
            hv.cursorRow = hv.textBottom;
        }
        break;
    case ui::kKeyCtrlPgUp:
    case kKeyCtrlHome:
        RenderPage(0);
        break;
    case ui::kKeyCtrlPgDn:
    case kKeyCtrlEnd:
        RenderPage(hv.lineCount); // the clamp makes it the last page
        break;
    default:
        // In other topics these keys do nothing and return false, which also empties the search
        // text at the end of the pass.
        if (hv.currentTopic == kIndexTopic && IsSearchKey(key)) {
            TypeAhead(key, search);
            return true;
        }
        break;
    }
    return false;
}

void HelpEndOfPass(bool type_ahead, SearchText& search) {
    HelpViewer& hv = Hv();
    if (!type_ahead) {
        search.length = 0;
    }
    PlaceHelpCursor(hv);
    // The old light must go out before the search below, which runs only when nothing is lit. A
    // keyword still under the cursor is left alone and not repainted.
    if (hv.keywordLit != 0) {
        // No such entry in the present table, so there is nothing to repaint.
        if (hv.litKeyword >= hv.keywordCount) {
            hv.keywordLit = 0;
        } else if (!CursorOnKeyword(hv, hv.keywordTable[hv.litKeyword])) {
            PaintKeyword(hv.keywordTable[hv.litKeyword], hv.keywordAttr);
            hv.keywordLit = 0;
        }
    }
    if (hv.keywordLit == 0) {
        // The first match wins. Without one, litKeyword keeps its value, from which Tab resumes.
        for (uint8_t k = 0; k < hv.keywordCount; ++k) {
            if (CursorOnKeyword(hv, hv.keywordTable[k])) {
                PaintKeyword(hv.keywordTable[k], hv.currentKeywordAttr);
                hv.litKeyword = k;
                hv.keywordLit = 1;
                break;
            }
        }
    }
}

} // namespace help
