// What the launcher tests share: a temporary tree with the drives of a session (C:, D:, the
// program directory M:, and E: whose directory is missing), a console that plays typed lines
// and records what the user would see, and real files and a real /bin/sh under it all.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/console/console.h"
#include "host/posix/posix_process.h"
#include "launcher/interpreter.h"
#include "machine/dos/drive_table.h"
#include "support/temp_dir.h"

namespace launcher_test {

namespace fs = std::filesystem;

inline constexpr int kDriveE = 4;

inline void WriteFile(const std::string& path, std::string_view content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

inline std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Lines with CR LF between them and none after the last, as the menu writes a batch file.
inline std::string BatchText(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (const std::string_view line : lines) {
        if (!text.empty()) {
            text += "\r\n";
        }
        text += line;
    }
    return text;
}

// Records output and failure messages in one transcript, in order; a Pause's key shows as
// "<key>", a reset of the terminal (its modes and picture) as "<reset>".
// Typed lines are played in turn: nothing stands for Ctrl+C, and after the last one the input
// ends. Each return to the terminal's first modes runs `on_restore_modes`.
class ScriptedConsole : public host::console::Console {
public:
    void Write(std::string_view text) override { transcript += text; }
    void Report(std::string_view message) override {
        transcript += message;
        transcript += '\n';
    }
    host::console::ReadResult ReadLine(std::string& line) override {
        if (typed.empty()) {
            return host::console::ReadResult::End;
        }
        const std::optional<std::string> next = typed.front();
        typed.pop_front();
        if (!next) {
            return host::console::ReadResult::Interrupted;
        }
        transcript += *next + "\n"; // the terminal echoes what is typed
        line = *next;
        return host::console::ReadResult::Line;
    }
    void WaitKey() override { transcript += "<key>"; }
    void RestoreModes() override {
        if (on_restore_modes) {
            on_restore_modes();
        }
    }
    void ResetTerminal() override { transcript += "<reset>"; }

    std::string transcript;
    std::deque<std::optional<std::string>> typed;
    std::function<void()> on_restore_modes;
};

class LauncherTest : public ::testing::Test {
protected:
    LauncherTest() {
        for (const char* name : {"c", "d", "m"}) {
            fs::create_directory(base_ + "/" + name);
        }
    }
    // The host directory of drive 'C', 'D' or 'M'.
    std::string Root(char drive) const { return base_ + "/" + static_cast<char>(drive + 32); }
    std::string Path(char drive, const std::string& relative) const {
        return Root(drive) + "/" + relative;
    }
    void MakeDirectory(char drive, const std::string& relative) const {
        fs::create_directories(Path(drive, relative));
    }
    // What the commands wrote to their standard output and error.
    std::string CommandOutput() const { return ReadFile(base_ + "/output.log").value_or(""); }

    machine::DosConfig Config() const {
        machine::DosConfig config;
        config.drives[machine::kDriveC] = Root('C');
        config.drives[machine::kDriveD] = Root('D');
        config.drives[machine::kDriveM] = Root('M');
        config.drives[kDriveE] = base_ + "/unplugged";
        config.program_directory = Root('M');
        config.start_directory = Root('M');
        return config;
    }

    // Commands run with their output in a log, so a test can read what the shell said.
    launcher::ChildRunner LoggedRunner() const {
        const std::string log = base_ + "/output.log";
        return [log](const machine::ChildProcess& child) {
            return host::posix::RunProcess(child, log);
        };
    }

    launcher::InterpreterSetup MakeSetup() {
        launcher::InterpreterSetup setup;
        setup.config = Config();
        setup.comspec = "ombrelin-command";
        setup.run_child = LoggedRunner();
        setup.start_session = [this](const std::string& token) {
            sessions_started_ += token + ";";
        };
        return setup;
    }

    test_support::TempDir temp_{"ombrelin-launcher"};
    std::string base_ = temp_.String();
    ScriptedConsole console_;
    std::string sessions_started_; // the tokens of x lines met outside a session, ";" after each
};

} // namespace launcher_test
