// The String and Custom DOS dialogs share one layout: two labelled fields on the left, Ok and a
// second button on the right, all in one control list. They differ in their texts, the Alt
// letters of the labels, the second button (Help, or Browse for a file to run) and what Ok
// checks before it stores.
#include "config/saver_text_dialog.h"

#include <array>
#include <optional>
#include <string>

#include "browser/shell_word.h"
#include "config/command_store.h"
#include "machine/machine.h"
#include "main_screen/browse_files.h"
#include "menu_model/saver_settings.h"
#include "ui/dialog_buttons.h"
#include "ui/io_list.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/message_box.h"
#include "ui/regions.h"
#include "ui/screen_cells.h"
#include "ui/window.h"

namespace config {
namespace {

constexpr int kTop = 12;
constexpr int kBottom = 20;
constexpr int kLeft = 13;
constexpr int kRight = 79;

constexpr int kLabelColumn = 17;
constexpr int kFieldColumn = 17;
constexpr int kFieldWidth = 46; // 45 characters, the last cell for the cursor
constexpr int kLabelEnd = kFieldColumn + kFieldWidth - 1; // a label's click region ends here
constexpr std::array<int, 2> kLabelRows = {14, 17};
constexpr std::array<int, 2> kFieldRows = {15, 18};

constexpr int kButtonColumn = 66;
constexpr int kButtonWidth = 10;

// The browser stands at the right, clear of the fields' start.
constexpr shell::BrowserPlace kBrowserPlace = {3, 21, 49, 74};

// The saver texts hold this many characters.
constexpr size_t kTextCapacity = sizeof(shell::GeneralBlock::saverText1) - 1;

// The items of the control list, in focus order.
enum Item : int { kFirstField, kSecondField, kOkItem };

struct DialogLook {
    const char* title;
    std::array<const char*, 2> labels;
    std::array<ui::KeyCode, 2> labelKeys; // Alt letters that focus the fields
    std::array<ui::DialogButton, 2> buttons;
    uint8_t helpTopic;
    uint8_t saverType;
};

const DialogLook& LookOf(SaverTextKind kind) {
    static constexpr DialogLook kString = {" String ",
                                           {"~First title", "~Second title"},
                                           {ui::kKeyAltF, ui::kKeyAltS},
                                           {{{"~Ok", 14, ui::kKeyAltO}, {"Help", 16, ui::kKeyF1}}},
                                           kStringSaverHelpTopic,
                                           shell::kSaverString};
    static constexpr DialogLook kCustom = {
        " Custom Screen Saver ",      {"~Location", "~Command"},
        {ui::kKeyAltL, ui::kKeyAltC}, {{{"~Ok", 14, ui::kKeyAltO}, {"~Browse", 16, ui::kKeyAltB}}},
        kCustomSaverHelpTopic,        shell::kSaverCustomDos};
    return kind == SaverTextKind::String ? kString : kCustom;
}

class TextDialog {
public:
    TextDialog(shell::MenuState& state, shell::GeneralBlock& settings, SaverTextKind kind)
        : state_(state), settings_(settings), kind_(kind), look_(LookOf(kind)),
          hotkeys_(state.menu.windowColours.letterColour) {}

    void Open();
    void Run();
    void Close();

private:
    ui::KeyCode ReadKey();
    bool Store();
    void Browse();
    std::string TextOf(Item item) {
        const char* text = ui::IOListGetText(list_, item);
        return text != nullptr ? text : "";
    }
    void SetText(Item item, const std::string& text) {
        ui::IOListSetText(list_, item, text.c_str());
        ui::IOListDrawItem(list_, item);
    }

