// The " Edit a Command " dialog. It edits a working copy of one command at a time: the copy is
// taken when the command is shown and written back whole on Ok and on every move to another
// command, so options changed through "O~ption >>" are kept together with the fields.
#include "config/edit_command.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "access/option_screens.h"
#include "access/password.h"
#include "browser/shell_word.h"
#include "config/command_store.h"
#include "machine/machine.h"
#include "main_screen/browse_files.h"
#include "main_screen/main_screen.h"
#include "ui/dialog_buttons.h"
#include "ui/io_list.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/mouse.h"
#include "ui/push_button.h"
#include "ui/regions.h"
#include "ui/screen_cells.h"
#include "ui/window.h"

namespace config {
namespace {

using shell::CommandEntry;
using shell::MenuState;

constexpr int kTop = 2;
constexpr int kBottom = 14;
constexpr int kLeft = 4;
constexpr int kRight = 76;

constexpr int kLabelColumn = 8;
constexpr int kLabelEnd = 57; // the click region of a label reaches this column
constexpr int kNameLabelRow = 4;
constexpr int kLocationLabelRow = 7;
constexpr int kCommandLabelRow = 10;

// The letter box: three cells in the input colour, the letter in the middle one.
constexpr int kLetterRow = 5;
constexpr int kLetterLeft = 8;
constexpr int kLetterColumn = 9;
constexpr int kLetterRight = 10;

constexpr int kNameColumn = 13;
constexpr int kNameRow = 5;
constexpr int kNameWidth = 24; // 23 characters, the last cell for the cursor
constexpr int kFieldColumn = 8;
constexpr int kLocationRow = 8;
constexpr int kCommandRow = 11;
constexpr int kFieldWidth = 50; // 49 characters

constexpr int kButtonColumn = 62;
constexpr int kButtonWidth = 11;
constexpr int kLabelFromSecondCell = 0;

constexpr uint8_t kLetterBoxHelpTopic = 23;

constexpr int kLastIndex = shell::kCommandCount - 1;
constexpr int kNoMove = -1;

// The items of the control list, in focus order.
enum Item : int {
    kNameItem,
    kLocationItem,
    kCommandItem,
    kOkItem,
    kBrowseItem,
    kOptionItem,
    kCancelItem,
    kHelpItem,
};

// In focus order, from kOkItem on.
constexpr std::array<ui::DialogButton, 5> kButtons = {{
    {"   ~Ok", 4, ui::kKeyAltO},
    {"~Browse", 6, ui::kKeyAltB},
    {"O~ption >>", 8, ui::kKeyAltP},
    {"Cancel", 10, ui::kKeyEsc},
    {"Help", 12, ui::kKeyF1},
}};

struct LabelLayout {
    const char* label;
    int row;
    ui::KeyCode key; // what a click on its row gives
};

constexpr std::array<LabelLayout, 3> kLabels = {{
    {"~Name", kNameLabelRow, ui::kKeyAltN},
    {"~Location", kLocationLabelRow, ui::kKeyAltL},
    {"~Command", kCommandLabelRow, ui::kKeyAltC},
}};

// A copy of a field's text; the list answers null only for an item that is no field.
std::string TextOf(ui::IOList& list, Item item) {
    const char* text = ui::IOListGetText(list, item);
    return text != nullptr ? text : "";
}

class EditCommandDialog {
public:
    explicit EditCommandDialog(MenuState& state) : state_(state) {}

    void Open();
    void Show(int index);
    void Run();
    void Close();

private:
    ui::KeyCode ReadKey();
    ui::KeyCode ClickKey();
    ui::KeyCode LetterBox();
    bool Store();
    void Browse();
    void Focus(Item item) { ui::IOListSetCurrent(list_, item); }

    MenuState& state_;
    ui::Window window_;
    ui::IOList list_;
    std::array<ui::ScreenRegion, kLabels.size()> label_regions_{};
    ui::ScreenRegion letter_region_;
    ui::TextAttr saved_hotkey_colour_ = 0;
    uint16_t saved_cursor_shape_ = 0;

