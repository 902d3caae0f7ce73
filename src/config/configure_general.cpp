// The password dialogs opened from here work on the working copy's records but compare with the
// general password stored in the MenuState: a general password defined here is not in effect
// (and cannot be chosen for another record) before Ok.
#include "config/configure_general.h"

#include <array>
#include <cstddef>
#include <cstdio>

#include "access/password.h"
#include "config/saver_setup.h"
#include "config/setting_values.h"
#include "machine/machine.h"
#include "menu_model/saver_settings.h"
#include "screen_saver/screen_saver.h"
#include "ui/dialog_buttons.h"
#include "ui/io_list.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/mouse.h"
#include "ui/push_button.h"
#include "ui/regions.h"
#include "ui/screen_cells.h"
#include "ui/toolkit.h"
#include "ui/window.h"

namespace config {
namespace {

using shell::GeneralBlock;
using shell::MenuState;

constexpr int kTop = 2;
constexpr int kBottom = 16;
constexpr int kLeft = 12;
constexpr int kRight = 68;

constexpr int kLabelColumn = 16;
// The widths bring each label to one cell before its value: 16 + 26 = 42 with the value at 43, and
// for the saver rows 16 + 21 = 37 with the value at 38.
constexpr int kLabelWidth = 26;
constexpr int kSaverLabelWidth = 21;
constexpr int kValueColumn = 43;
constexpr int kSaverValueColumn = 38;
// The name field covers columns 38 to 52 and so ends before the buttons at 54.
constexpr int kSaverNameWidth = 15;
constexpr int kRuleRow = 10;
// From column 16 the rule ends at 16 + 35 - 1 = 50, the right edge of the click regions.
constexpr int kRuleLength = 35;
constexpr uint8_t kRuleCharacter = 196;
constexpr int kRegionLeft = 15;
constexpr int kRegionRight = 50;
constexpr uint16_t kRegionFlags = ui::REGION_LEFT | ui::REGION_HIGHLIGHT;

constexpr int kGeneralRow = 5;
constexpr int kStartRow = 6;
constexpr int kProtectionRow = 7;
constexpr int kAutoSaveRow = 8;
constexpr int kTypeRow = 11;
constexpr int kDelayRow = 12;
constexpr int kSaverPasswordRow = 13;

// The delay entry: seven characters, the last cell for the cursor.
constexpr int kDelayWidth = 8;
constexpr uint8_t kDefaultDelay = 2;
constexpr uint8_t kMaxDelay = 99;

// Where the " Password " dialogs open.
constexpr int kStartDialogColumn = 40;
constexpr int kStartDialogRow = 9;
constexpr int kSaverDialogColumn = 45;
constexpr int kSaverDialogRow = 12;

constexpr int kButtonColumn = 54;
constexpr int kButtonWidth = 11;
constexpr int kButtonMode = 0; // the label from the face's second cell

constexpr uint8_t kHelpTopic = 15;

struct Label {
    const char* text;
    int row;
    int width;
    ui::KeyCode letter; // what a click on its row gives
};

constexpr std::array<Label, 7> kLabels = {{
    {"~General Password ", kGeneralRow, kLabelWidth, 'G'},
    {"Password at ~Beginning", kStartRow, kLabelWidth, 'B'},
    {"Protection ~Level ", kProtectionRow, kLabelWidth, 'L'},
    {"~Auto Save (if modified)", kAutoSaveRow, kLabelWidth, 'A'},
    {"~Type", kTypeRow, kSaverLabelWidth, 'T'},
    {"~Delay ", kDelayRow, kSaverLabelWidth, 'D'},
    {"Pass~word", kSaverPasswordRow, kSaverLabelWidth, 'W'},
}};

// Must keep the order of kLabels: DrawLabels adds the regions in that order, and a click is turned
// into a letter by its region's position.
constexpr std::array<ui::KeyCode, kLabels.size()> kLabelLetters = {'G', 'B', 'L', 'A',
                                                                   'T', 'D', 'W'};

constexpr std::array<ui::DialogButton, 4> kButtons = SettingsButtons(4);

// A level past High (a damaged file) is taken as High, as the access policy does.
const char* LevelText(uint8_t level) {
    switch (level) {
    case shell::kProtectionLow:
        return "Low   ";
    case shell::kProtectionMedium:
        return "Medium";
    default:
        return "High  ";
    }
}

// Steps up by one and goes from High back to Low. The >= also takes a level past High to Low,
// which fits LevelText: what was shown as High is followed by Low.
uint8_t NextLevel(uint8_t level) {
    return level >= shell::kProtectionHigh ? shell::kProtectionLow
                                           : static_cast<uint8_t>(level + 1);
}

// Edits a copy of the general settings. The constructor opens the window, Run changes the copy and
// stores it only on Ok, and the destructor closes the window and applies whatever is stored by
// then.
class GeneralDialog {
public:
    explicit GeneralDialog(MenuState& state);
    ~GeneralDialog();
    GeneralDialog(const GeneralDialog&) = delete;
    GeneralDialog& operator=(const GeneralDialog&) = delete;

