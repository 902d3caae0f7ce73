#include "launcher/direct_start.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "launcher/own_directory.h"
#include "launcher/session.h"

namespace launcher {
namespace {

constexpr char kLauncherName[] = "menu";

void Say(const std::string& text) {
    const std::string line = text + "\n";
    [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, line.data(), line.size());
}

} // namespace

void JoinSession(int argc, char** argv) {
    if (getenv(kSessionMark) != nullptr) {
        unsetenv(kSessionMark);
        return;
    }
    if (argc > 1 && std::strchr(argv[1], '?') != nullptr) {
        return;
    }
    std::string launcher = Beside(OwnDirectory(), kLauncherName);
    char* args[] = {launcher.data(), argc > 1 ? argv[1] : nullptr, nullptr};
    execv(launcher.c_str(), args);
    Say("Ombrelin runs in a session, and its launcher " + launcher +
        " could not be started: " + std::strerror(errno) + ".");
    _exit(1);
}

} // namespace launcher
