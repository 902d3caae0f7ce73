// Menu setup works on a copy of the screen colours and stores it, the title and the message
// lines only at Ok. The command and button dialogs it opens change the MenuState at their own
// Ok; Cancel here takes back only the command look, style and width. While it is open commands
// A, B and C show sample names, which are put back on every way out.
#include "config/menu_setup.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "config/button_setup.h"
#include "config/command_setup.h"
#include "config/menu_model.h"
#include "config/selection_bar.h"
#include "machine/machine.h"
#include "settings_handover/settings_handover.h"
#include "ui/colour_picker.h"
#include "ui/dialog_buttons.h"
#include "ui/io_list.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/mouse.h"
#include "ui/regions.h"
#include "ui/toolkit.h"

namespace config {
namespace {

using shell::MenuState;
using shell::ScreenColours;

// The fields, by item index of the control list: the title, then the four message lines.
constexpr int kTitleItem = 0;
constexpr int kFirstMessageItem = 1;
constexpr int kTitleColumn = 2;
constexpr int kTitleRow = 2;
constexpr int kTitleWidth = 79;
constexpr int kMessageColumn = 5;
constexpr int kFirstMessageRow = 4;
constexpr int kMessageWidth = 54;
constexpr int kFieldCount = 1 + shell::kMessageLineCount;

constexpr int kButtonColumn = 64;
constexpr int kButtonWidth = 13;
constexpr int kButtonMode = 0; // the label from the face's second cell

constexpr std::array<ui::DialogButton, 5> kButtons = {{
    {"    ~Ok", 12, ui::kKeyAltO},
    {" ~Reset", 14, ui::kKeyAltR},
    {" ~Cursor >>", 16, ui::kKeyAltC},
    {" Cancel", 18, ui::kKeyEsc},
    {" Help", 20, ui::kKeyF1},
}};

// The panel's second row, highlighted in the selection bar colour being edited.
constexpr uint8_t kSelectionBarRow = 5;
constexpr uint8_t kSelectionBarLeft = 61;
constexpr uint8_t kSelectionBarRight = 76;

constexpr uint8_t kHelpTopic = 16;
constexpr uint8_t kCursorHelpTopic = 47;
constexpr int kCursorStartColumn = 40;
constexpr int kCursorStartRow = 13;

// Where each colour picker opens, by area.
struct PickerPlace {
    int left;
    int top;
};
constexpr PickerPlace kTitlePicker = {45, 3};
constexpr PickerPlace kMessagePicker = {25, 10};
constexpr PickerPlace kPanelPicker = {55, 7};
constexpr PickerPlace kSeparatorPicker = {55, 2};
constexpr PickerPlace kMessageFramePicker = {55, 10};
constexpr PickerPlace kPanelFramePicker = {25, 10};
constexpr PickerPlace kOuterPicker = {9, 9};
constexpr int kSelectionBarDialogColumn = 40;
constexpr int kSelectionBarDialogRow = 7;

constexpr int kSampleCount = 3;
constexpr std::array<std::string_view, kSampleCount> kSampleNames = {"DOS Command", "^Sub-Menu",
                                                                     "Highlight"};

// Commands A, B and C carry the sample names for the life of the scope.
class SampleNames {
public:
    explicit SampleNames(MenuState& state) : state_(state) {
        for (size_t k = 0; k < kSampleNames.size(); ++k) {
            saved_[k] = state_.menu.commands[k].name;
            state_.menu.commands[k].name.Set(kSampleNames[k]);
        }
    }
    ~SampleNames() {
        for (size_t k = 0; k < kSampleNames.size(); ++k) {
            state_.menu.commands[k].name = saved_[k];
        }
    }
    SampleNames(const SampleNames&) = delete;
    SampleNames& operator=(const SampleNames&) = delete;

private:
    MenuState& state_;
    std::array<shell::TextField<24>, kSampleCount> saved_{};
};

class MenuSetupDialog {
public:
    explicit MenuSetupDialog(MenuState& state);
    ~MenuSetupDialog();
    MenuSetupDialog(const MenuSetupDialog&) = delete;
    MenuSetupDialog& operator=(const MenuSetupDialog&) = delete;

