#include "config/selection_bar.h"

namespace config {

void SelectionBarDialog(shell::MenuState& /*state*/, shell::Le16& /*word*/, int /*x*/, int /*y*/) {}

} // namespace config
