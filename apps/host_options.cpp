#include "host_options.h"

#include <cstdlib>
#include <string_view>

namespace apps {
namespace {

bool EnvironmentIs(const char* name, std::string_view value) {
    const char* set = std::getenv(name);
    return set != nullptr && std::string_view(set) == value;
}

} // namespace

machine::MachineOptions MachineOptionsFromEnvironment(std::string program_name) {
    machine::MachineOptions options;
    // NO_COLOR asks for no colour: the monochrome adapter's look, which needs none.
    const char* no_colour = std::getenv("NO_COLOR");
    options.monochrome =
        EnvironmentIs("OMBRELIN_VIDEO", "mono") || (no_colour != nullptr && *no_colour != '\0');
    options.mouse_present = !EnvironmentIs("OMBRELIN_MOUSE", "off");
    options.program_name = std::move(program_name);
    return options;
}

} // namespace apps
