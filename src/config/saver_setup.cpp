// The " Screen Saver " list. A saver's letter chooses it at once (mark and bar move there);
// Enter, Space and a click choose the row under the bar the same way. There is no cancel: Esc
// leaves whatever was chosen. The idle timer follows the edited settings from the moment the
// list closes, or F10 tries a saver.
#include "config/saver_setup.h"

#include <array>
#include <cstring>

#include "config/saver_text_dialog.h"
#include "menu_model/saver_settings.h"
#include "screen_saver/screen_saver.h"
#include "ui/keyboard.h"
#include "ui/option_list.h"
#include "ui/toolkit.h"

namespace config {
namespace {

constexpr int kTop = 6;
constexpr int kBottom = 22;
constexpr int kLeft = 45;
constexpr int kRight = 70;

constexpr uint8_t kSaverListHelpTopic = 73;

// The letters in saverType order.
constexpr char kLetters[] = "NBAK123456ESC";
static_assert(sizeof(kLetters) - 1 == kSaverLabels.size());

// The saverType of a letter key, or -1.
int TypeOfLetter(ui::KeyCode key) {
    if (key <= 0 || key > 255) {
        return -1;
    }
    const char* at = std::strchr(kLetters, key);
    return at != nullptr ? static_cast<int>(at - kLetters) : -1;
}

class SaverList {
public:
    SaverList(shell::MenuState& state, shell::GeneralBlock& settings)
        : state_(state), settings_(settings), hotkeys_(state.menu.windowColours.letterColour) {}

    void Open();
    void Run();
    void Close();

private:
    void Choose(int type);

    shell::MenuState& state_;
    shell::GeneralBlock& settings_;
    ui::HotkeyColourScope hotkeys_;
    ui::OptionList list_;
};

void SaverList::Open() {
    const shell::WindowColours& colours = state_.menu.windowColours;
    ui::OptionListInit(&list_);
    ui::OptionListSetItems(list_, kSaverLabels.data(), static_cast<int>(kSaverLabels.size()));
    ui::OptionListOpen(list_, kTop, kBottom, kLeft, kRight, colours.borderColour,
                       colours.text1Colour, colours.selectionBar.Get(), " Screen Saver ");
    // A kind past the list's (a damaged file) starts with the bar on the first row, unmarked.
    const int current = settings_.saverType < kSaverLabels.size() ? settings_.saverType : -1;
    ui::OptionListMark(list_, current);
    ui::OptionListSelect(list_, current < 0 ? 0 : current);
}

void SaverList::Run() {
    for (;;) {
        ui::KeyCode key = ui::UpperKey(ui::OptionListRun(list_));
        bool last = false;
        if (key == ui::kKeyEnter || key == ui::kKeySpace) {
            // A Space ends the list only when it was the second click of a double click.
            last = key == ui::kKeyEnter || (list_.clicked && ui::Tk().MouseState.doubleClick != 0);
            key = static_cast<unsigned char>(kLetters[ui::OptionListSelected(list_)]);
        }
        if (const int type = TypeOfLetter(key); type >= 0) {
            Choose(type);
        }
        // A text dialog leaves the cursor hidden and elsewhere; it goes back onto the bar.
        switch (key) {
        case 'S':
            SaverTextDialog(state_, settings_, SaverTextKind::String);
            ui::OptionListShowCursor(list_);
            break;
        case 'C':
            SaverTextDialog(state_, settings_, SaverTextKind::CustomDos);
            ui::OptionListShowCursor(list_);
            break;
        case ui::kKeyEsc:
            return;
        case ui::kKeyF1:
            ui::OpenHelpPage(kSaverListHelpTopic);
            break;
        case ui::kKeyF10:
            Choose(ui::OptionListSelected(list_));
            shell::ApplySaverSettings(state_, settings_);
            shell::RunSaver(state_);
            break;
        default:
            break;
        }
        if (last) {
            return;
        }
    }
}

// Makes `type` the chosen saver, with the mark and the bar on its row.
void SaverList::Choose(int type) {
    settings_.saverType = static_cast<uint8_t>(type);
    ui::OptionListMark(list_, type);
    ui::OptionListSelect(list_, type);
}

void SaverList::Close() {
    ui::OptionListClose(list_);
    shell::ApplySaverSettings(state_, settings_);
    ui::OptionListFree(&list_, 0);
}

} // namespace

void SaverSetup(shell::MenuState& state, shell::GeneralBlock& settings) {
    SaverList list(state, settings);
    list.Open();
    list.Run();
    list.Close();
}

} // namespace config