    void Run();

private:
    void Draw() { DrawMenuModel(state_, working_, list_, selection_bar_); }
    ui::KeyCode NextKey();
    // The keyboard cursor: the area picked (or -1), and the key left to act on.
    int PointWithCursor(ui::KeyCode& key);
    // The area that a right-button press picks, or -1.
    int PressedArea();
    // Does what the area stands for; true when the model wants drawing again.
    bool ActOnArea(int area);
    // A colour of the working copy; true when the picker returned one.
    static bool PickColour(uint8_t& colour, PickerPlace place) {
        return ui::ColourPicker(&colour, place.left, place.top) == 1;
    }
    void ColourFields();
    void RestyleButtons();
    void Store();
    void Reset();
    // The button look and input colour that a Reset gave stay after Cancel; the menu is marked
    // modified then, so that they are saved like the rest of what is on the screen.
    void KeepResetLook();

    MenuState& state_;
    ScreenColours working_{};
    shell::CommandLook look_at_start_{};
    uint8_t style_at_start_ = 0;
    uint8_t width_at_start_ = 0;
    shell::ButtonLook button_look_at_start_{};
    uint8_t input_colour_at_start_ = 0;
    SampleNames samples_;
    ui::HotkeyColourScope hotkey_colour_;
    ui::IOList list_{};
    ui::RegionList areas_{};
    ui::ScreenRegion selection_bar_{};
};

MenuSetupDialog::MenuSetupDialog(MenuState& state)
    : state_(state), working_(state.menu.screenColours), look_at_start_(state.menu.commandLook),
      style_at_start_(state.menu.commandStyle), width_at_start_(state.menu.commandWidth),
      button_look_at_start_(state.menu.buttonLook), input_colour_at_start_(state.menu.inputColour),
      samples_(state), hotkey_colour_(state.menu.screenColours.panelLetterColour) {
    ui::IOListInit(&list_);
    const std::string title(state_.menu.title.View());
    ui::LineEditor editor;
    ui::EditorCreate(&editor, kTitleColumn, kTitleRow, kTitleWidth, working_.titleBarColour,
                     title.c_str());
    ui::IOListAddEditor(list_, editor, 0);
    ui::RegionFree(editor.region);
    for (size_t k = 0; k < shell::kMessageLineCount; ++k) {
        const std::string line(state_.menu.messageLines[k].View());
        ui::EditorCreate(&editor, kMessageColumn, kFirstMessageRow + static_cast<int>(k),
                         kMessageWidth, working_.messageColours[k], line.c_str());
        ui::IOListAddEditor(list_, editor, 0);
        ui::RegionFree(editor.region);
    }
    ui::AddDialogButtons(list_, kButtons, kButtonColumn, kButtonWidth, kButtonMode);
    ui::IOListSetCurrent(list_, kTitleItem);

    ui::RegionListInit(areas_);
    AddModelAreas(areas_, state_);
    ui::RegionInit(selection_bar_, kSelectionBarRow, kSelectionBarRow, kSelectionBarLeft,
                   kSelectionBarRight, ui::REGION_HIGHLIGHT, working_.panelSelectionBar.Get());
}

// The sample names go back (samples_ is destroyed after this body), and new push buttons take
// the button look that Button setup or Reset may have changed.
MenuSetupDialog::~MenuSetupDialog() {
    shell::ApplyButtonLook(state_);
    ui::RegionListFree(areas_);
    ui::RegionFree(selection_bar_);
    ui::IOListDestroy(&list_, 0);
}

ui::KeyCode MenuSetupDialog::NextKey() {
    const ui::KeyCode key = ui::IOListRun(list_, -1);
    if (key != ui::kKeyEnter) {
        return key;
    }
    // Enter on a button is its key; Enter on the last field does nothing more.
    const int item = ui::IOListCurrent(list_) - kFieldCount;
    return item >= 0 && static_cast<size_t>(item) < kButtons.size()
               ? kButtons[static_cast<size_t>(item)].key
               : ui::KEY_NONE;
}

int MenuSetupDialog::PointWithCursor(ui::KeyCode& key) {
    machine::Console& con = machine::Pc().Con();
    int column = kCursorStartColumn;
    int row = kCursorStartRow;
    int picked = -1;
    for (;;) {
        con.GotoXY(column, row);
        con.SetCursorMode(machine::CursorMode::Solid);
        key = ui::PollKey();
        switch (key) {
        case ui::KEY_NONE:
            continue;
        case ui::kKeyUp:
            row = row > 1 ? row - 1 : 1;
            continue;
        case ui::kKeyDown:
            row = row < machine::kScreenRows ? row + 1 : machine::kScreenRows;
            continue;
        case ui::kKeyLeft:
            column = column > 1 ? column - 1 : 1;
            continue;
        case ui::kKeyRight:
            column = column < machine::kScreenColumns ? column + 1 : machine::kScreenColumns;
            continue;
        case ui::kKeyHome:
            column = 1;
            continue;
        case ui::kKeyEnd:
            column = machine::kScreenColumns;
            continue;
        case ui::kKeyPgUp:
            row = 1;
            continue;
        case ui::kKeyPgDn:
            row = machine::kScreenRows;
            continue;
        case ui::kKeyF1:
            ui::OpenHelpPage(kCursorHelpTopic);
            continue; // the cursor is placed and shown again
        case ui::kKeyEnter:
            picked = ui::RegionListCursorHit(areas_);
            key = ui::KEY_NONE;
            break;
        case ui::kKeyEsc:
            key = ui::KEY_NONE;
            break;
        default:
            break; // acted on by the dialog, so that Alt+O still confirms
        }
        break;
    }
    con.SetCursorMode(machine::CursorMode::Hidden);
    return picked;
}

// The first area in the list that holds the pointer is the only one that can be hit, so it is
// found from the pointer's last position and only it is tracked. Trying each area in turn would
// poll the mouse once per area: the press could end during the search and the area that holds
// the point could be missed for one that a moved pointer happens to lie in.
int MenuSetupDialog::PressedArea() {
    const ui::MouseStateRecord& mouse = ui::Tk().MouseState;
    const int count = std::min<int>(areas_.count, ui::kRegionListSize);
    for (int i = 0; i < count; ++i) {
        ui::ScreenRegion& area = areas_.slots[static_cast<size_t>(i)];
        if (ui::PointerInCells(area.top, area.bottom, area.left, area.right, mouse.x, mouse.y)) {
            return ui::RegionClick(area) == 1 ? i : -1;
        }
    }
    return -1;
}

bool MenuSetupDialog::ActOnArea(int area) {
    if (area < 0 || area >= kModelAreaCount) {
        return false;
    }
    const auto which = static_cast<ModelArea>(area);
    switch (which) {
    case ModelArea::TitleBar:
        if (PickColour(working_.titleBarColour, kTitlePicker)) {
            ui::IOListSetEditorColour(list_, kTitleItem, working_.titleBarColour);
            ui::IOListDrawItem(list_, kTitleItem);
        }
        return false;
    case ModelArea::PanelLetter:
        return PickColour(working_.panelLetterColour, kPanelPicker);
    case ModelArea::PanelText:
        return PickColour(working_.panelTextColour, kPanelPicker);
    case ModelArea::PanelSelectionBar:
        SelectionBarDialog(state_, working_.panelSelectionBar, kSelectionBarDialogColumn,
                           kSelectionBarDialogRow);
        return true;
    case ModelArea::Commands:
        CommandSetupDialog(state_);
        PlaceCommandArea(areas_, state_);
        return true;
    case ModelArea::TopSeparator:
    case ModelArea::Separator:
        return PickColour(working_.separatorColour, kSeparatorPicker);
    case ModelArea::MessageFrame:
        return PickColour(working_.messageFrameColour, kMessageFramePicker);
    case ModelArea::PanelFrame:
        return PickColour(working_.panelFrameColour, kPanelFramePicker);
    case ModelArea::Buttons:
        ButtonSetupDialog(state_);
        RestyleButtons();
        return false;
    case ModelArea::Background:
        return PickColour(working_.backgroundColour, kOuterPicker);
    case ModelArea::OuterFrame:
        return PickColour(working_.frameColour, kOuterPicker);
    default: {
        // A message line.
        const int line = area - static_cast<int>(ModelArea::Message1);
        uint8_t& colour = working_.messageColours[static_cast<size_t>(line)];
        if (PickColour(colour, kMessagePicker)) {
            ui::IOListSetEditorColour(list_, kFirstMessageItem + line, colour);
            ui::IOListDrawItem(list_, kFirstMessageItem + line);
        }
        return false;
    }
    }
}

void MenuSetupDialog::ColourFields() {
    ui::IOListSetEditorColour(list_, kTitleItem, working_.titleBarColour);
    for (int k = 0; k < shell::kMessageLineCount; ++k) {
        ui::IOListSetEditorColour(list_, kFirstMessageItem + k,
                                  working_.messageColours[static_cast<size_t>(k)]);
    }
}

void MenuSetupDialog::RestyleButtons() {
    const shell::ButtonLook& look = state_.menu.buttonLook;
    ui::MouseHide();
    ui::IOListRestyleButtons(list_, look.textColour, look.letterColour, look.shadowColour,
                             look.lookWord.Get());
    ui::MouseShow();
}

void MenuSetupDialog::Store() {
    state_.menu.screenColours = working_;
    state_.menu.title.Set(ui::IOListGetText(list_, kTitleItem));
    for (int k = 0; k < shell::kMessageLineCount; ++k) {
        state_.menu.messageLines[static_cast<size_t>(k)].Set(
            ui::IOListGetText(list_, kFirstMessageItem + k));
    }
    state_.menuModified = 1;
}

void MenuSetupDialog::Reset() {
    shell::DefaultScreenColours(state_, working_);
    shell::DefaultButtonLook(state_, state_.menu.buttonLook);
    shell::LayoutCommands(state_, shell::kStyleButton);
    shell::DefaultCommandLook(state_, state_.menu.commandLook);
    PlaceCommandArea(areas_, state_);
    ColourFields();
    RestyleButtons();
}

void MenuSetupDialog::KeepResetLook() {
    if (!std::ranges::equal(shell::RecordBytes(state_.menu.buttonLook),
                            shell::RecordBytes(button_look_at_start_)) ||
        state_.menu.inputColour != input_colour_at_start_) {
        state_.menuModified = 1;
    }
}

void MenuSetupDialog::Run() {
    bool draw = true;
    for (;;) {
        if (draw) {
            Draw();
            draw = false;
        }
        ui::KeyCode key = NextKey();
        int area = -1;
        if (key == ui::kKeyAltC) {
            area = PointWithCursor(key);
        } else if (ui::MouseButtons() != 0) {
            area = PressedArea();
        }
        draw = ActOnArea(area);
        if (area >= 0) {
            // The press that picked the area opens its dialog at once; should the dialog end
            // while the button is still held, the same press must not pick the area again.
            ui::WaitForRelease();
        }

        switch (key) {
        case ui::kKeyAltO:
        case ui::kKeyCtrlEnter:
            Store();
            return;
        case ui::kKeyEsc:
            state_.menu.commandLook = look_at_start_;
            state_.menu.commandStyle = style_at_start_;
            state_.menu.commandWidth = width_at_start_;
            KeepResetLook();
            return;
        case ui::kKeyAltR:
            Reset();
            draw = true;
            break;
        case ui::kKeyF1:
            ui::OpenHelpPage(kHelpTopic);
            break;
        case ui::kKeyF12:
            draw = true;
            break;
        default:
            break;
        }
    }
}

} // namespace

void MenuSetup(MenuState& state) {
    MenuSetupDialog dialog(state);
    dialog.Run();
}

} // namespace config
