// A headless machine running a menu program's context (MenuProgram, without the help file and
// the idle check): the toolkit, the help viewer, the shell context and a MenuState with its
// start-up defaults, its programDir the machine's program directory.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

#include "host/headless/harness.h"
#include "machine/dos/dos.h"
#include "menu_model/menu_state.h"
#include "shell/menu_program.h"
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
            shell::MenuProgram program(
                machine::Pc(),
                {.program_dir = std::nullopt, .help_file = false, .idle_check = false});
            tk = &program.Toolkit();
            state = &program.State();
            body(program.State());
        });
    }

    host::headless::Harness harness;
    ui::Toolkit* tk = nullptr;
    shell::MenuState* state = nullptr;
};

} // namespace shell_test
