// The two fields are edited in place, and Cancel puts back what they held when the dialog
// opened, a sound chosen in the Sound list included. The toolkit's sound flag and the help
// viewer's file colours follow the fields only when the dialog closes.
#include "config/preferences.h"

#include <array>
#include <cstdint>

#include "config/setting_values.h"
#include "help/help_viewer.h"
#include "machine/bios.h"
#include "machine/machine.h"
#include "main_screen/sound_effects.h"
#include "ui/dialog_buttons.h"
#include "ui/io_list.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/option_list.h"
#include "ui/regions.h"
#include "ui/screen_cells.h"
#include "ui/toolkit.h"
#include "ui/window.h"

namespace config {
namespace {

using shell::MenuState;

constexpr int kTop = 2;
constexpr int kBottom = 13;
constexpr int kLeft = 12;
constexpr int kRight = 68;

constexpr int kLabelColumn = 16;
constexpr int kLabelWidth = 20;
// Label column 16 plus the 20-cell leader width ends just before column 36, so the values at 37
// leave one blank cell between them.
constexpr int kValueColumn = 37;
constexpr int kSoundRow = 5;
constexpr int kVideoRow = 6;
// The effect's digit stands after "Sound ".
constexpr int kSoundDigitColumn = 43;
constexpr int kRegionLeft = 15;
constexpr int kRegionRight = 48;
constexpr uint16_t kRegionFlags = ui::REGION_LEFT | ui::REGION_HIGHLIGHT;

constexpr int kButtonColumn = 54;
constexpr int kButtonWidth = 11;
constexpr int kButtonMode = 0; // the label from the face's second cell

constexpr uint8_t kHelpTopic = 19;

constexpr uint8_t kLastEffect = 7;
constexpr uint8_t kResetEffect = 1;

// The text marks its hot letter with a tilde, and the row serves both the label and its mouse
// region, so moving a row constant moves the two together.
struct Label {
    const char* text;
    int row;
};

constexpr std::array<Label, 2> kLabels = {{{"~Sound", kSoundRow}, {"~Video mode ", kVideoRow}}};
// Kept in the same order as kLabels and sized from it. Run's switch tests these same letters, so a
// new field needs an entry here, one in kLabels and a case in Run.
constexpr std::array<ui::KeyCode, kLabels.size()> kLabelLetters = {'S', 'V'};

constexpr std::array<ui::DialogButton, 4> kButtons = SettingsButtons(4);

// The Sound list: "~None" and Sound 1..7, the labels written here.
constexpr int kListTop = 6;
constexpr int kListBottom = 17;
constexpr int kListLeft = 45;
constexpr int kListRight = 65;
constexpr int kListLabelColumn = 53;
constexpr int kListFirstRow = 8;
constexpr int kListDigitColumn = 59;
// None takes index 0, which makes an item's index equal to the soundEffect value it stands for.
// Eight items from row 8 put Sound 7 on row 15, inside the frame that ends at 17.
constexpr int kListItems = kLastEffect + 1;

// A mode outside 1..3 (a damaged file) gets the LCD defaults, so it is shown as LCD.
const char* VideoModeText(uint8_t mode) {
    // Every text is ten cells wide, so drawing a shorter name over "Monochrome" leaves no letters
    // behind.
    switch (mode) {
    case shell::kVideoColor:
        return "Color     ";
    case shell::kVideoMonochrome:
        return "Monochrome";
    default:
        return "LCD       ";
    }
}

// Steps through the modes in numeric order and wraps from LCD to Color. A value outside the range,
// such as 0 or 9, also goes to Color, so one step always yields a valid mode and the increment
// cannot overflow the byte.
uint8_t NextVideoMode(uint8_t mode) {
    return mode >= shell::kVideoLcd || mode < shell::kVideoColor ? shell::kVideoColor
                                                                 : static_cast<uint8_t>(mode + 1);
}

// Monochrome, LCD and any out-of-range mode all give 0, which agrees with VideoModeText showing a
// damaged mode as LCD.
uint8_t UseFileColours(const MenuState& state) {
    return state.menu.videoMode == shell::kVideoColor ? 1 : 0;
}

// Reads the mode afresh from the menu state on each call, so it has to run again after every
// change of videoMode for the help viewer to follow.
void PushHelpColours(const MenuState& state) {
    const shell::WindowColours& colours = state.menu.windowColours;
    help::SetHelpColours(colours.helpBorderColour, colours.helpTextColour,
                         colours.helpKeywordColour, colours.helpCurrentColour,
                         UseFileColours(state));
}

// The effect's digit as a character; nothing past 9 (a damaged file) is a digit.
uint8_t EffectCharacter(uint8_t effect) { return static_cast<uint8_t>('0' + effect); }

// Writes the choice straight into the menu state and has no cancel of its own. The list is opened
// and freed inside Run, so an object is meant for one Run.
class SoundList {
public:
    explicit SoundList(MenuState& state) : state_(state) {}

