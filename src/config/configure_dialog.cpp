// The dialog's window is opened again after every choice that changes what lies under it or how
// it looks (Edit a command closes it and redraws the commands; the colour dialogs restyle it),
// so what it saved is always the current main screen.
#include "config/configure_dialog.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "config/command_choice.h"
#include "config/configure_general.h"
#include "config/edit_command.h"
#include "config/menu_setup.h"
#include "config/mouse_setup.h"
#include "config/preferences.h"
#include "config/window_setup.h"
#include "machine/machine.h"
#include "main_screen/main_screen.h"
#include "menu_model/file_errors.h"
#include "ui/dialog_buttons.h"
#include "ui/io_list.h"
#include "ui/keyboard.h"
#include "ui/message_box.h"
#include "ui/mouse.h"
#include "ui/push_button.h"
#include "ui/regions.h"
#include "ui/screen_cells.h"
#include "ui/toolkit.h"
#include "ui/window.h"

namespace config {
namespace {

using shell::MenuState;

constexpr int kTop = 2;
constexpr int kBottom = 12;
constexpr int kLeft = 16;
constexpr int kRight = 64;

constexpr int kChoiceColumn = 20;
constexpr int kFirstChoiceRow = 5;
constexpr int kRegionLeft = 19;
constexpr int kRegionRight = 45;
constexpr uint16_t kRegionFlags = ui::REGION_LEFT | ui::REGION_HIGHLIGHT;

constexpr int kButtonColumn = 51;
constexpr int kButtonWidth = 10;

constexpr uint8_t kHelpTopic = 14;
constexpr uint8_t kSavedHelpTopic = 60;

// In row order; character 16 is a right-pointing triangle.
constexpr std::array<const char*, 6> kChoices = {"~General...",       "~Menu...",
                                                 "~Window Colors...", "Mo~use...",
                                                 "~Preferences...",   "~Edit a Command \x10"};

// What a click on each row gives: its hotkey letter.
constexpr std::array<ui::KeyCode, kChoices.size()> kChoiceLetters = {'G', 'M', 'W', 'U', 'P', 'E'};

// The order counts: the constructor makes button 0, Ok, the current one.
constexpr std::array<ui::DialogButton, 3> kButtons = {{
    {" ~Ok", 4, ui::kKeyAltO},
    {"~Save", 6, ui::kKeyAltS},
    {"Help", 8, ui::kKeyF1},
}};

// Holds the regions and buttons for the whole run of the dialog, while the window itself may be
// closed and drawn again many times. The constructor does not open the window; Draw must come
// before the first NextKey.
class ConfigureWindow {
public:
    explicit ConfigureWindow(MenuState& state);
    ~ConfigureWindow();
    ConfigureWindow(const ConfigureWindow&) = delete;
    ConfigureWindow& operator=(const ConfigureWindow&) = delete;

