// The command options dialog, " Option " of Edit a command: the command's password and its four
// option flags, changed straight in Edit a command's working copy, so that Ok and Cancel both
// keep what was changed and Edit a command's own Ok or Esc decides.
#include <array>
#include <cstddef>
#include <cstdint>

#include "access/option_screens.h"
#include "access/password.h"
#include "machine/machine.h"
#include "ui/dialog_buttons.h"
#include "ui/io_list.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/push_button.h"
#include "ui/regions.h"
#include "ui/screen_cells.h"
#include "ui/window.h"

namespace access_control {
namespace {

constexpr int kTop = 8;
constexpr int kBottom = 18;
constexpr int kLeft = 26;
constexpr int kRight = 79;
constexpr uint8_t kHelpTopic = 25;

constexpr int kLabelColumn = 30;
constexpr int kLabelWidth = 23;
constexpr int kValueColumn = 53;
constexpr int kFirstRow = 11;
constexpr int kRegionLeft = 29;
constexpr int kRegionRight = 62;
constexpr uint16_t kRowRegionFlags = ui::REGION_LEFT | ui::REGION_HIGHLIGHT;

constexpr int kButtonColumn = 65;
constexpr int kButtonWidth = 11;
constexpr int kButtonMode = 0; // the label from the face's second cell

// The " Password " dialog of the password row.
constexpr int kPasswordDialogColumn = 50;
constexpr int kPasswordDialogRow = 14;

// What the dialog writes into the four reserved option bytes each time it opens.
constexpr std::array<uint8_t, 4> kOpeningBytes = {255, 255, 255, 0};

// Row k of the dialog: its label and letter, and the option bit it switches (none for the
// password row).
struct Row {
    const char* label;
    ui::KeyCode letter;
    uint8_t bit;
};

constexpr std::array<Row, 5> kRows = {{
    {"Pass~word ", 'W', 0},
    {"~Ask password to edit ", 'A', shell::kOptionAskPasswordToEdit},
    {"~Quick run", 'Q', shell::kOptionQuickRun},
    {"~Pause before return", 'P', shell::kOptionPause},
    {"~Exit to DOS", 'E', shell::kOptionExitToDos},
}};

// What a click on each row gives: its letter.
constexpr std::array<ui::KeyCode, kRows.size()> kRowLetters = [] {
    std::array<ui::KeyCode, kRows.size()> letters{};
    for (size_t k = 0; k < kRows.size(); ++k) {
        letters[k] = kRows[k].letter;
    }
    return letters;
}();

constexpr std::array<ui::DialogButton, 4> kButtons = {{
    {"   ~Ok", 10, ui::kKeyAltO},
    {"~Reset", 12, ui::kKeyAltR},
    {"Cancel", 14, ui::kKeyEsc},
    {"Help", 16, ui::kKeyF1},
}};

void WriteValue(int row, const char* text, ui::TextAttr colour) {
    for (int i = 0; text[i] != '\0'; ++i) {
        const auto cell = static_cast<uint16_t>(colour << 8 | static_cast<uint8_t>(text[i]));
        ui::VideoPokeCell(ui::CellOffset(kValueColumn + i, row), cell);
    }
}

void DrawValues(const shell::CommandEntry& entry, ui::TextAttr colour) {
    ui::MouseHide();
    WriteValue(kFirstRow, PasswordKindText(entry.password.kind), colour);
    for (size_t k = 1; k < kRows.size(); ++k) {
        const bool on = (entry.optionFlags & kRows[k].bit) != 0;
        WriteValue(kFirstRow + static_cast<int>(k), on ? "Yes" : "No ", colour);
    }
    ui::MouseShow();
}

void DrawLabels(const shell::WindowColours& colours, ui::RegionList& regions) {
    machine::Console& con = machine::Pc().Con();
    ui::MouseHide();
    for (size_t k = 0; k < kRows.size(); ++k) {
        const int row = kFirstRow + static_cast<int>(k);
        con.GotoXY(kLabelColumn, row);
        ui::PutLeaderLabel(kRows[k].label, kLabelWidth);
        ui::ScreenRegion region;
        ui::RegionInit(region, static_cast<uint8_t>(row), static_cast<uint8_t>(row), kRegionLeft,
                       kRegionRight, kRowRegionFlags, colours.selectionBar.Get());
        ui::RegionListAdd(regions, region);
    }
    ui::MouseShow();
}

// The bit a letter switches, or 0.
uint8_t BitOf(ui::KeyCode key) {
    for (const Row& row : kRows) {
        if (key == row.letter) {
            return row.bit;
        }
    }
    return 0;
}

} // namespace

void CommandOptions(shell::MenuState& state, shell::CommandEntry& entry) {
    entry.reserved138 = kOpeningBytes;
    const shell::WindowColours& colours = state.menu.windowColours;
    const ui::HotkeyColourScope hotkey_colour(colours.letterColour);
    ui::Window window;
    ui::DialogWindowOpen(window, kTop, kBottom, kLeft, kRight, colours.borderColour,
                         colours.text1Colour, " Option ");
    ui::RegionList regions;
    ui::RegionListInit(regions);
    DrawLabels(colours, regions);

    ui::IOList list;
    ui::IOListInit(&list);
    ui::AddDialogButtons(list, kButtons, kButtonColumn, kButtonWidth, kButtonMode);
    ui::MouseHide();
    ui::IOListDraw(list);
    ui::MouseShow();

    for (bool done = false; !done;) {
        DrawValues(entry, colours.text2Colour);
        // The focus goes back to Ok for every key.
        const ui::KeyCode key = ui::NextDialogKey(list, 0, regions, window, kButtons, kRowLetters);
        if (const uint8_t bit = BitOf(key); bit != 0) {
            entry.optionFlags ^= bit;
            continue;
        }
        switch (key) {
        case 'W':
            PasswordDialog(state, kPasswordDialogColumn, kPasswordDialogRow, entry.password);
            break;
        case ui::kKeyAltR:
            entry.reserved138 = {};
            entry.optionFlags = 0;
            entry.reserved143 = 0;
            break;
        case ui::kKeyF1:
            ui::OpenHelpPage(kHelpTopic);
            break;
        case ui::kKeyAltO:
        case ui::kKeyCtrlEnter:
        case ui::kKeyEsc:
            done = true;
            break;
        default:
            break;
        }
    }

    ui::IOListDestroy(&list, 0);
    ui::RegionListFree(regions);
    ui::WindowClose(window);
    ui::WindowFree(&window, 0);
}

} // namespace access_control
