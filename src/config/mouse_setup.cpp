// The dialog edits the menu's mouseSettings in place and hands each change to the mouse as it is
// made, so the user sees and feels it while the dialog is open; the bytes as they were are kept
// for Cancel. The mode shown on the Option row is always the one the settings give the pointer.
#include "config/mouse_setup.h"

#include <array>
#include <cstdio>

#include "config/mouse_setup_values.h"
#include "config/setting_values.h"
#include "machine/machine.h"
#include "settings_handover/settings_handover.h"
#include "ui/char_picker.h"
#include "ui/colour_picker.h"
#include "ui/dialog_buttons.h"
#include "ui/io_list.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/mouse.h"
#include "ui/regions.h"
#include "ui/screen_cells.h"
#include "ui/toolkit.h"
#include "ui/window.h"

namespace config {
namespace {

using shell::MenuState;
using shell::MouseSettings;

constexpr int kTop = 2;
constexpr int kBottom = 12;
constexpr int kLeft = 4;
constexpr int kRight = 76;

constexpr int kLabelColumn = 8;
constexpr int kLabelWidth = 23;
constexpr int kValueColumn = 32;
constexpr int kRegionLeft = 7;
constexpr int kRegionRight = 56;

constexpr int kCharRow = 5;
constexpr int kSpeedRow = 6;
constexpr int kDelayRow = 7;
constexpr int kSwapRow = 8;
constexpr int kColourRow = 9;
constexpr int kModeRow = 10;

// The pointer's character stands between the quotation marks of its value.
constexpr int kCharColumn = kValueColumn + 1;
constexpr int kColourFieldWidth = 30;

// The entries leave their last cell for the cursor: up to four digits of speed, seven of delay.
constexpr int kSpeedWidth = 5;
constexpr int kDelayWidth = 8;
constexpr uint8_t kMinSpeed = 1;
constexpr uint8_t kMaxSpeed = 20;
constexpr uint8_t kDefaultSpeed = 8;
constexpr uint16_t kDefaultDelay = 1500;

// Where the pickers open.
constexpr int kCharPickerLeft = 30;
constexpr int kCharPickerTop = 7;
constexpr int kColourPickerLeft = 50;
constexpr int kColourPickerTop = 4;

constexpr int kButtonColumn = 63;
constexpr int kButtonWidth = 10;
constexpr int kButtonMode = 0; // the label from the face's second cell

constexpr uint8_t kBlinkBit = 0x80;
constexpr uint8_t kHelpTopic = 18;

struct Label {
    const char* text;
    int row;
};

constexpr std::array<Label, 6> kLabels = {{
    {"~Ascii char", kCharRow},
    {"~Speed ", kSpeedRow},
    {"~Double click delay", kDelayRow},
    {"~Interchange buttons ", kSwapRow},
    {"~Color ", kColourRow},
    {"O~ption", kModeRow},
}};

constexpr std::array<ui::KeyCode, kLabels.size()> kLabelLetters = {'A', 'S', 'D', 'I', 'C', 'P'};

constexpr std::array<ui::DialogButton, 4> kButtons = SettingsButtons(4);

class MouseDialog {
public:
    explicit MouseDialog(MenuState& state);
    ~MouseDialog();
    MouseDialog(const MouseDialog&) = delete;
    MouseDialog& operator=(const MouseDialog&) = delete;

    void Run();

private:
    void DrawLabels();
    void DrawValues();
    void PickCharacter();
    void PickColour();
    void EnterSpeed();
    void EnterDelay();
    // Runs an entry holding `value` on `row`: false after Esc, else true with the number in
    // `typed`.
    bool EnterNumber(int row, int width, unsigned value, uint16_t& typed);

