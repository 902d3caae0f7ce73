#include "config/window_setup.h"

namespace config {

void WindowSetup(shell::MenuState& /*state*/) {}

} // namespace config
