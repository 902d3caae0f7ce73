#include "shell/screen_saver.h"

namespace shell {

bool IdleCheck(MenuState& /*state*/) { return false; }

void RunSaver(MenuState& /*state*/) {}

void InstallIdleCheck(MenuState& /*state*/) {}

} // namespace shell