    void Run();

private:
    void Open();
    // Makes `effect` the chosen sound, with the mark and the bar on its row, and plays it.
    void Choose(uint8_t effect, bool move_bar);

    MenuState& state_;
    ui::OptionList list_;
};

void SoundList::Open() {
    const shell::WindowColours& colours = state_.menu.windowColours;
    ui::OptionListInit(&list_);
    // Only the item count is given, with no label texts; the loop below writes them once the
    // window is open.
    ui::OptionListSetItems(list_, nullptr, kListItems);
    ui::OptionListOpen(list_, kListTop, kListBottom, kListLeft, kListRight, colours.borderColour,
                       colours.text1Colour, colours.selectionBar.Get(), " Sound ");
    machine::Console& con = machine::Pc().Con();
    ui::MouseHide();
    con.GotoXY(kListLabelColumn, kListFirstRow);
    ui::PutHotText("~None", -1);
    for (int i = 1; i <= kLastEffect; ++i) {
        con.GotoXY(kListLabelColumn, kListFirstRow + i);
        ui::PutHotText("Sound", -1);
        // A text cell holds the colour in its high byte and the character in its low byte: for i =
        // 3 the low byte is '3', and the digit appears in the letter colour as the hot key.
        ui::VideoPokeCell(ui::CellOffset(kListDigitColumn, kListFirstRow + i),
                          static_cast<uint16_t>(colours.letterColour << 8 | ('0' + i)));
    }
    ui::MouseShow();
    // An effect past the list's (a damaged file) starts with the bar on None, unmarked.
    const int current = state_.menu.soundEffect <= kLastEffect ? state_.menu.soundEffect : -1;
    ui::OptionListMark(list_, current);
    ui::OptionListSelect(list_, current < 0 ? 0 : current);
}

// The effect is stored first because PlaySoundEffect is given only the menu state. The bar needs
// moving for a typed key only; with Enter or Space it already stands on the chosen row.
void SoundList::Choose(uint8_t effect, bool move_bar) {
    state_.menu.soundEffect = effect;
    if (move_bar) {
        ui::OptionListSelect(list_, effect);
    }
    ui::OptionListMark(list_, effect);
    shell::PlaySoundEffect(state_);
}

// Space plays the effect under the bar and keeps the list open, while Enter plays it and closes.
// Esc closes without a new choice, but an effect already chosen stays in the menu state until the
// dialog's own Esc undoes it.
void SoundList::Run() {
    Open();
    for (bool done = false; !done;) {
        const ui::KeyCode key = ui::UpperKey(ui::OptionListRun(list_));
        if (key == ui::kKeyEnter || key == ui::kKeySpace) {
            Choose(ui::OptionListSelected(list_), false);
            done = key == ui::kKeyEnter;
        } else if (key == 'N') {
            // UpperKey has already folded the case, so a typed n arrives here as N.
            Choose(0, true);
        } else if (key >= '1' && key <= '0' + kLastEffect) {
            // The digit's offset from '0' is the effect itself: '3' gives 3, and '7' is the
            // highest accepted.
            Choose(static_cast<uint8_t>(key - '0'), true);
        } else if (key == ui::kKeyEsc) {
            done = true;
        }
        // Keys typed while a sound played are dropped.
        ui::FlushKeys();
    }
    ui::OptionListClose(list_);
    ui::OptionListFree(&list_, 0);
}

// Copying is deleted because the destructor releases the window and lists, which a copy would
// release a second time.
class PreferencesDialog {
public:
    explicit PreferencesDialog(MenuState& state);
    ~PreferencesDialog();
    PreferencesDialog(const PreferencesDialog&) = delete;
    PreferencesDialog& operator=(const PreferencesDialog&) = delete;

    void Run();

private:
    void DrawValues();
    void Reset();

