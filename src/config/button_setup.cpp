#include "config/button_setup.h"

namespace config {

void ButtonSetupDialog(shell::MenuState& /*state*/) {}

} // namespace config
