// The column of push buttons that settings dialogs have beside their rows of labels, and the
// next key of such a dialog: keys from its control list, Enter on a button as that button's
// key, a click on a label row as the row's letter and a click outside the window as Esc.
#pragma once

#include <span>

#include "ui/io_list.h"
#include "ui/regions.h"
#include "ui/toolkit.h"
#include "ui/window.h"

namespace ui {

struct DialogButton {
    const char* label;
    int row;
    KeyCode key; // what Enter on it, or a click, gives
};

// Creates each button at `column`, `width` cells wide, with the label mode of ButtonSetup, and
// adds it to the list, in order.
void AddDialogButtons(IOList& list, std::span<const DialogButton> buttons, int column, int width,
                      int mode);

// For a list that holds only `buttons`, run from item `start` (-1: the current one); `row_letters`
// has the letter of each region of `rows`. Keys come upper-cased.
KeyCode NextDialogKey(IOList& list, int start, RegionList& rows, const Window& window,
                      std::span<const DialogButton> buttons, std::span<const KeyCode> row_letters);

} // namespace ui
