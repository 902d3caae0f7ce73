// A menu program's context on a headless machine for the state and file tests (MenuProgram,
// without the help file and the idle check), with programDir the machine's program directory
// M:\. The body runs on the program's thread,
// where the toolkit, the DOS services and the shell context live.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "host/headless/harness.h"
#include "machine/dos/dos.h"
#include "menu_model/menu_state.h"
#include "shell/menu_program.h"

namespace shell_test {

// Runs `body` to its end as the harness's program, with the state set up.
inline void RunWithState(host::headless::Harness& harness,
                         std::function<void(shell::MenuState&)> body) {
    harness.Start([body = std::move(body)] {
        shell::MenuProgram program(
            machine::Pc(), {.program_dir = "M:\\", .help_file = false, .idle_check = false});
        body(program.State());
    });
}

class StateTest : public ::testing::Test {
protected:
    explicit StateTest(const host::headless::HarnessOptions& options = {}) : harness(options) {}

    void Run(std::function<void(shell::MenuState&)> body) {
        RunWithState(harness, std::move(body));
    }

    // A program file's bytes, "" when it is missing.
    std::string File(std::string_view name) const {
        return harness.ReadProgramFile(name).value_or("");
    }
    bool Exists(std::string_view name) const { return harness.ReadProgramFile(name).has_value(); }

    host::headless::Harness harness;
};

// The DOS attributes of a program file (only on the program's thread); FFh when it is missing.
inline uint8_t AttributesOf(std::string_view name) {
    uint8_t attributes = 0;
    if (machine::Pc().DosServices().GetAttributes("M:\\" + std::string(name), attributes) !=
        machine::kDosOk) {
        return 0xFF;
    }
    return attributes;
}

// The byte at `offset` of a file's bytes (0 past the end, so a short file fails the check).
inline uint8_t ByteAt(const std::string& file, size_t offset) {
    return offset < file.size() ? static_cast<uint8_t>(file[offset]) : 0;
}

} // namespace shell_test
