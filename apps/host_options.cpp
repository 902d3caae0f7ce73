/*
 * Turns two environment variables into machine options, comparing each value exactly.
 */
#include "host_options.h"

#include <cstdlib>
#include <string_view>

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
    options.monochrome = EnvironmentIs("OMBRELIN_VIDEO", "mono");
    // Unset, or "OFF" in capitals, still means a mouse.
    options.mouse_present = !EnvironmentIs("OMBRELIN_MOUSE", "off");
    options.program_name = std::move(program_name);
    return options;
}

} // namespace apps
