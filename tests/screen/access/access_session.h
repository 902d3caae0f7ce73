// A headless menu program for the password screens: its context (MenuProgram, without a program
// directory, the help file and the idle check) with a MenuState of start-up defaults, the window
// settings handed to the toolkit, sound off unless asked for, and help pages recorded instead of
// shown. The password hash runs at its lowest cost in the whole test program (fast_hash.cpp).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "access/password.h"
#include "host/headless/harness.h"
#include "menu_model/menu_state.h"
#include "settings_handover/settings_handover.h"
#include "shell/menu_program.h"
#include "ui/keyboard.h"
#include "ui/toolkit.h"

namespace access_test {

// The colour the " Password " dialog's hotkey letters take: unlike any other default colour.
inline constexpr uint8_t kPasswordLetterColour = 0x7E;

// The stored form of `text`, made on the test's side.
inline std::array<uint8_t, 11> Stored(std::string_view text) {
    std::array<uint8_t, 11> stored{};
    access_control::StorePassword(text, stored);
    return stored;
}

inline shell::PasswordRecord Password(uint8_t kind, std::string_view text) {
    shell::PasswordRecord record;
    record.text = Stored(text);
    record.kind = kind;
    return record;
}

class Session {
public:
    explicit Session(bool sound = false) : sound_(sound) {}

    // Runs `prepare` and then `body` as the program; afterwards the program goes on reading keys,
    // so that the state stays readable. `prepare` sets the state up before anything is drawn.
    void Run(std::function<void(shell::MenuState&)> body,
             std::function<void(shell::MenuState&)> prepare = {}) {
        harness.Start([this, body = std::move(body), prepare = std::move(prepare)] {
            shell::MenuProgram program(
                machine::Pc(), {.program_dir = "", .help_file = false, .idle_check = false});
            tk = &program.Toolkit();
            shell::MenuState* const menu_state = &program.State();
            menu_state->menu.soundEffect = sound_ ? 1 : 0;
            menu_state->menu.windowColours.passwordLetterColour = kPasswordLetterColour;
            state = menu_state;
            if (prepare) {
                prepare(*menu_state);
            }
            shell::ApplyWindowSettings(*menu_state);
            tk->ShowHelp = [this](uint8_t topic) { help_topics.push_back(topic); };
            body(*menu_state);
            finished = true;
            for (;;) {
                ui::PollKey();
            }
        });
    }

    // Types `keys`: characters as they stand, and names in angle brackets ("<Enter>",
    // "<Alt+N>") or key codes ("<200>").
    void Type(std::string_view keys) {
        while (!keys.empty()) {
            const size_t close = keys.find('>');
            if (keys.front() == '<' && close != std::string_view::npos && close > 1) {
                const std::string_view name = keys.substr(1, close - 1);
                if (name.find_first_not_of("0123456789") == std::string_view::npos) {
                    harness.TypeKey(std::stoi(std::string(name)));
                } else {
                    harness.TypeKey(name);
                }
                keys.remove_prefix(close + 1);
            } else {
                harness.TypeKey(static_cast<int>(static_cast<uint8_t>(keys.front())));
                keys.remove_prefix(1);
            }
        }
    }

    // The prompt of an entry box at column 20, row 10 (where checks ask), or "" when none is open.
    std::string PromptOnScreen() const {
        if (harness.Char(20, 10) != 0xC9) {
            return "";
        }
        const std::string row = harness.Picture(12, 12, 24, 48);
        return row.substr(0, row.find('>') + 1);
    }

    // The message box on the screen as "Title: text", or "" when none is open.
    std::string MessageOnScreen() const {
        if (harness.Char(19, 8) != 0xC9 || harness.Char(61, 8) != 0xBB) {
            return "";
        }
        return Trimmed(harness.Picture(8, 8, 20, 60), "═ ") + ": " +
               Trimmed(harness.Picture(11, 11, 20, 60), " ");
    }

    host::headless::Harness harness;
    ui::Toolkit* tk = nullptr;
    shell::MenuState* state = nullptr;
    std::vector<uint8_t> help_topics;
    bool finished = false; // the body has returned

private:
    // Without the characters of `edge` (UTF-8 glyphs or spaces) at both ends.
    static std::string Trimmed(std::string text, std::string_view edge) {
        for (bool trimmed = true; trimmed;) {
            trimmed = false;
            for (const std::string_view glyph : {std::string_view("═"), std::string_view(" ")}) {
                if (edge.find(glyph) == std::string_view::npos) {
                    continue;
                }
                while (text.starts_with(glyph)) {
                    text.erase(0, glyph.size());
                    trimmed = true;
                }
                while (text.ends_with(glyph)) {
                    text.erase(text.size() - glyph.size());
                    trimmed = true;
                }
            }
        }
        return text;
    }

    bool sound_;
};

// One run of a password flow over a record: the state's general password, the keys typed, the
// message they lead to ("Title: text") and its help topic, and the record afterwards.
struct FlowCase {
    const char* name;
    shell::PasswordRecord record;
    shell::PasswordRecord general;
    const char* keys;
    const char* message; // shown after the keys, or ""
    int help_topic;      // the message's help topic
    shell::PasswordRecord after;
    int failures_after = -1; // -1: the failure count the flow began with
};

// Runs `flow` on a copy of the case's record, types the keys, checks the message and its help
// topic, closes it and checks the record.
template <typename Flow> void RunFlow(const FlowCase& c, Flow flow, uint8_t failures = 0) {
    SCOPED_TRACE(c.name);
    Session session;
    shell::PasswordRecord record = c.record;
    session.Run([&record, flow](shell::MenuState& s) { flow(s, record); },
                [&c, failures](shell::MenuState& s) {
                    s.general.generalPassword = c.general;
                    s.failureCount = failures;
                });
    session.Type(c.keys);
    EXPECT_EQ(session.MessageOnScreen(), c.message);
    if (*c.message != 0) {
        session.Type("<F1>");
        EXPECT_EQ(session.help_topics, std::vector<uint8_t>{static_cast<uint8_t>(c.help_topic)});
        session.Type("<Enter>");
    }
    EXPECT_TRUE(session.finished);
    EXPECT_EQ(record.kind, c.after.kind);
    EXPECT_EQ(record.text, c.after.text);
    EXPECT_EQ(session.state->failureCount, c.failures_after < 0 ? failures : c.failures_after);
}

// The message of a wrong password.
inline const char* const kWrong = "Error: This is NOT the right password!";

} // namespace access_test
