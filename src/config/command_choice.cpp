// While the prompt waits, the main screen's selection marker keeps working under it: the cursor
// keys move it over the commands, a mouse press drops it, and the cell after the prompt shows
// the letter it stands on.
#include "config/command_choice.h"

#include <cstdint>

#include "machine/machine.h"
#include "main_screen/main_screen.h"
#include "main_screen/selection.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen_cells.h"
#include "ui/toolkit.h"
#include "ui/window.h"

namespace config {
namespace {

constexpr int kTop = 3;
constexpr int kBottom = 7;
constexpr int kLeft = 15;
constexpr int kRight = 65;
constexpr int kPromptColumn = 20;
constexpr int kPromptRow = 5;
constexpr int kAnswerColumn = 57; // right after the prompt

constexpr uint8_t kHelpTopic = 24;

constexpr ui::KeyCode kFirstLetter = 'A';
constexpr ui::KeyCode kLastLetter = kFirstLetter + shell::kCommandCount - 1;

void PlaceCursor() { machine::Pc().Con().GotoXY(kAnswerColumn, kPromptRow); }

// The marked command's letter after the prompt, or a blank while no marker is shown.
void ShowMarkedLetter(const shell::MenuState& state) {
    const uint8_t letter =
        state.selectionShown == 1 ? static_cast<uint8_t>(kFirstLetter + state.selected) : ' ';
    ui::MouseHide();
    ui::VideoPokeByte(ui::CellOffset(kAnswerColumn, kPromptRow), letter);
    ui::MouseShow();
}

} // namespace

std::optional<int> ChooseCommand(shell::MenuState& state) {
    const shell::WindowColours& colours = state.menu.windowColours;
    machine::Console& con = machine::Pc().Con();
    ui::Window window;
    ui::DialogWindowOpen(window, kTop, kBottom, kLeft, kRight, colours.borderColour,
                         colours.text2Colour, "");
    con.GotoXY(kPromptColumn, kPromptRow);
    ui::PutHotText("Enter which command to edit [A..U] >", -1);
    PlaceCursor();
    con.SetCursorMode(machine::CursorMode::Normal);
    ui::MouseShowTimes(5);

    std::optional<int> chosen;
    for (bool done = false; !done;) {
        const ui::KeyCode key = ui::UpperKey(ui::PollKey());
        shell::MoveSelection(state, key);
        if (key != ui::KEY_NONE) {
            ShowMarkedLetter(state);
        }
        if (ui::MouseButtons() != 0) {
            if (state.selectionShown == 1) {
                shell::DropSelection(state);
            }
            ShowMarkedLetter(state);
            if (const int i = shell::ClickedCommand(state); i >= 0) {
                chosen = i;
                done = true;
                continue;
            }
        }
        switch (key) {
        case ui::kKeyEnter:
            if (state.selectionShown == 1) {
                shell::FlashCommand(state, state.selected);
                chosen = state.selected;
                done = true;
            }
            state.selectionShown = 0;
            break;
        case ui::kKeyF1:
            ui::OpenHelpPage(kHelpTopic);
            PlaceCursor();
            break;
        case ui::kKeyEsc:
            done = true;
            break;
        default:
            if (key >= kFirstLetter && key <= kLastLetter) {
                chosen = key - kFirstLetter;
                done = true;
            }
            break;
        }
    }

    ui::WindowClose(window);
    ui::WindowFree(&window, 0);
    con.SetCursorMode(machine::CursorMode::Hidden);
    return chosen;
}

} // namespace config
