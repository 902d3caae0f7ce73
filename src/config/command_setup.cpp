#include "config/command_setup.h"

namespace config {

void CommandSetupDialog(shell::MenuState& /*state*/) {}

} // namespace config
