#include "shell/main_loop.h"

#include "access/option_screens.h"
#include "access/password.h"
#include "config/configure_dialog.h"
#include "config/edit_command.h"
#include "help/format/help_format.h"
#include "main_screen/main_screen.h"
#include "main_screen/selection.h"
#include "screen_saver/screen_saver.h"
#include "settings_handover/settings_handover.h"
#include "shell/quitting.h"
#include "shell/run_command.h"
#include "shell/sub_menus.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/regions.h"
#include "ui/screen_cells.h"
#include "ui/toolkit.h"

namespace shell {
namespace {

using access_control::GeneralCheck;
using access_control::NotLockedNotHigh;
using access_control::StartCheck;

constexpr ui::KeyCode kFirstLetter = 'A';
constexpr ui::KeyCode kLastLetter = 'U';

// The keys the four panel buttons produce, in their order on the screen.
constexpr ui::KeyCode kPanelKeys[] = {ui::kKeyAltC, ui::kKeyAltD, ui::kKeyAltH, ui::kKeyAltQ};

// Shift flag bits of the BIOS: right and left Shift.
constexpr uint8_t kShiftHeld = 0x03;

// The help page of the main menu (Shift+F1 opens the index).
constexpr uint8_t kMainMenuHelpTopic = 1;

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
    if (const int i = ClickedCommand(state); i >= 0) {
        key = static_cast<ui::KeyCode>(kFirstLetter + i);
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
    case ui::kKeyCtrlEnter:
        if (NotLockedNotHigh(state)) {
            RunCommand(state, kDosShellCommand);
        }
        break;
    case ui::kKeyEnter:
        if ((ui::ShiftFlags() & kShiftHeld) != 0) {
            if (NotLockedNotHigh(state)) {
                ShellHere(state);
            }
            break;
        }
        if (state.selectionShown) {
            key = static_cast<ui::KeyCode>(kFirstLetter + state.selected);
            FlashCommand(state, state.selected);
        }
        state.selectionShown = 0;
        break;
    case ui::kKeyEsc:
    case ui::kKeyAltQ:
        if (StartCheck(state)) {
            GoBack(state);
        }
        break;
    case ui::kKeyAltEnter:
        if (NotLockedNotHigh(state) && state.selectionShown) {
            config::EditCommand(state, state.selected);
        }
        state.selectionShown = 0;
        break;
    case ui::kKeyAltA:
        access_control::ShowAbout(state);
        break;
    case ui::kKeyAltI:
        access_control::ShowInformation(state);
        break;
    case ui::kKeyAltO:
        access_control::OptionMenu(state);
        break;
    case ui::kKeyF10:
        RunSaver(state);
        break;
    case ui::kKeyAltD:
        if (StartCheck(state) && GeneralCheck(state)) {
            RunCommand(state, kDosShellCommand);
        }
        break;
    case ui::kKeyAltC:
        if (StartCheck(state) && GeneralCheck(state)) {
            config::ConfigureDialog(state);
        }
        break;
    case ui::kKeyAltH:
    case ui::kKeyF1:
        ui::OpenHelpPage(kMainMenuHelpTopic);
        break;
    case ui::kKeyShiftF1:
        ui::OpenHelpPage(help::kIndexTopic);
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

// A command letter: the start password while locked, the command's own password, then its
// sub-menu or its command line (an empty slot does nothing, after its password).
void RunLetter(MenuState& state, ui::KeyCode key) {
    if (access_control::Locked(state) && !StartCheck(state)) {
        return;
    }
    const int i = key - kFirstLetter;
    const CommandEntry& entry = state.menu.commands[static_cast<size_t>(i)];
    if (!access_control::CheckPassword(state, &entry.password, false)) {
        return;
    }
    if (entry.name.View().starts_with('^')) {
        OpenSubMenu(state, i);
    } else if (!entry.commandLine.Empty()) {
        RunCommand(state, i);
    }
}

} // namespace

void MainLoop(MenuState& state, bool firstStart) {
    LoadGeneral(state);
    LoadMenu(state);
    DrawMainScreen(state);
    ui::FlushKeys();
    if (firstStart) {
        access_control::ShowAbout(state);
        access_control::FirstStartCheck(state);
    }
    ui::MouseShowTimes(5);
    for (;;) {
        ui::KeyCode key = ui::UpperKey(ui::PollKey());
        MoveSelection(state, key);
        if (ui::MouseButtons() != 0) {
            key = MouseKey(state, key);
        }
        key = Dispatch(state, key);
        if (key >= kFirstLetter && key <= kLastLetter) {
            RunLetter(state, key);
        }
    }
}

} // namespace shell
