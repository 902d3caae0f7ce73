// Small dialogs whose rows are chosen by a letter, its Alt+letter or a click on the row: the
// rows are a table of records with `letter` and `alt_letter`, in the order of the window's
// click regions.
#pragma once

#include <cstddef>

#include "ui/keyboard.h"
#include "ui/regions.h"
#include "ui/window.h"

namespace access_control {

// The next key: a key as it is, a click on row k as row k's letter, a click outside the window
// as Esc.
template <typename Rows>
ui::KeyCode WaitForRowKey(const ui::Window& window, ui::RegionList& regions, const Rows& rows) {
    for (;;) {
        const ui::KeyCode key = ui::UpperKey(ui::PollKey());
        if (key != ui::KEY_NONE) {
            return key;
        }
        const int hit = ui::RegionListClick(regions);
        if (hit >= 0) {
            return rows[static_cast<size_t>(hit)].letter;
        }
        if (ui::WindowClickedOutside(window) == 1) {
            return ui::kKeyEsc;
        }
    }
}

// The row a key picks, or -1.
template <typename Rows> int RowOfKey(ui::KeyCode key, const Rows& rows) {
    for (size_t k = 0; k < rows.size(); ++k) {
        if (key == rows[k].letter || key == rows[k].alt_letter) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

} // namespace access_control
