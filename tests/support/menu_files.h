// Menu files made by a test: a menu block with the start-up defaults, changed by the test, in
// the bytes a save writes.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "host/headless/harness.h"
#include "menu_model/menu_file_format.h"
#include "menu_model/menu_state.h"
#include "shell/menu_program.h"

namespace test_support {

// Runs `edit` on a state set up as at start-up (a menu program's context without a program
// directory, the help file and the idle check) and answers the file `encode` makes of it.
template <typename Encode>
std::string MakeFile(const std::function<void(shell::MenuState&)>& edit, Encode encode) {
    std::string bytes;
    host::headless::Harness harness;
    harness.Start([&] {
        shell::MenuProgram program(machine::Pc(),
                                   {.program_dir = "", .help_file = false, .idle_check = false});
        shell::MenuState& state = program.State();
        edit(state);
        const auto file = encode(state);
        bytes.assign(file.begin(), file.end());
    });
    return bytes;
}

// The bytes of a menu file whose block starts as a new menu's and is then changed by `edit`.
inline std::string MakeMenuFile(const std::function<void(shell::MenuState&)>& edit) {
    return MakeFile(edit, [](shell::MenuState& s) { return shell::EncodeMenuFile(s.menu); });
}

// The same for GENERAL.DAT.
inline std::string MakeGeneralFile(const std::function<void(shell::MenuState&)>& edit) {
    return MakeFile(edit, [](shell::MenuState& s) { return shell::EncodeGeneralFile(s.general); });
}

// Fills command slot i.
inline void SetCommand(shell::MenuState& state, int i, std::string_view name,
                       std::string_view location, std::string_view commandLine,
                       uint8_t optionFlags = 0) {
    shell::CommandEntry& entry = state.menu.commands[static_cast<size_t>(i)];
    entry.name.Set(name);
    entry.location.Set(location);
    entry.commandLine.Set(commandLine);
    entry.optionFlags = optionFlags;
}

} // namespace test_support
