// Option lists: a small pop-up window of radio choices, each row "( )" and a label. The selection
// bar (a highlighted region over a row) is where the user is; the "*" mark is what is chosen.
// The list only moves the bar, with Home, End, Up, Down and the mouse, and hands every other key
// back; the screen that owns it decides when the bar's row becomes the marked one.
#pragma once

#include <cstdint>

#include "ui/regions.h"
#include "ui/toolkit.h"
#include "ui/window.h"

namespace ui {

// selected when no row is under the bar.
inline constexpr uint8_t kNoOptionSelected = 255;

struct OptionList {
    Window window;
    RegionList rows; // one region per item row, for the bar and mouse hits
    uint8_t top = 0; // the window's rectangle, 1-based, inclusive
    uint8_t bottom = 0;
    uint8_t left = 0;
    uint8_t right = 0;
    // itemCount hotkey labels, or null when the owner writes the labels itself. Not owned.
    const char* const* labels = nullptr;
    uint8_t itemCount = 0;                // rows; only the first 20 take the bar and clicks
    uint8_t selected = kNoOptionSelected; // the row under the bar
    // Set when the latest key that OptionListRun returned came from a click on a row, so that
    // the owner can tell a click from a typed Space.
    bool clicked = false;
};

// An empty list, window and rows in their default state; on a record allocated from the far
// heap when `list` is null (null when there is no room; OptionListFree with deleteToo releases
// it).
OptionList* OptionListInit(OptionList* list);
// Stores the labels (an array of `count` hotkey texts, or null) and the count (at most 255).
void OptionListSetItems(OptionList& list, const char* const* labels, int count);
// Opens the dialog window, draws the rows and their labels and adds a region for each row
// (columns left + 3 .. right - 3, highlighted in `highlight`, a region colour word). No row is
// selected afterwards; the owner marks and selects the current choice before running the list.
void OptionListOpen(OptionList& list, int top, int bottom, int left, int right, TextAttr frameAttr,
                    TextAttr innerAttr, uint16_t highlight, const char* title);
// Moves the bar with the keys and the mouse until any other key, which is returned; a click on a
// row comes back as a Space (32) with the bar on that row, a click outside the window as Esc.
KeyCode OptionListRun(OptionList& list);
uint8_t OptionListSelected(const OptionList& list);
// Moves the bar to row i and the text cursor onto its mark's place; nothing when it is there.
void OptionListSelect(OptionList& list, int i);
// The text cursor, in its normal shape, back on the bar's mark place (after another screen
// moved or hid it); nothing while no row is selected.
void OptionListShowCursor(OptionList& list);
// Paints "*" in row i's mark cell and a blank in every other row's (characters only).
void OptionListMark(OptionList& list, int i);
// Puts back the screen under the window and hides the cursor.
void OptionListClose(OptionList& list);
// Releases the rows' saved colours and the window's saved screen, and the record too when bit 0
// of `deleteToo` is set.
void OptionListFree(OptionList* list, int deleteToo);

} // namespace ui