    shell::MenuState& state_;
    shell::GeneralBlock& settings_;
    SaverTextKind kind_;
    const DialogLook& look_;
    ui::HotkeyColourScope hotkeys_;
    ui::Window window_;
    ui::IOList list_;
    std::array<ui::ScreenRegion, 2> label_regions_{};
    uint16_t saved_cursor_shape_ = 0;
};

void TextDialog::Open() {
    const shell::WindowColours& colours = state_.menu.windowColours;
    saved_cursor_shape_ = ui::GetCursorShape();
    ui::DialogWindowOpen(window_, kTop, kBottom, kLeft, kRight, colours.borderColour,
                         colours.text1Colour, look_.title);

    ui::IOListInit(&list_);
    const std::array<std::string, 2> texts = {std::string(settings_.saverText1.View()),
                                              std::string(settings_.saverText2.View())};
    for (size_t k = 0; k < texts.size(); ++k) {
        ui::LineEditor editor;
        ui::EditorCreate(&editor, kFieldColumn, kFieldRows[k], kFieldWidth, state_.menu.inputColour,
                         texts[k].c_str());
        ui::IOListAddEditor(list_, editor, 0);
        ui::RegionFree(editor.region);
    }
    ui::AddDialogButtons(list_, look_.buttons, kButtonColumn, kButtonWidth,
                         ui::Tk().ButtonLabelMode);
    ui::IOListDraw(list_);

    machine::Console& con = machine::Pc().Con();
    for (size_t k = 0; k < look_.labels.size(); ++k) {
        con.GotoXY(kLabelColumn, kLabelRows[k]);
        ui::PutHotText(look_.labels[k], -1);
        const auto row = static_cast<uint8_t>(kLabelRows[k]);
        ui::RegionInit(label_regions_[k], row, row, kLabelColumn, kLabelEnd, 0, 0);
    }
    ui::IOListSetCurrent(list_, kFirstField);
}

void TextDialog::Run() {
    for (;;) {
        const ui::KeyCode key = ReadKey();
        if (key == ui::kKeyAltO || key == ui::kKeyCtrlEnter) {
            if (Store()) {
                return;
            }
        } else if (key == ui::kKeyEsc) {
            return;
        } else if (key == look_.labelKeys[0]) {
            ui::IOListSetCurrent(list_, kFirstField);
        } else if (key == look_.labelKeys[1]) {
            ui::IOListSetCurrent(list_, kSecondField);
        } else if (key == ui::kKeyAltB && kind_ == SaverTextKind::CustomDos) {
            Browse();
        } else if (key == ui::kKeyF1) {
            ui::OpenHelpPage(look_.helpTopic);
        }
    }
}

// A key of the control list, a button as its key, a click outside as Esc and a click on a
// label as its Alt letter.
ui::KeyCode TextDialog::ReadKey() {
    const ui::KeyCode key = ui::IOListRun(list_, -1);
    if (key == ui::kKeyEnter) {
        const int current = ui::IOListCurrent(list_);
        return current >= kOkItem ? look_.buttons[static_cast<size_t>(current - kOkItem)].key
                                  : ui::KEY_NONE;
    }
    if (key != ui::KEY_NONE) {
        return key;
    }
    if (ui::WindowClickedOutside(window_) == 1) {
        return ui::kKeyEsc;
    }
    for (size_t k = 0; k < label_regions_.size(); ++k) {
        if (ui::RegionClick(label_regions_[k]) == 1) {
            return look_.labelKeys[k];
        }
    }
    return ui::KEY_NONE;
}

// True when the texts were stored and the dialog may close.
bool TextDialog::Store() {
    std::string first = TextOf(kFirstField);
    const std::string second = TextOf(kSecondField);
    if (kind_ == SaverTextKind::CustomDos) {
        first = TrimSpaces(first);
        // The location is only looked up: the menu's current directory stays where it is.
        if (!TextsFit({first, second}, kTextCapacity, look_.helpTopic) || !ConfirmLocation(first)) {
            return false;
        }
    }
    settings_.saverText1.Set(first);
    settings_.saverText2.Set(second);
    settings_.saverType = look_.saverType;
    return true;
}

// The chosen file's directory goes into the location and the file, as the command interpreter
// runs it, into the command.
void TextDialog::Browse() {
    const std::optional<shell::ChosenFile> chosen = shell::BrowseForFile(state_, kBrowserPlace);
    if (!chosen) {
        return;
    }
    SetText(kFirstField, chosen->directory);
    SetText(kSecondField, browser::CommandWordForFile(chosen->name));
    ui::IOListSetCurrent(list_, kFirstField);
}

void TextDialog::Close() {
    ui::WindowClose(window_);
    ui::WindowFree(&window_, 0);
    ui::IOListDestroy(&list_, 0);
    for (ui::ScreenRegion& region : label_regions_) {
        ui::RegionFree(region);
    }
    ui::SetCursorShape(saved_cursor_shape_);
}

} // namespace

void SaverTextDialog(shell::MenuState& state, shell::GeneralBlock& settings, SaverTextKind kind) {
    TextDialog dialog(state, settings, kind);
    dialog.Open();
    dialog.Run();
    dialog.Close();
}

} // namespace config
