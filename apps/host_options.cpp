#include "host_options.h"

#include <cstdlib>
#include <string_view>

#include "host/terminal/terminal_caps.h"

namespace apps {
namespace {

bool EnvironmentIs(const char* name, std::string_view value) {
    const char* set = std::getenv(name);
    // An unset variable gives null, from which no string_view may be built.
    return set != nullptr && std::string_view(set) == value;
}

} // namespace

machine::MachineOptions MachineOptionsFromEnvironment(std::string program_name) {
    machine::MachineOptions options;
    // NO_COLOR and OMBRELIN_MOUSE mean what the terminal host reads them as: no colour asks for
    // the monochrome adapter's look, which needs none.
    const host::terminal::TerminalOptions terminal =
        host::terminal::TerminalOptionsFromEnvironment();
    options.monochrome = EnvironmentIs("OMBRELIN_VIDEO", "mono") || terminal.no_colour;
    options.mouse_present = terminal.mouse;
    options.program_name = std::move(program_name);
    return options;
}

} // namespace apps
