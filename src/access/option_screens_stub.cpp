#include "access/option_screens.h"

namespace access_control {

void ShowAbout(shell::MenuState& /*state*/) {}
void ShowInformation(shell::MenuState& /*state*/) {}
void OptionMenu(shell::MenuState& /*state*/) {}
void CommandOptions(shell::MenuState& /*state*/, shell::CommandEntry& /*entry*/) {}

} // namespace access_control
