// What a menu program runs with, set up in one place for the program and for every test that
// runs a menu: the toolkit (after its start-up step), the help viewer, the shell context and a
// MenuState with all its defaults, its program directory, and by choice the help file with the
// toolkit's help hooks and the saver's idle check. Each is bound to the calling thread for the
// object's life, in the order below, and unbound in reverse.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "help/help_viewer.h"
#include "machine/machine.h"
#include "menu_model/menu_state.h"
#include "menu_model/shell_context.h"
#include "ui/toolkit.h"

namespace shell {

struct MenuProgramOptions {
    // The program directory, with its closing backslash; when not given, the directory of the
    // machine's program path ("" leaves it empty).
    std::optional<std::string> program_dir;
    // OMBRELIN.HLP of the program directory as the help file, shown by the toolkit's F1 and by
    // the help buttons of its colour and character pickers and its entry box.
    bool help_file = true;
    // The idle check that starts the screen saver.
    bool idle_check = true;
};

class MenuProgram {
public:
    explicit MenuProgram(machine::Machine& pc, const MenuProgramOptions& options = {});
    MenuProgram(const MenuProgram&) = delete;
    MenuProgram& operator=(const MenuProgram&) = delete;

    MenuState& State() { return *state_; }
    ui::Toolkit& Toolkit() { return toolkit_.Get(); }
    help::HelpViewer& Viewer() { return help_viewer_.Get(); }

private:
    ui::ToolkitScope toolkit_;
    help::HelpViewerScope help_viewer_;
    ShellScope shell_context_;
    // Large: kept off the stack of the program's thread.
    std::unique_ptr<MenuState> state_;
};

} // namespace shell