    MenuState& state_;
    // Both kept values are taken in the initialiser list, before any key can change the fields.
    uint8_t kept_sound_ = 0;
    uint8_t kept_video_mode_ = 0;
    // Built before the constructor body draws the labels and destroyed after the destructor body
    // has closed the window, so it spans the whole dialog, the Sound list included.
    ui::HotkeyColourScope hotkey_colour_;
    ui::Window window_;
    ui::RegionList regions_;
    ui::IOList list_;
};

PreferencesDialog::PreferencesDialog(MenuState& state)
    : state_(state), kept_sound_(state.menu.soundEffect), kept_video_mode_(state.menu.videoMode),
      hotkey_colour_(state.menu.windowColours.letterColour) {
    const shell::WindowColours& colours = state_.menu.windowColours;
    ui::DialogWindowOpen(window_, kTop, kBottom, kLeft, kRight, colours.borderColour,
                         colours.text1Colour, " Preferences ");
    ui::IOListInit(&list_);
    ui::AddDialogButtons(list_, kButtons, kButtonColumn, kButtonWidth, kButtonMode);
    ui::RegionListInit(regions_);
    machine::Console& con = machine::Pc().Con();
    ui::MouseHide();
    for (const Label& label : kLabels) {
        con.GotoXY(kLabelColumn, label.row);
        ui::PutLeaderLabel(label.text, kLabelWidth);
        const auto row = static_cast<uint8_t>(label.row);
        ui::ScreenRegion region;
        ui::RegionInit(region, row, row, kRegionLeft, kRegionRight, kRegionFlags,
                       colours.selectionBar.Get());
        ui::RegionListAdd(regions_, region);
    }
    ui::IOListDraw(list_);
    ui::MouseShow();
    ui::IOListSetCurrent(list_, 0); // Ok
}

// Runs after Ok and Esc alike. By then Run has either left the edited fields or restored the old
// ones, so the sound flag and help colours are taken from the final values.
PreferencesDialog::~PreferencesDialog() {
    ui::WindowClose(window_);
    ui::Tk().SoundFlag = state_.menu.soundEffect != 0 ? 1 : 0;
    PushHelpColours(state_);
    ui::RegionListFree(regions_);
    ui::IOListDestroy(&list_, 0);
    ui::WindowFree(&window_, 0);
}

void PreferencesDialog::DrawValues() {
    const shell::MenuBlock& menu = state_.menu;
    const ui::TextAttr colour = menu.windowColours.text2Colour;
    ui::MouseHide();
    // Both texts are seven cells wide, so None also wipes the old digit. In "Sound  " the digit's
    // place is the seventh cell, 37 + 6 = 43.
    WriteValue(kValueColumn, kSoundRow, menu.soundEffect != 0 ? "Sound  " : "None   ", colour);
    if (menu.soundEffect != 0) {
        ui::VideoPokeByte(ui::CellOffset(kSoundDigitColumn, kSoundRow),
                          EffectCharacter(menu.soundEffect));
    }
    WriteValue(kValueColumn, kVideoRow, VideoModeText(menu.videoMode), colour);
    ui::MouseShow();
    // Pushed on every redraw so that a help page opened with F1 already uses the mode on the
    // screen.
    PushHelpColours(state_);
}

// The defaults of the adapter found: a monochrome one gets the LCD colour sets.
void PreferencesDialog::Reset() {
    state_.menu.soundEffect = kResetEffect;
    // The BIOS data area holds the number of the current video mode, so the choice follows the
    // mode the machine is in now.
    const uint8_t bios_mode =
        machine::Pc().PeekByte(machine::kBiosDataSegment, machine::kBdaVideoMode);
    state_.menu.videoMode =
        bios_mode == machine::kVideoModeMonoText ? shell::kVideoLcd : shell::kVideoColor;
}

void PreferencesDialog::Run() {
    DrawValues();
    for (;;) {
        switch (ui::NextDialogKey(list_, -1, regions_, window_, kButtons, kLabelLetters)) {
        // The braces give the list a scope of its own, since a later case label may not jump past
        // its initialisation.
        case 'S': {
            SoundList sounds(state_);
            sounds.Run();
            break;
        }
        case 'V':
            state_.menu.videoMode = NextVideoMode(state_.menu.videoMode);
            break;
        case ui::kKeyAltR:
            Reset();
            break;
        case ui::kKeyAltO:
            // Both flags are set on every Ok, even when neither field has changed.
            state_.generalModified = 1;
            state_.menuModified = 1;
            return;
        case ui::kKeyEsc:
            state_.menu.soundEffect = kept_sound_;
            state_.menu.videoMode = kept_video_mode_;
            // Returns without a redraw, so it is the destructor that hands the restored mode to
            // the help viewer.
            return;
        case ui::kKeyF1:
            ui::OpenHelpPage(kHelpTopic);
            continue; // the values stay as they are on the screen
        default:
            break;
        }
        DrawValues();
    }
}

} // namespace

// The dialog's destructor finishes before this returns, so the caller finds the window closed and
// the sound flag up to date.
void Preferences(MenuState& state) {
    PreferencesDialog dialog(state);
    dialog.Run();
}

} // namespace config
