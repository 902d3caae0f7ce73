#include "launcher/direct_start.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/posix/environment.h"
#include "host/posix/exec_program.h"
#include "host/posix/own_process.h"
#include "launcher/session.h"

namespace launcher {
namespace {

constexpr char kLauncherName[] = "menu";

void Say(const std::string& text) {
    const std::string line = text + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace

void JoinSession(int argc, char** argv) {
    if (host::posix::GetEnvironment(kSessionMark)) {
        host::posix::UnsetEnvironment(kSessionMark);
        return;
    }
    if (argc > 1 && std::strchr(argv[1], '?') != nullptr) {
        return;
    }
    const std::string launcher = host::posix::Beside(host::posix::OwnDirectory(), kLauncherName);
    std::vector<std::string> args;
    if (argc > 1) {
        args.emplace_back(argv[1]);
    }
    const std::string reason = host::posix::ExecProgram(launcher, args);
    Say("Ombrelin runs in a session, and its launcher " + launcher +
        " could not be started: " + reason + ".");
    std::_Exit(1);
}

} // namespace launcher
