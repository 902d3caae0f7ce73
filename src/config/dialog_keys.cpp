/*
 * Waits until the control list or the mouse yields something a dialog can act on, and reduces it
 * to a single key code.
 */
#include "config/dialog_keys.h"

#include <cstddef>

#include "ui/keyboard.h"
#include "ui/mouse.h"

namespace config {

ui::KeyCode NextDialogKey(ui::IOList& list, ui::RegionList& rows, const ui::Window& window,
                          std::span<const ui::KeyCode> button_keys,
                          std::span<const ui::KeyCode> row_letters) {
    for (;;) {
        const ui::KeyCode key = ui::UpperKey(ui::IOListRun(list, -1));
        if (key == ui::kKeyEnter) {
            // Enter alone does not say which button is meant, so the focused item decides. An item
            // without a key, or a negative index, which the cast makes huge, gives KEY_NONE, and
            // the caller must ignore that.
            const auto current = static_cast<size_t>(ui::IOListCurrent(list));
            return current < button_keys.size() ? button_keys[current] : ui::KEY_NONE;
        }
        if (key != ui::KEY_NONE) {
            return key;
        }
        if (ui::MouseButtons() == 0) {
            continue;
        }
        // Rows are tested before the outside of the window. A press that hits neither goes round
        // the loop again.
        const int hit = ui::RegionListClick(rows);
        if (hit >= 0 && static_cast<size_t>(hit) < row_letters.size()) {
            return row_letters[static_cast<size_t>(hit)];
        }
        if (ui::WindowClickedOutside(window) == 1) {
            return ui::kKeyEsc;
        }
    }
}

} // namespace config
