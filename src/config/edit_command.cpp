#include "config/edit_command.h"

namespace config {

void EditCommand(shell::MenuState& /*state*/, int /*index*/) {}

} // namespace config
