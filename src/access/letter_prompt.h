// The one-line question that asks for a command letter: "... [A..U] >" in a small window at the
// top of the screen, answered with a letter A..U (either case) or given up with Esc. The Option
// menu asks which command to work on with it; a caller that also lets the user pick the command
// on the main screen (a marker moved with the cursor keys, a click on a command) adds that
// through the hooks.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "menu_model/menu_state.h"
#include "ui/toolkit.h"

namespace access_control {

// Where the prompt stands: a window without title at rows 3..7, columns 15..65, the text at
// column 20, row 5, and the cursor (the answer cell) one blank after the text.
inline constexpr int kLetterPromptTop = 3;
inline constexpr int kLetterPromptBottom = 7;
inline constexpr int kLetterPromptLeft = 15;
inline constexpr int kLetterPromptRight = 65;
inline constexpr int kLetterPromptColumn = 20;
inline constexpr int kLetterPromptRow = 5;

// The column of the answer cell for `prompt`.
int LetterPromptAnswerColumn(const char* prompt);

struct LetterPromptHooks {
    // Sees every pass's key (KEY_NONE when none was typed, a mouse button perhaps down) before
    // the prompt does, and answers the key the prompt acts on: a letter the user picked some
    // other way, or the key itself. With this hook the mouse is the hook's, and a click outside
    // the window no longer gives up.
    std::function<ui::KeyCode(ui::KeyCode key)> filterKey;
    // The character written into the answer cell after each key; a blank without this hook.
    std::function<uint8_t()> answerCell;
};

// Asks `prompt` (plain text; at most 42 characters, so that the answer cell stays inside the
// window) in the window's inner colour text2Colour. F1 opens help page `helpTopic`. Answers the
// command index 0..20 of the letter given, or nothing for Esc or a click outside the window.
// The window is closed and the cursor hidden again before it returns.
std::optional<int> AskCommandLetter(const shell::MenuState& state, const char* prompt,
                                    uint8_t helpTopic, const LetterPromptHooks& hooks = {});

} // namespace access_control