    int index_ = 0;        // the command shown, 0..20
    CommandEntry working_; // its working copy
    bool editable_ = true;
    int next_ = kNoMove; // the command to show next, asked for by the key being handled
};

void EditCommandDialog::Open() {
    const shell::WindowColours& colours = state_.menu.windowColours;
    const ui::TextAttr input = state_.menu.inputColour;
    ui::Toolkit& tk = ui::Tk();
    saved_cursor_shape_ = ui::GetCursorShape();
    saved_hotkey_colour_ = tk.HotkeyColour;
    tk.HotkeyColour = colours.letterColour;
    ui::DialogWindowOpen(window_, kTop, kBottom, kLeft, kRight, colours.borderColour,
                         colours.text1Colour, " Edit a Command ");

    machine::Console& con = machine::Pc().Con();
    for (size_t k = 0; k < kLabels.size(); ++k) {
        con.GotoXY(kLabelColumn, kLabels[k].row);
        ui::PutHotText(kLabels[k].label, -1);
        const auto row = static_cast<uint8_t>(kLabels[k].row);
        ui::RegionInit(label_regions_[k], row, row, kLabelColumn, kLabelEnd, 0, 0);
    }
    for (int column = kLetterLeft; column <= kLetterRight; ++column) {
        ui::VideoPokeCell(ui::CellOffset(column, kLetterRow),
                          static_cast<uint16_t>(input << 8 | ' '));
    }
    ui::RegionInit(letter_region_, kLetterRow, kLetterRow, kLetterLeft, kLetterRight,
                   ui::REGION_PRESS_INSIDE | ui::REGION_RETRACK, 0);

    ui::IOListInit(&list_);
    struct FieldPlace {
        int column;
        int row;
        int width;
    };
    for (const FieldPlace field : {FieldPlace{kNameColumn, kNameRow, kNameWidth},
                                   FieldPlace{kFieldColumn, kLocationRow, kFieldWidth},
                                   FieldPlace{kFieldColumn, kCommandRow, kFieldWidth}}) {
        ui::LineEditor editor;
        ui::EditorCreate(&editor, field.column, field.row, field.width, input, "");
        ui::IOListAddEditor(list_, editor, 0);
        ui::RegionFree(editor.region);
    }
    ui::AddDialogButtons(list_, kButtons, kButtonColumn, kButtonWidth, kLabelFromSecondCell);
    ui::IOListDraw(list_);
    Focus(kNameItem);
}

void EditCommandDialog::Show(int index) {
    index_ = index;
    working_ = state_.menu.commands[static_cast<size_t>(index)];
    ui::MouseHide();
    ui::VideoPokeByte(ui::CellOffset(kLetterColumn, kLetterRow), static_cast<uint8_t>('A' + index));
    ui::MouseShow();
    ui::IOListSetText(list_, kNameItem, std::string(working_.name.View()).c_str());
    ui::IOListDrawItem(list_, kNameItem);

    editable_ = (working_.optionFlags & shell::kOptionAskPasswordToEdit) == 0 ||
                access_control::CheckPassword(state_, &working_.password, false);
    // A command whose password was not given is shown by its name only.
    const std::string location = editable_ ? std::string(working_.location.View()) : "";
    const std::string command_line = editable_ ? std::string(working_.commandLine.View()) : "";
    ui::IOListSetText(list_, kLocationItem, location.c_str());
    ui::IOListSetText(list_, kCommandItem, command_line.c_str());
    ui::IOListDrawItem(list_, kLocationItem);
    ui::IOListDrawItem(list_, kCommandItem);
}

void EditCommandDialog::Run() {
    for (;;) {
        next_ = kNoMove;
        ui::KeyCode key = ReadKey();
        // The page keys step to the neighbour, stored as with Ok; nothing at either end.
        if (key == ui::kKeyPgUp && index_ > 0) {
            next_ = index_ - 1;
            key = ui::kKeyAltO;
        } else if (key == ui::kKeyPgDn && index_ < kLastIndex) {
            next_ = index_ + 1;
            key = ui::kKeyAltO;
        }
        switch (key) {
        case ui::kKeyAltO:
        case ui::kKeyCtrlEnter:
            if (!Store()) {
                break; // stays on the same command, the typed values kept
            }
            if (next_ == kNoMove) {
                return;
            }
            Show(next_);
            break;
        case ui::kKeyEsc:
            return;
        case ui::kKeyAltP:
            if (editable_) {
                access_control::CommandOptions(state_, working_);
            }
            Focus(kNameItem);
            break;
        case ui::kKeyAltN:
            Focus(kNameItem);
            break;
        case ui::kKeyAltL:
            Focus(kLocationItem);
            break;
        case ui::kKeyAltC:
            Focus(kCommandItem);
            break;
        case ui::kKeyAltB:
            Browse();
            break;
        case ui::kKeyF1:
            ui::OpenHelpPage(kEditCommandHelpTopic);
            break;
        default:
            break;
        }
    }
}

// A key of the control list, a button as its key, or a press beside the controls as what it hit.
ui::KeyCode EditCommandDialog::ReadKey() {
    const ui::KeyCode key = ui::UpperKey(ui::IOListRun(list_, -1));
    if (key == ui::kKeyEnter) {
        const int current = ui::IOListCurrent(list_);
        if (current < kOkItem || current > kHelpItem) {
            return ui::KEY_NONE; // Enter in the Command field
        }
        return kButtons[static_cast<size_t>(current - kOkItem)].key;
    }
    if (key == ui::KEY_NONE) {
        return ClickKey();
    }
    return key;
}

// The click regions in order, a later hit winning.
ui::KeyCode EditCommandDialog::ClickKey() {
    ui::KeyCode key = ui::KEY_NONE;
    if (ui::WindowClickedOutside(window_) == 1) {
        key = ui::kKeyEsc;
    }
    for (size_t k = 0; k < kLabels.size(); ++k) {
        if (ui::RegionClick(label_regions_[k]) == 1) {
            key = kLabels[k].key;
        }
    }
    if (ui::RegionClick(letter_region_) == 1) {
        key = LetterBox();
    }
    return key;
}

// The cursor waits in the letter box for one key or mouse button: a letter moves to that
// command as Ok does, F1 opens the box's help page, and any other key goes on as if typed
// outside it.
ui::KeyCode EditCommandDialog::LetterBox() {
    machine::Console& con = machine::Pc().Con();
    con.GotoXY(kLetterColumn, kLetterRow);
    con.SetCursorMode(machine::CursorMode::Normal);
    ui::KeyCode key = ui::KEY_NONE;
    while (key == ui::KEY_NONE && ui::MouseButtons() == 0) {
        key = ui::UpperKey(ui::PollKey());
    }
    if (key >= 'A' && key <= 'A' + kLastIndex) {
        next_ = key - 'A';
        key = ui::kKeyAltO;
    } else if (key == ui::kKeyF1) {
        ui::OpenHelpPage(kLetterBoxHelpTopic);
        key = ui::KEY_NONE;
    }
    con.SetCursorMode(machine::CursorMode::Hidden);
    return key;
}

// True when the dialog may close or move on: nothing to store, or stored.
bool EditCommandDialog::Store() {
    if (!editable_) {
        return true;
    }
    const CommandFields fields{TextOf(list_, kNameItem), TextOf(list_, kLocationItem),
                               TextOf(list_, kCommandItem)};
    return StoreCommand(state_, index_, working_, fields);
}

// The Location gets the chosen file's directory, which the command interpreter changes to, and
// the Command the file, named so that the host shell runs it from there as one word. A
// protected command shows them too, but Store keeps nothing of it.
void EditCommandDialog::Browse() {
    const std::optional<shell::ChosenFile> chosen = shell::BrowseForFile(state_);
    if (!chosen) {
        return;
    }
    const std::string command = browser::CommandWordForFile(chosen->name);
    ui::IOListSetText(list_, kLocationItem, chosen->directory.c_str());
    ui::IOListSetText(list_, kCommandItem, command.c_str());
    ui::MouseHide();
    ui::IOListDrawItem(list_, kLocationItem);
    ui::IOListDrawItem(list_, kCommandItem);
    ui::MouseShow();
    Focus(kNameItem);
}

void EditCommandDialog::Close() {
    ui::WindowClose(window_);
    ui::MouseHide();
    for (int i = 0; i < shell::kCommandCount; ++i) {
        shell::DrawCommand(state_, i);
    }
    ui::MouseShow();
    ui::WindowFree(&window_, 0);
    ui::IOListDestroy(&list_, 0);
    for (ui::ScreenRegion& region : label_regions_) {
        ui::RegionFree(region);
    }
    ui::RegionFree(letter_region_);
    ui::Tk().HotkeyColour = saved_hotkey_colour_;
    ui::SetCursorShape(saved_cursor_shape_);
}

} // namespace

void EditCommand(MenuState& state, int index) {
    EditCommandDialog dialog(state);
    dialog.Open();
    dialog.Show(std::clamp(index, 0, kLastIndex));
    dialog.Run();
    dialog.Close();
}

} // namespace config
