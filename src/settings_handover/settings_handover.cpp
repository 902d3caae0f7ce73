// Handing the menu block's settings to the toolkit and the help viewer after a load (and after
// the setup dialogs): window colours and sound, the push-button look, the mouse.
#include "settings_handover/settings_handover.h"

#include "help/help_viewer.h"
#include "menu_model/menu_state.h"
#include "ui/mouse.h"
#include "ui/push_button.h"
#include "ui/regions.h"
#include "ui/toolkit.h"

namespace shell {
namespace {

// Labels are centred and not drawn when a button is created.
constexpr uint8_t kButtonLabelMode = 1;

} // namespace

void ApplyWindowSettings(MenuState& state) {
    const WindowColours& colours = state.menu.windowColours;
    ui::Toolkit& tk = ui::Tk();
    tk.SoundFlag = state.menu.soundEffect != 0 ? 1 : 0;
    tk.EntryFrameColour = colours.borderColour;
    tk.EntryTextColour = colours.text2Colour;
    tk.EntryMaskColour = colours.letterColour;
    tk.PickerFrameColour = colours.borderColour;
    tk.PickerTextColour = colours.pickerColour;
    tk.DialogFrameColour = colours.borderColour;
    tk.DialogTextColour = colours.text2Colour;
    // Only a colour screen shows the help topics' own colours.
    help::SetHelpColours(colours.helpBorderColour, colours.helpTextColour,
                         colours.helpKeywordColour, colours.helpCurrentColour,
                         state.menu.videoMode == kVideoColor ? 1 : 0);
}

void ApplyButtonLook(MenuState& state) {
    const ButtonLook& look = state.menu.buttonLook;
    ui::SetButtonDefaults(look.textColour, look.letterColour,
                          static_cast<uint8_t>(look.shadowColour & 0x0F), kButtonLabelMode);
    ui::Tk().ButtonStyleDefault = look.lookWord.Get();
}

void ApplyMouseSettings(MenuState& state) {
    const MouseSettings& mouse = state.menu.mouseSettings;
    // A stored delay outside 500..3000 (any value above 32767 included) keeps the interval.
    ui::SetDoubleClickDelay(static_cast<int16_t>(mouse.doubleClickDelay.Get()));
    ui::Tk().SwapButtons = mouse.swapButtons;
    if (mouse.cursorChar == 0 || mouse.cursorChar == ' ' || mouse.cursorColour == 0) {
        ui::MouseReset();
    } else {
        // Bit 7 set: the pointer cell takes the whole colour; clear: only its foreground.
        ui::MouseSetTextCursor(mouse.cursorChar, static_cast<uint8_t>(mouse.cursorColour & 0x7F),
                               (mouse.cursorColour & 0x80) == 0);
    }
    // After the pointer: a return to the driver's own pointer resets the driver's speed too.
    ui::MouseSetSpeed(mouse.speed, mouse.speed);
}

void LoadMenu(MenuState& state) {
    ReadMenu(state);
    ApplyWindowSettings(state);
    ApplyButtonLook(state);
    ApplyMouseSettings(state);
    // After the hand-over, so the Error box has the menu's own colours.
    ReportMenuReadError(state);
}

} // namespace shell
