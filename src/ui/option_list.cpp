/*
 * Runs a pop-up list of radio rows in which moving the bar and setting the mark are separate acts.
 * The items must be set before the list is opened, since opening draws the rows and adds a mouse
 * region for each. OptionListRun then turns keys and clicks into a row number and hands it to
 * OptionListSelect, which moves the bar. Closing takes the window off the screen but keeps the
 * selection readable; freeing releases the saved colours.
 */
#include "ui/option_list.h"

#include "machine/far_heap.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen_cells.h"

namespace ui {
namespace {

// Columns of a row, counted from the window's left edge.
constexpr int kOpenColumn = 4; // "("
constexpr int kMarkColumn = 5;
constexpr int kCloseColumn = 6; // ")"
constexpr int kLabelColumn = 8;
// The row region spans left + 3 .. right - 3.
constexpr int kRegionInset = 3;
// Item i stands on row top + i + 2: below the top border and one blank row.
constexpr int kFirstRowOffset = 2;

int ItemRow(const OptionList& list, int i) { return list.top + i + kFirstRowOffset; }

// An empty list gives 0 rather than -1, so the wrap-around in OptionListRun never yields a
// negative row.
int LastRow(const OptionList& list) { return list.itemCount > 0 ? list.itemCount - 1 : 0; }

void SetCursorMode(machine::CursorMode mode) { Tk().machine.Con().SetCursorMode(mode); }

void CursorToMark(const OptionList& list, int i) {
    Tk().machine.Con().GotoXY(list.left + kMarkColumn, ItemRow(list, i));
}

// Follows a press inside the window until every button is up: the row where the left button is
// released becomes the bar's, reported as a Space; a release beside every row keeps the old one.
KeyCode TrackPress(OptionList& list, KeyCode key, int& s) {
    SetCursorMode(machine::CursorMode::Hidden);
    // The bar comes off first because RegionListClick highlights the row under the pointer itself.
    // Highlighting a row that still wears the bar would save the bar's colours as the original
    // ones, and the bar would then stay behind.
    RegionListRestore(list.rows, list.selected);
    // Each row's tracking ends when the pointer leaves it, and the next pass picks up the row now
    // under the pointer, so the highlight follows a drag.
    while (MouseButtons() != 0) {
        const int hit = RegionListClick(list.rows);
        if (hit != -1) {
            key = kKeySpace;
            s = hit;
            list.clicked = true;
        }
    }
    // Stored here already, so the OptionListSelect call at the end of the pass in OptionListRun
    // finds the bar in place and does nothing.
    list.selected = static_cast<uint8_t>(s);
    RegionListHighlight(list.rows, s);
    SetCursorMode(machine::CursorMode::Normal);
    CursorToMark(list, s);
    return key;
}

} // namespace

OptionList* OptionListInit(OptionList* list) {
    if (list == nullptr) {
        list = machine::FarNew<OptionList>(Tk().machine.Far());
        if (list == nullptr) {
            return nullptr;
        }
    }
    WindowInitDefault(list->window);
    RegionListInit(list->rows);
    list->itemCount = 0;
    list->selected = kNoOptionSelected;
    list->clicked = false;
    return list;
}

void OptionListSetItems(OptionList& list, const char* const* labels, int count) {
    // Only the pointer is kept, so the array and its texts must still exist when OptionListOpen
    // draws them.
    list.labels = labels;
    list.itemCount = static_cast<uint8_t>(count < 0 ? 0 : count > 255 ? 255 : count);
}

void OptionListOpen(OptionList& list, int top, int bottom, int left, int right, TextAttr frameAttr,
                    TextAttr innerAttr, uint16_t highlight, const char* title) {
    list.top = static_cast<uint8_t>(top);
    list.bottom = static_cast<uint8_t>(bottom);
    list.left = static_cast<uint8_t>(left);
    list.right = static_cast<uint8_t>(right);
    DialogWindowOpen(list.window, top, bottom, left, right, frameAttr, innerAttr, title);
    machine::Console& con = Tk().machine.Con();
    for (int i = 0; i < list.itemCount; ++i) {
        const int row = ItemRow(list, i);
        ScreenRegion region;
        RegionInit(region, static_cast<uint8_t>(row), static_cast<uint8_t>(row),
                   static_cast<uint8_t>(left + kRegionInset),
                   static_cast<uint8_t>(right - kRegionInset), REGION_HIGHLIGHT, highlight);
        // Regions are appended, so region i belongs to item i only if the rows were empty before
        // opening. The list copies the rectangle, flags and colour, which is why a local region
        // will do.
        RegionListAdd(list.rows, region);
        VideoPokeByte(CellOffset(left + kOpenColumn, row), '(');
        VideoPokeByte(CellOffset(left + kCloseColumn, row), ')');
        if (list.labels != nullptr) {
            con.GotoXY(left + kLabelColumn, row);
            PutHotText(list.labels[i], -1);
        }
    }
    list.selected = kNoOptionSelected;
    SetCursorMode(machine::CursorMode::Normal);
    MouseShowTimes(5);
}

KeyCode OptionListRun(OptionList& list) {
    KeyCode key = KEY_NONE;
    list.clicked = false;
    bool done = false;
    while (!done) {
        key = PollKey();
        // A list run before any row was selected starts from the first one.
        int s = list.selected < list.itemCount ? list.selected : 0;
        if (MouseButtons() != 0) {
            if (WindowClickedOutside(list.window) == 1) {
                key = kKeyEsc;
            } else {
                key = TrackPress(list, key, s);
            }
        }
        switch (key) {
        case KEY_NONE:
            break;
        case kKeyHome:
            s = 0;
            break;
        case kKeyUp:
            // Up and Down wrap: with four items, Up on row 0 goes to row 3 and Down on row 3 goes
            // to row 0.
            s = s == 0 ? LastRow(list) : s - 1;
            break;
        case kKeyEnd:
            s = LastRow(list);
            break;
        case kKeyDown:
            s = s >= LastRow(list) ? 0 : s + 1;
            break;
        default:
            done = true;
            break;
        }
        // Runs on the final pass too, so a key that ends the list at once still leaves the bar on
        // a row.
        if (list.itemCount > 0) {
            OptionListSelect(list, s);
        }
    }
    return key;
}

uint8_t OptionListSelected(const OptionList& list) { return list.selected; }

void OptionListSelect(OptionList& list, int i) {
    // Highlighting the same row twice would overwrite its saved colours with those of the bar.
    if (i == list.selected) {
        return;
    }
    if (list.selected != kNoOptionSelected) {
        RegionListRestore(list.rows, list.selected);
    }
    RegionListHighlight(list.rows, i);
    list.selected = static_cast<uint8_t>(i);
    CursorToMark(list, i);
}

void OptionListShowCursor(OptionList& list) {
    if (list.selected == kNoOptionSelected) {
        return;
    }
    CursorToMark(list, list.selected);
    SetCursorMode(machine::CursorMode::Normal);
}

void OptionListMark(OptionList& list, int i) {
    MouseHide();
    for (int row = 0; row < list.itemCount; ++row) {
        // Writing the character byte alone leaves the bar's colours as they are. A number that
        // matches no row, such as -1, clears the mark everywhere.
        VideoPokeByte(CellOffset(list.left + kMarkColumn, ItemRow(list, row)),
                      row == i ? '*' : ' ');
    }
    MouseShow();
}

void OptionListClose(OptionList& list) {
    WindowClose(list.window);
    SetCursorMode(machine::CursorMode::Hidden);
}

void OptionListFree(OptionList* list, int deleteToo) {
    if (list == nullptr) {
        return;
    }
    RegionListFree(list->rows);
    WindowFree(&list->window, 0);
    // Set bit 0 only for a record that OptionListInit allocated; one that lives inside another
    // object or on the stack needs 0.
    if ((deleteToo & 1) != 0) {
        machine::FarDelete(Tk().machine.Far(), list);
    }
}

} // namespace ui
