/*
 * Fills a dialog's button column and reduces list keys, Enter on a button and mouse clicks to one
 * key code.
 */
#include "ui/dialog_buttons.h"

#include <cstddef>

#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/push_button.h"

namespace ui {

void AddDialogButtons(IOList& list, std::span<const DialogButton> buttons, int column, int width,
                      int mode) {
    for (const DialogButton& layout : buttons) {
        PushButton button;
        ButtonCreate(&button, column, layout.row, width, layout.label, mode);
        IOListAddButton(list, button);
    }
}

KeyCode NextDialogKey(IOList& list, int start, RegionList& rows, const Window& window,
                      std::span<const DialogButton> buttons, std::span<const KeyCode> row_letters) {
    for (;;) {
        const KeyCode key = UpperKey(IOListRun(list, start));
        // The list index doubles as the index into `buttons`, so both must have the same order. A
        // negative index becomes huge in the cast and gives KEY_NONE, like one past the end.
        if (key == kKeyEnter) {
            const auto current = static_cast<size_t>(IOListCurrent(list));
            return current < buttons.size() ? buttons[current].key : KEY_NONE;
        }
        if (key != KEY_NONE) {
            return key;
        }
        if (MouseButtons() == 0) {
            continue;
        }
        // Rows are tried before the outside test; a click that matches neither runs the list again
        // from `start`.
        const int hit = RegionListClick(rows);
        if (hit >= 0 && static_cast<size_t>(hit) < row_letters.size()) {
            return row_letters[static_cast<size_t>(hit)];
        }
        if (WindowClickedOutside(window) == 1) {
            return kKeyEsc;
        }
    }
}

} // namespace ui
