#include "config/mouse_setup.h"

namespace config {

void MouseSetup(shell::MenuState& /*state*/) {}

} // namespace config