    void Run();

private:
    void DrawLabels();
    void DrawValues();
    void EnterDelay();

    MenuState& state_;
    // Copied from state.general at the start; leaving by Esc simply drops it.
    GeneralBlock working_;
    ui::HotkeyColourScope hotkey_colour_;
    ui::Window window_;
    ui::RegionList regions_;
    ui::IOList list_;
};

// The region list is initialised before DrawLabels, which fills it, and the button list before the
// buttons are added. The values are not drawn here: Run does that first.
GeneralDialog::GeneralDialog(MenuState& state)
    : state_(state), working_(state.general),
      hotkey_colour_(state.menu.windowColours.letterColour) {
    const shell::WindowColours& colours = state_.menu.windowColours;
    ui::DialogWindowOpen(window_, kTop, kBottom, kLeft, kRight, colours.borderColour,
                         colours.text1Colour, " Configure General ");
    ui::RegionListInit(regions_);
    DrawLabels();
    ui::IOListInit(&list_);
    ui::AddDialogButtons(list_, kButtons, kButtonColumn, kButtonWidth, kButtonMode);
    ui::MouseHide();
    ui::IOListDraw(list_);
    ui::MouseShow();
    ui::IOListSetCurrent(list_, 0); // Ok
}

// The screen comes back first, then the stored saver settings are in effect again: after a
// Cancel that undoes what the saver list applied from the working copy.
GeneralDialog::~GeneralDialog() {
    ui::WindowClose(window_);
    // After Ok, Run has already copied the working settings into state_.general, so this same call
    // puts the new ones in effect.
    shell::ApplySaverSettings(state_, state_.general);
    ui::IOListDestroy(&list_, 0);
    ui::RegionListFree(regions_);
    ui::WindowFree(&window_, 0);
}

// Also adds each row's click region, so it may run only once per dialog: a second call would add
// all the regions again. Changes to the values are shown by DrawValues alone.
void GeneralDialog::DrawLabels() {
    const shell::WindowColours& colours = state_.menu.windowColours;
    machine::Console& con = machine::Pc().Con();
    ui::MouseHide();
    for (const Label& label : kLabels) {
        con.GotoXY(kLabelColumn, label.row);
        ui::PutLeaderLabel(label.text, label.width);
        const auto row = static_cast<uint8_t>(label.row);
        ui::ScreenRegion region;
        ui::RegionInit(region, row, row, kRegionLeft, kRegionRight, kRegionFlags,
                       colours.selectionBar.Get());
        ui::RegionListAdd(regions_, region);
    }
    con.GotoXY(kLabelColumn, kRuleRow);
    ui::PutHotText(ui::FillString(kRuleCharacter, kRuleLength), -1);
    // The title goes over the rule, one cell in: its 14 characters take columns 17 to 30, leaving
    // one cell of line before it and 20 after it.
    con.GotoXY(kLabelColumn + 1, kRuleRow);
    ui::PutHotText(" Screen Saver ", -1);
    ui::MouseShow();
}

// Writes every value from the working copy, whichever one changed. Nothing is erased first, so the
// fixed texts are padded to equal length: "Enable " has a blank to cover the last letter of
// "Disable".
void GeneralDialog::DrawValues() {
    const ui::TextAttr colour = state_.menu.windowColours.text2Colour;
    const bool general_defined = working_.generalPassword.kind != shell::kPasswordNone;
    ui::MouseHide();
    WriteValue(kValueColumn, kGeneralRow, general_defined ? "Enable " : "Disable", colour);
    WriteValue(kValueColumn, kStartRow,
               access_control::PasswordKindText(working_.startPassword.kind), colour);
    WriteValue(kValueColumn, kProtectionRow, LevelText(working_.protectionLevel), colour);
    WriteValue(kValueColumn, kAutoSaveRow, working_.autoSave != 0 ? "Yes" : "No ", colour);

    machine::Console& con = machine::Pc().Con();
    con.GotoXY(kSaverValueColumn, kTypeRow);
    // Saver names differ in length, so the whole field is blanked before the name is written.
    ui::PutHotText(ui::FillString(' ', kSaverNameWidth), -1);
    // A type past the last saver (a damaged file) runs none, and shows no name.
    if (working_.saverType < kSaverLabels.size()) {
        // The check above keeps the index inside kSaverLabels, as saverType comes from the
        // settings unchecked.
        ui::PutPlainText(kSaverLabels[working_.saverType], colour);
    }
    std::array<char, 16> delay{};
    // The two blanks at the end clear leftovers: "5 min.  " is 8 cells long, enough to cover an
    // earlier "10 min." and the 8 cells of the delay entry. Even 255 gives only 10 characters,
    // well within the buffer.
    std::snprintf(delay.data(), delay.size(), "%d min.  ", working_.saverDelay);
    WriteValue(kSaverValueColumn, kDelayRow, delay.data(), colour);
    WriteValue(kSaverValueColumn, kSaverPasswordRow,
               access_control::PasswordKindText(working_.saverPassword.kind), colour);
    ui::MouseShow();
}

// Edits the delay in place, over its value on the screen. Esc keeps the old number, any other
// ending key takes the typed one; Run then redraws the values over the editor.
void GeneralDialog::EnterDelay() {
    ui::LineEditor editor;
    ui::EditorCreate(&editor, kSaverValueColumn, kDelayRow, kDelayWidth,
                     state_.menu.windowColours.text2Colour, "");
    ui::EditorSetNumber(editor, working_.saverDelay);
    ui::MouseHide();
    ui::EditorDraw(editor);
    ui::MouseShow();
    if (ui::EditorRun(editor) != ui::kKeyEsc) {
        // Only the low byte is kept, as the delay byte holds it.
        working_.saverDelay = static_cast<uint8_t>(ParseTypedNumber(ui::EditorGetText(editor)));
    }
    // Checks the byte, not the number typed: 300 has become 300 - 256 = 44 and stays, while 256
    // has become 0 and turns into 2. It also runs after Esc, so a delay out of range is replaced
    // even if nothing was typed.
    working_.saverDelay = ValidDelay(working_.saverDelay);
    ui::RegionFree(editor.region);
}

// In the switch, break leads to DrawValues and so belongs to choices that may change the working
// copy; continue skips the redraw. Both returns leave the closing of the window to the destructor.
void GeneralDialog::Run() {
    DrawValues();
    for (;;) {
        switch (ui::NextDialogKey(list_, -1, regions_, window_, kButtons, kLabelLetters)) {
        case 'G':
            access_control::GeneralPasswordDialog(state_, working_.generalPassword);
            break;
        case 'B':
            access_control::PasswordDialog(state_, kStartDialogColumn, kStartDialogRow,
                                           working_.startPassword);
            break;
        case 'L':
            working_.protectionLevel = NextLevel(working_.protectionLevel);
            break;
        case 'A':
            // Any value but 0 counts as on, as in DrawValues, so the first switch from an odd
            // value gives 0 and later ones alternate between 1 and 0.
            working_.autoSave = working_.autoSave != 0 ? 0 : 1;
            break;
        case 'T':
            SaverSetup(state_, working_);
            break;
        case 'D':
            EnterDelay();
            break;
        case 'W':
            access_control::PasswordDialog(state_, kSaverDialogColumn, kSaverDialogRow,
                                           working_.saverPassword);
            break;
        case ui::kKeyAltO:
            // The whole block is stored at once, passwords included, and the modified flag is set
            // even if nothing was changed.
            state_.general = working_;
            state_.generalModified = 1;
            return;
        case ui::kKeyEsc:
            return;
        case ui::kKeyF1:
            ui::OpenHelpPage(kHelpTopic);
            continue; // the values stay as they are on the screen
        case ui::kKeyF10:
            shell::RunSaver(state_); // with the saver settings last applied
            continue;
        default:
            continue; // Reset among them: it has no action here
        }
        DrawValues();
    }
}

} // namespace

// The dialog object must end with this call: its destructor restores the screen and applies the
// saver settings.
void ConfigureGeneral(MenuState& state) {
    GeneralDialog dialog(state);
    dialog.Run();
}

// Keeps 1 to 99 as they are; 0 and 100 or more both become the default of 2 and are not moved to
// the nearest limit.
uint8_t ValidDelay(uint8_t minutes) {
    return minutes == 0 || minutes > kMaxDelay ? kDefaultDelay : minutes;
}

} // namespace config
