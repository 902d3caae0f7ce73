/*
 * Asks for one command letter in a small window and turns it into a command index.
 * AskCommandLetter draws the window and the text, then polls for keys until a letter or Esc ends
 * its loop; a caller's filterKey can replace the key of each pass before it is judged. The answer
 * column, worked out once from the prompt's length, places both the cursor and the character shown
 * at it.
 */
#include "access/letter_prompt.h"

#include <cstring>

#include "machine/machine.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen_cells.h"
#include "ui/window.h"

namespace access_control {
namespace {

constexpr ui::KeyCode kFirstLetter = 'A';
constexpr ui::KeyCode kLastLetter = 'U';

void PlaceCursor(int column) {
    machine::Machine& pc = machine::Pc();
    pc.Con().SetCursorMode(machine::CursorMode::Normal);
    // The BIOS counts rows and columns from 0, the screen constants from 1: row 5 goes out as 4.
    pc.BiosSetCursorPosition(static_cast<uint8_t>(kLetterPromptRow - 1),
                             static_cast<uint8_t>(column - 1));
}

void WriteAnswerCell(int column, uint8_t ch) {
    ui::MouseHide();
    ui::VideoPokeByte(ui::CellOffset(column, kLetterPromptRow), ch);
    ui::MouseShow();
}

} // namespace

int LetterPromptAnswerColumn(const char* prompt) {
    // A prompt of 40 characters fills columns 20..59, so the answer cell is 20 + 40 + 1 = 61.
    return kLetterPromptColumn + static_cast<int>(std::strlen(prompt)) + 1;
}

std::optional<int> AskCommandLetter(const shell::MenuState& state, const char* prompt,
                                    uint8_t helpTopic, const LetterPromptHooks& hooks) {
    const shell::WindowColours& colours = state.menu.windowColours;
    ui::Window window;
    ui::DialogWindowOpen(window, kLetterPromptTop, kLetterPromptBottom, kLetterPromptLeft,
                         kLetterPromptRight, colours.borderColour, colours.text2Colour, "");
    ui::MouseHide();
    // Characters only: a prompt is plain text, and a "~" in it stays a "~".
    for (const char* p = prompt; *p != '\0'; ++p) {
        // A text cell is two bytes, the character and then its colour; steps of 2 leave the
        // colours alone.
        const auto offset = static_cast<uint16_t>(
            ui::CellOffset(kLetterPromptColumn, kLetterPromptRow) + 2 * (p - prompt));
        ui::VideoPokeByte(offset, static_cast<uint8_t>(*p));
    }
    ui::MouseShow();
    const int answer_column = LetterPromptAnswerColumn(prompt);
    PlaceCursor(answer_column);
    ui::MouseShowTimes(5);

    std::optional<int> chosen;
    for (bool done = false; !done;) {
        ui::KeyCode key = ui::UpperKey(ui::PollKey());
        if (hooks.filterKey) {
            key = hooks.filterKey(key);
        } else if (key == ui::KEY_NONE && ui::WindowClickedOutside(window) == 1) {
            key = ui::kKeyEsc;
        }
        // Passes without a key end here, after filterKey has seen them, so the answer cell is
        // rewritten only after a key.
        if (key == ui::KEY_NONE) {
            continue;
        }
        if (key >= kFirstLetter && key <= kLastLetter) {
            // 'A' gives 0, 'C' gives 2 and 'U' gives 20. Esc leaves the optional empty.
            chosen = key - kFirstLetter;
            done = true;
        } else if (key == ui::kKeyEsc) {
            done = true;
        } else if (key == ui::kKeyF1) {
            ui::OpenHelpPage(helpTopic);
            ui::MouseShowTimes(5);
        }
        if (!done) {
            // Keys without a meaning here come this way too, since filterKey may have changed what
            // answerCell gives.
            WriteAnswerCell(answer_column, hooks.answerCell ? hooks.answerCell() : ' ');
            PlaceCursor(answer_column);
        }
    }

    ui::WindowClose(window);
    ui::WindowFree(&window, 0);
    machine::Pc().Con().SetCursorMode(machine::CursorMode::Hidden);
    return chosen;
}

} // namespace access_control
