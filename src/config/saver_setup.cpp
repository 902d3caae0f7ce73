#include "config/saver_setup.h"

namespace config {

void SaverSetup(shell::MenuState& /*state*/, shell::GeneralBlock& /*settings*/) {}

} // namespace config
