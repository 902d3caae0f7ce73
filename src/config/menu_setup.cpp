#include "config/menu_setup.h"

namespace config {

void MenuSetup(shell::MenuState& /*state*/) {}

} // namespace config
