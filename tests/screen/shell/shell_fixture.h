// A headless machine running a menu program's set-up: the toolkit (with its start-up step), the
// help viewer, the shell context and a MenuState with its start-up defaults, its programDir the
// machine's program directory.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "help/help_viewer.h"
#include "host/headless/harness.h"
#include "machine/dos/dos.h"
#include "menu_model/menu_state.h"
#include "menu_model/shell_context.h"
#include "ui/toolkit.h"

namespace shell_test {

// Options for a program that sees a fixed local date (and noon).
inline host::headless::HarnessOptions OnDate(int year, int month, int day, int weekday) {
    host::headless::HarnessOptions options;
    machine::HostDateTime time;
    time.year = year;
    time.month = month;
    time.day = day;
    time.hour = 12;
    time.weekday = weekday;
    options.local_time = time;
    return options;
}

class ShellTest : public ::testing::Test {
protected:
    explicit ShellTest(const host::headless::HarnessOptions& options = {}) : harness(options) {}

    // Runs `body` as the program with the state set up; the state and the toolkit stay
    // readable from the test while the program waits.
    void Run(std::function<void(shell::MenuState&)> body) {
        harness.Start([this, body = std::move(body)] {
            ui::ToolkitScope toolkit(machine::Pc());
            tk = &toolkit.Get();
            ui::ToolkitSetUp();
            help::HelpViewerScope viewer;
            shell::ShellScope context;
            auto menu_state = std::make_unique<shell::MenuState>();
            shell::InitMenuState(*menu_state);
            const std::string program = machine::Pc().DosServices().ProgramPath();
            menu_state->programDir.Set(program.substr(0, program.rfind('\\') + 1));
            state = menu_state.get();
            body(*menu_state);
        });
    }

    host::headless::Harness harness;
    ui::Toolkit* tk = nullptr;
    shell::MenuState* state = nullptr;
};

} // namespace shell_test
