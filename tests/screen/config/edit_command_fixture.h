// The " Edit a Command " dialog on a headless menu program: its context (MenuProgram, without a
// program directory, the help file and the idle check) with a MenuState the test prepares; the
// main screen drawn, the dialog opened on one command, help pages recorded instead of shown.
// After the dialog returns the program goes on reading keys, so that the state stays readable. The
// password hash runs at its lowest cost in the whole test program (fast_hash.cpp).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/edit_command.h"
#include "host/headless/harness.h"
#include "machine/dos/dos.h"
#include "main_screen/main_screen.h"
#include "menu_model/menu_state.h"
#include "settings_handover/settings_handover.h"
#include "shell/menu_program.h"
#include "ui/keyboard.h"
#include "ui/toolkit.h"

namespace config_test {

// Cells of the dialog.
inline constexpr int kLetterColumn = 9;
inline constexpr int kLetterRow = 5;
inline constexpr int kNameRow = 5;
inline constexpr int kLocationRow = 8;
inline constexpr int kCommandRow = 11;

// The dialog's hotkey letters: a colour no other default has.
inline constexpr uint8_t kLetterColour = 0x7E;

using Prepare = std::function<void(shell::MenuState&)>;

class Session {
public:
    // Prepares the state, draws the main screen and opens the dialog on command `index`.
    void Open(int index, Prepare prepare = {}) {
        OpenDialog([index](shell::MenuState& s) { config::EditCommand(s, index); },
                   std::move(prepare));
    }

    // Runs `dialog` on the prepared state with the main screen drawn, help pages recorded;
    // `finished` is set when it returns.
    void OpenDialog(std::function<void(shell::MenuState&)> dialog, Prepare prepare = {}) {
        Start(
            [this, dialog = std::move(dialog)](shell::MenuState& s) {
                tk->ShowHelp = [this](uint8_t topic) { help_topics.push_back(topic); };
                dialog(s);
                finished = true;
            },
            std::move(prepare));
    }

    // Runs `body` on the prepared state with the main screen drawn; any dialog of the
    // configuration can be opened this way.
    void Start(std::function<void(shell::MenuState&)> body, Prepare prepare) {
        harness.Start([this, body = std::move(body), prepare = std::move(prepare)] {
            shell::MenuProgram program(
                machine::Pc(), {.program_dir = "", .help_file = false, .idle_check = false});
            tk = &program.Toolkit();
            shell::MenuState* const menu_state = &program.State();
            menu_state->menu.windowColours.letterColour = kLetterColour;
            state = menu_state;
            if (prepare) {
                prepare(*menu_state);
            }
            shell::ApplyWindowSettings(*menu_state);
            shell::ApplyButtonLook(*menu_state);
            shell::DrawMainScreen(*menu_state);
            hotkey_colour_before = tk->HotkeyColour;
            body(*menu_state);
            for (;;) {
                ui::PollKey();
            }
        });
    }

    // Types `keys`: characters as they stand, and key names in angle brackets ("<PgDn>").
    void Type(std::string_view keys) {
        while (!keys.empty()) {
            const size_t close = keys.find('>');
            if (keys.front() == '<' && close != std::string_view::npos && close > 1) {
                harness.TypeKey(keys.substr(1, close - 1));
                keys.remove_prefix(close + 1);
            } else {
                harness.TypeKey(static_cast<int>(static_cast<uint8_t>(keys.front())));
                keys.remove_prefix(1);
            }
        }
    }

    // A field's text on the screen, trailing blanks dropped.
    std::string Field(int row) const {
        return row == kNameRow ? harness.Picture(row, row, 13, 36)
                               : harness.Picture(row, row, 8, 57);
    }
    char Letter() const { return static_cast<char>(harness.Char(kLetterColumn, kLetterRow)); }
    // The two lines of the question box, or "" when none is open.
    std::string Question() const {
        if (harness.Char(16, 9) != 0xC9 || harness.Char(66, 9) != 0xBB) {
            return "";
        }
        return harness.Picture(11, 12, 20, 64);
    }
    const shell::CommandEntry& Entry(int i) const {
        return state->menu.commands[static_cast<size_t>(i)];
    }
    // Makes a directory in the program directory, M:\.
    void MakeDirectory(const std::string& name) const {
        std::filesystem::create_directories(harness.ProgramDirectory() + "/" + name);
    }

    // The main screen of a state prepared the same way, without the dialog.
    static std::string MainScreen(Prepare prepare) {
        Session reference;
        reference.Start([](shell::MenuState&) {}, std::move(prepare));
        return reference.harness.Picture(1, 25);
    }
    // Its cells, characters and colours.
    static std::vector<uint16_t> MainScreenCells(Prepare prepare) {
        Session reference;
        reference.Start([](shell::MenuState&) {}, std::move(prepare));
        return reference.harness.Cells();
    }

    host::headless::Harness harness;
    ui::Toolkit* tk = nullptr;
    shell::MenuState* state = nullptr;
    std::vector<uint8_t> help_topics;
    bool finished = false;            // the dialog has returned
    uint8_t hotkey_colour_before = 0; // the toolkit's hotkey colour before the dialog opened
};

} // namespace config_test