    MenuState& state_;
    MouseSettings& mouse_;
    const MouseSettings kept_;
    ui::HotkeyColourScope hotkey_colour_;
    ui::Window window_;
    ui::RegionList regions_;
    ui::IOList list_;
};

MouseDialog::MouseDialog(MenuState& state)
    : state_(state), mouse_(state.menu.mouseSettings), kept_(state.menu.mouseSettings),
      hotkey_colour_(state.menu.windowColours.letterColour) {
    const shell::WindowColours& colours = state_.menu.windowColours;
    ui::DialogWindowOpen(window_, kTop, kBottom, kLeft, kRight, colours.borderColour,
                         colours.text1Colour, " Mouse Setup ");
    ui::RegionListInit(regions_);
    DrawLabels();
    ui::IOListInit(&list_);
    ui::AddDialogButtons(list_, kButtons, kButtonColumn, kButtonWidth, kButtonMode);
    ui::MouseHide();
    ui::IOListDraw(list_);
    ui::MouseShow();
}

MouseDialog::~MouseDialog() {
    ui::WindowClose(window_);
    ui::IOListDestroy(&list_, 0);
    ui::RegionListFree(regions_);
    ui::WindowFree(&window_, 0);
}

void MouseDialog::DrawLabels() {
    const uint16_t bar = state_.menu.windowColours.selectionBar.Get();
    machine::Console& con = machine::Pc().Con();
    ui::MouseHide();
    for (const Label& label : kLabels) {
        con.GotoXY(kLabelColumn, label.row);
        ui::PutLeaderLabel(label.text, kLabelWidth);
        const auto row = static_cast<uint8_t>(label.row);
        ui::ScreenRegion region;
        ui::RegionInit(region, row, row, kRegionLeft, kRegionRight, ui::REGION_HIGHLIGHT, bar);
        ui::RegionListAdd(regions_, region);
    }
    ui::MouseShow();
}

void MouseDialog::DrawValues() {
    const ui::TextAttr colour = state_.menu.windowColours.text2Colour;
    const PointerMode mode = ModeOf(mouse_);
    std::array<char, 48> text{};
    ui::MouseHide();
    std::snprintf(text.data(), text.size(), "\" \", (%d)  ", mouse_.cursorChar);
    WriteValue(kValueColumn, kCharRow, text.data(), colour);
    ui::VideoPokeCell(ui::CellOffset(kCharColumn, kCharRow),
                      static_cast<uint16_t>(colour << 8 | mouse_.cursorChar));
    std::snprintf(text.data(), text.size(), "%d   ", mouse_.speed);
    WriteValue(kValueColumn, kSpeedRow, text.data(), colour);
    std::snprintf(text.data(), text.size(), "%u   ", unsigned{mouse_.doubleClickDelay.Get()});
    WriteValue(kValueColumn, kDelayRow, text.data(), colour);
    WriteValue(kValueColumn, kSwapRow, mouse_.swapButtons != 0 ? "Yes" : "No ", colour);

    WriteValue(kValueColumn, kColourRow, ui::FillString(' ', kColourFieldWidth), colour);
    if (mode != PointerMode::ReverseVideo) {
        if (mode == PointerMode::FullColor) {
            std::snprintf(text.data(), text.size(), "%s on %s", ColourName(mouse_.cursorColour),
                          ColourName((mouse_.cursorColour & 0x70u) >> 4));
        } else {
            std::snprintf(text.data(), text.size(), "%s", ColourName(mouse_.cursorColour));
        }
        WriteValue(kValueColumn, kColourRow, text.data(), colour);
    }
    WriteValue(kValueColumn, kModeRow, PointerModeName(mode), colour);
    ui::MouseShow();
}

void MouseDialog::PickCharacter() {
    if (ui::CharPicker(&mouse_.cursorChar, kCharPickerLeft, kCharPickerTop) != 0) {
        shell::ApplyMouseSettings(state_);
    }
}

// A Full Color pointer stays Full Color: the picker never gives the blink bit, so it is added
// back. Colour 0 is the driver's own pointer.
void MouseDialog::PickColour() {
    const bool full_color = ModeOf(mouse_) == PointerMode::FullColor;
    ui::ColourPicker(&mouse_.cursorColour, kColourPickerLeft, kColourPickerTop);
    if (full_color && mouse_.cursorColour != 0) {
        mouse_.cursorColour = static_cast<uint8_t>(mouse_.cursorColour | kBlinkBit);
    }
    shell::ApplyMouseSettings(state_);
}

bool MouseDialog::EnterNumber(int row, int width, unsigned value, uint16_t& typed) {
    ui::LineEditor editor;
    ui::EditorCreate(&editor, kValueColumn, row, width, state_.menu.windowColours.text2Colour, "");
    ui::EditorSetNumber(editor, static_cast<int32_t>(value));
    ui::MouseHide();
    ui::EditorDraw(editor);
    ui::MouseShow();
    const bool entered = ui::EditorRun(editor) != ui::kKeyEsc;
    if (entered) {
        typed = ParseTypedNumber(ui::EditorGetText(editor));
    }
    ui::RegionFree(editor.region);
    return entered;
}

// The speed is a byte: only the low byte of the number counts, and takes effect at once.
void MouseDialog::EnterSpeed() {
    uint16_t typed = 0;
    if (!EnterNumber(kSpeedRow, kSpeedWidth, mouse_.speed, typed)) {
        return;
    }
    const auto speed = static_cast<uint8_t>(typed & 0xFF);
    mouse_.speed = speed >= kMinSpeed && speed <= kMaxSpeed ? speed : kDefaultSpeed;
    ui::MouseSetSpeed(mouse_.speed, mouse_.speed);
}

// The input layer keeps its interval until the settings are next applied.
void MouseDialog::EnterDelay() {
    uint16_t typed = 0;
    if (!EnterNumber(kDelayRow, kDelayWidth, mouse_.doubleClickDelay.Get(), typed)) {
        return;
    }
    const bool valid = typed >= static_cast<uint16_t>(ui::kMinDoubleClickDelay) &&
                       typed <= static_cast<uint16_t>(ui::kMaxDoubleClickDelay);
    mouse_.doubleClickDelay.Set(valid ? typed : kDefaultDelay);
}

void MouseDialog::Run() {
    DrawValues();
    for (;;) {
        switch (ui::NextDialogKey(list_, 0, regions_, window_, kButtons, kLabelLetters)) {
        case 'A':
            PickCharacter();
            break;
        case 'S':
            EnterSpeed();
            break;
        case 'D':
            EnterDelay();
            break;
        case 'I':
            mouse_.swapButtons = mouse_.swapButtons != 0 ? 0 : 1;
            ui::Tk().SwapButtons = mouse_.swapButtons;
            break;
        case 'C':
            PickColour();
            break;
        case 'P':
            StepPointerMode(mouse_);
            shell::ApplyMouseSettings(state_);
            break;
        case ui::kKeyAltR:
            shell::DefaultMouseSettings(state_);
            shell::ApplyMouseSettings(state_);
            break;
        case ui::kKeyAltO:
        case ui::kKeyEnter:
            state_.menuModified = 1;
            return;
        case ui::kKeyEsc:
            mouse_ = kept_;
            shell::ApplyMouseSettings(state_);
            return;
        case ui::kKeyF1:
            ui::OpenHelpPage(kHelpTopic);
            continue; // the values stay as they are on the screen
        default:
            continue;
        }
        DrawValues();
    }
}

} // namespace

void MouseSetup(MenuState& state) {
    MouseDialog dialog(state);
    dialog.Run();
}

} // namespace config
