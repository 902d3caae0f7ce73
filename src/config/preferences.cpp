#include "config/preferences.h"

namespace config {

void Preferences(shell::MenuState& /*state*/) {}

} // namespace config
