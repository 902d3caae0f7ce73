#include "shell/main_loop.h"

#include "shell/quitting.h"
#include "shell/screen/main_screen.h"
#include "ui/mouse.h"
#include "ui/regions.h"
#include "ui/screen_cells.h"

namespace shell {
namespace {

constexpr ui::KeyCode kFirstLetter = 'A';

// The keys the four panel buttons produce, in their order on the screen.
constexpr ui::KeyCode kPanelKeys[] = {ui::kKeyAltC, ui::kKeyAltD, ui::kKeyAltH, ui::kKeyAltQ};

// Shift flag bits of the BIOS: right and left Shift.
constexpr uint8_t kShiftHeld = 0x03;

bool Locked(const MenuState& state) { return state.failureCount != 0; }

// Keys that edit, shell out or leave at once do nothing while locked or at protection High.
bool NotLockedNotHigh(const MenuState& state) {
    return !Locked(state) && state.general.protectionLevel != kProtectionHigh;
}

// The command marker goes away at any mouse press.
void DropSelection(MenuState& state) {
    ui::MouseHide();
    DrawCommand(state, state.selected);
    ui::MouseShow();
    state.selectionShown = 0;
}

// Mouse presses on the panel and the commands become the keys they stand for.
ui::KeyCode MouseKey(MenuState& state, ui::KeyCode key) {
    if (state.selectionShown) {
        DropSelection(state);
    }
    for (size_t k = 0; k < std::size(kPanelKeys); ++k) {
        if (ui::RegionClick(state.panelButtons[k])) {
            key = kPanelKeys[k];
        }
    }
    for (int i = 0; i < kCommandCount; ++i) {
        if (ClickCommand(state, i)) {
            key = static_cast<ui::KeyCode>(kFirstLetter + i);
        }
    }
    return key;
}

// A blank screen until a key is pressed; the mouse does not end it and the saver does not
// start, since PollKey runs no idle check.
void BlankScreen(MenuState& state) {
    machine::Console& con = machine::Pc().Con();
    ui::MouseHide();
    con.SetTextAttr(0x07);
    con.ClrScr();
    while (ui::PollKey() == ui::KEY_NONE) {
    }
    DrawMainScreen(state);
}

// One key of the main menu's table; answers the key that the letter step then sees (Enter on
// a marked command becomes its letter).
ui::KeyCode Dispatch(MenuState& state, ui::KeyCode key) {
    switch (key) {
    case ui::kKeyEnter:
        if ((ui::ShiftFlags() & kShiftHeld) != 0) {
            break;
        }
        if (state.selectionShown) {
            key = static_cast<ui::KeyCode>(kFirstLetter + state.selected);
            FlashCommand(state, state.selected);
        }
        state.selectionShown = 0;
        break;
    case ui::kKeyAltEnter:
        state.selectionShown = 0;
        break;
    case ui::kKeyAltX:
        if (NotLockedNotHigh(state)) {
            QuitNow(state);
        }
        break;
    case ui::kKeyShiftF10:
        BlankScreen(state);
        break;
    case ui::kKeyF12:
        DrawMainScreen(state);
        break;
    default:
        break;
    }
    return key;
}

} // namespace

void MainLoop(MenuState& state, [[maybe_unused]] bool firstStart) {
    LoadGeneral(state);
    LoadMenu(state);
    DrawMainScreen(state);
    ui::FlushKeys();
    ui::MouseShowTimes(5);
    for (;;) {
        ui::KeyCode key = ui::UpperKey(ui::PollKey());
        MoveSelection(state, key);
        if (ui::MouseButtons() != 0) {
            key = MouseKey(state, key);
        }
        key = Dispatch(state, key);
    }
}

void MoveSelection(MenuState& state, ui::KeyCode key) {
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
