/*
 * Keeps the keyboard marker in two fields of the state: selected, the command's index, and
 * selectionShown, whether the marker is on screen. Each pass handles a mouse press first, then the
 * key, then wraps the index and redraws if it changed. Screen writes are bracketed by hiding and
 * showing the pointer.
 */
#include "main_screen/selection.h"

#include "main_screen/main_screen.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"

namespace shell {

// The index is kept, so the next cursor key brings the marker back on the same command.
void DropSelection(MenuState& state) {
    ui::MouseHide();
    DrawCommand(state, state.selected);
    ui::MouseShow();
    state.selectionShown = 0;
}

void MoveSelection(MenuState& state, ui::KeyCode key) {
    // This runs before the key is looked at, so a cursor key in the same pass only shows the
    // marker again.
    if (ui::MouseButtons() != 0 && state.selectionShown == 1) {
        DropSelection(state);
    }
    if (key == ui::KEY_NONE) {
        return;
    }
    const int old = state.selected;
    const bool cursor_key = key == ui::kKeyHome || key == ui::kKeyUp || key == ui::kKeyDown ||
                            key == ui::kKeyLeft || key == ui::kKeyRight;
    if (state.selectionShown == 1) {
        switch (key) {
        case ui::kKeyHome:
            state.selected = 0;
            break;
        case ui::kKeyUp:
            --state.selected;
            break;
        case ui::kKeyDown:
            ++state.selected;
            break;
        case ui::kKeyLeft:
            // Seven commands make a column, so the same row one column over is 7 away.
            state.selected = static_cast<int16_t>(state.selected - 7);
            break;
        case ui::kKeyRight:
            state.selected = static_cast<int16_t>(state.selected + 7);
            break;
        default:
            ui::MouseHide();
            DrawCommand(state, state.selected);
            ui::MouseShow();
            // Enter and Alt+Enter keep the marker for the loop to act on.
            if (key != ui::kKeyEnter && key != ui::kKeyAltEnter) {
                state.selectionShown = 0;
            }
            break;
        }
    } else if (cursor_key) {
        // The first cursor key only shows the marker where it was.
        ui::MouseHide();
        HighlightCommand(state, state.selected);
        ui::MouseShow();
        state.selectionShown = 1;
    }
    // One correction is enough, as no step exceeds 7: Left from 3 gives -4, then 17; Down from 20
    // gives 21, then 0.
    if (state.selected < 0) {
        state.selected = static_cast<int16_t>(state.selected + kCommandCount);
    }
    if (state.selected >= kCommandCount) {
        state.selected = static_cast<int16_t>(state.selected - kCommandCount);
    }
    if (state.selected != old) {
        ui::MouseHide();
        DrawCommand(state, old);
        HighlightCommand(state, state.selected);
        ui::MouseShow();
        state.selectionShown = 1;
    }
}

} // namespace shell