    // Opens the window over the screen as it is now and draws the choices and the buttons.
    void Draw();
    // Puts back the screen under the window.
    void Close() { ui::WindowClose(window_); }
    // The buttons take the push-button look stored in the menu.
    void RestyleButtons();
    // Regions and kChoiceLetters are matched by position: the constructor adds the regions in the
    // order of kChoices, so a new choice needs its letter at the same place.
    ui::KeyCode NextKey() {
        return ui::NextDialogKey(list_, -1, regions_, window_, kButtons, kChoiceLetters);
    }

private:
    MenuState& state_;
    ui::HotkeyColourScope hotkey_colour_;
    ui::Window window_;
    ui::RegionList regions_;
    ui::IOList list_;
};

// Builds one click region per choice, on rows 5 to 10, and then the buttons. Nothing is drawn yet.
ConfigureWindow::ConfigureWindow(MenuState& state)
    : state_(state), hotkey_colour_(state.menu.windowColours.letterColour) {
    ui::RegionListInit(regions_);
    for (size_t k = 0; k < kChoices.size(); ++k) {
        const auto row = static_cast<uint8_t>(kFirstChoiceRow + static_cast<int>(k));
        ui::ScreenRegion region;
        // Colour 0 only fills the place: Draw gives all regions the selection bar's colour before
        // a key is read.
        ui::RegionInit(region, row, row, kRegionLeft, kRegionRight, kRegionFlags, 0);
        ui::RegionListAdd(regions_, region);
    }
    ui::IOListInit(&list_);
    ui::AddDialogButtons(list_, kButtons, kButtonColumn, kButtonWidth, ui::Tk().ButtonLabelMode);
    ui::IOListSetCurrent(list_, 0); // Ok
}

// Frees without closing, so Close has to be called first to put the screen back; ConfigureDialog
// does so on its way out.
ConfigureWindow::~ConfigureWindow() {
    ui::IOListDestroy(&list_, 0);
    ui::RegionListFree(regions_);
    ui::WindowFree(&window_, 0);
}

// Reads the colours from the menu at each call and keeps none of them, so a change made in a
// dialog opened from here shows at the next Draw.
void ConfigureWindow::Draw() {
    const shell::WindowColours& colours = state_.menu.windowColours;
    ui::DialogWindowOpen(window_, kTop, kBottom, kLeft, kRight, colours.borderColour,
                         colours.text1Colour, " Configure ");
    // Set again before the choices are written: the constructor's scope took the letter colour as
    // it was when the dialog began, and Window Colors may have changed it since.
    ui::Tk().HotkeyColour = colours.letterColour;
    ui::RegionListSetColour(regions_, colours.selectionBar.Get());
    machine::Console& con = machine::Pc().Con();
    ui::MouseHide();
    for (size_t k = 0; k < kChoices.size(); ++k) {
        con.GotoXY(kChoiceColumn, kFirstChoiceRow + static_cast<int>(k));
        ui::PutHotText(kChoices[k], -1);
    }
    ui::IOListDraw(list_);
    ui::MouseShow();
}

// The buttons were created once, in the constructor, so a new look in the menu has to be carried
// into each of them. The Draw that follows Menu Setup then shows it.
void ConfigureWindow::RestyleButtons() {
    const shell::ButtonLook& look = state_.menu.buttonLook;
    for (uint8_t k = 0; k < list_.buttonCount; ++k) {
        ui::ButtonRestyle(list_.buttons[k], look.textColour, look.letterColour, look.shadowColour,
                          look.lookWord.Get());
    }
}

// Both saves are tried even when the first fails, so a problem with the menu file does not keep
// the general settings from being written.
void SaveBoth(MenuState& state) {
    const machine::DosError menu = shell::SaveMenu(state);
    const machine::DosError general = shell::SaveGeneral(state);
    if (menu != machine::kDosOk || general != machine::kDosOk) {
        // One report for both: if each save failed, the menu's error is the one shown.
        shell::ReportSaveFailure(menu != machine::kDosOk ? menu : general);
        return;
    }
    ui::MessageBox("Data has been saved... Press a key.", ui::kBoxInformation, kSavedHelpTopic);
}

} // namespace

// Reads one key or click per turn and runs the dialog it stands for. The choices that change the
// main screen or the window's colours end in Draw; the others return to the window as it stands.
void ConfigureDialog(MenuState& state) {
    ConfigureWindow dialog(state);
    dialog.Draw();
    for (;;) {
        switch (dialog.NextKey()) {
        case 'G':
            ConfigureGeneral(state);
            break;
        case 'M':
            MenuSetup(state);
            dialog.RestyleButtons();
            // Must come before Draw, which saves what lies under the window. There is no Close in
            // this case, as the main screen is painted anew anyway.
            shell::DrawMainScreen(state);
            dialog.Draw();
            break;
        case 'W':
            dialog.Close();
            WindowSetup(state);
            dialog.Draw(); // takes the selection bar again, which may have changed
            break;
        case 'U':
            MouseSetup(state);
            break;
        case 'P':
            Preferences(state);
            break;
        case 'E':
            // The prompt lets the user mark or click a command on the main screen, so this window
            // must not cover it.
            dialog.Close();
            // Tests whether there is a value, not what it is: command A is index 0. After Esc
            // there is none and the window just comes back.
            if (const std::optional<int> index = ChooseCommand(state)) {
                EditCommand(state, *index);
            }
            dialog.Draw();
            break;
        case ui::kKeyAltS:
            SaveBoth(state);
            break;
        case ui::kKeyF1:
            ui::OpenHelpPage(kHelpTopic);
            break;
        // Esc and Ok end alike: the dialogs have stored their own results, so there is nothing
        // left here to accept or undo.
        case ui::kKeyEsc:
        case ui::kKeyAltO:
            dialog.Close();
            return;
        default:
            break;
        }
    }
}

} // namespace config
