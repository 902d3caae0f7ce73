/*
 * Runs an Xvfb child and learns its display number through a pipe. Start spawns the server, then
 * blocks until the number arrives; Name is empty before that. The destructor ends the child and
 * reaps it, even when Start failed after the spawn.
 */
#include "xvfb_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace bench {

XvfbServer::~XvfbServer() {
    // The guard matters: kill with pid -1 would signal every process the user may signal.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

bool XvfbServer::Start(std::string& error) {
    std::array<int, 2> pipe_fds{};
    if (pipe2(pipe_fds.data(), O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return false;
    }
    // The write end goes to Xvfb as fd 3, which -displayfd names.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy on fd 3 loses O_CLOEXEC and so survives the exec, while the original pipe ends
    // close.
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> argv = {"Xvfb",         "-displayfd", "3",   "-screen", "0",
                                     "2048x1536x24", "-nolisten",  "tcp", "-noreset"};
    std::vector<char*> args;
    for (std::string& a : argv) {
        args.push_back(a.data());
    }
    args.push_back(nullptr);
    const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy closed, read returns 0 if Xvfb exits without writing, instead of blocking.
    close(pipe_fds[1]);
    if (spawned != 0) {
        close(pipe_fds[0]);
        pid_ = -1;
        error = std::string("Xvfb could not be started: ") + std::strerror(spawned);
        return false;
    }
    std::string number;
    pollfd ready{pipe_fds[0], POLLIN, 0};
    // Each byte may take up to 10 seconds; "99" and a newline give ":99".
    while (poll(&ready, 1, 10000) > 0) {
        char c = 0;
        if (read(pipe_fds[0], &c, 1) != 1 || c == '\n') {
            break;
        }
        number += c;
    }
    close(pipe_fds[0]);
    if (number.empty()) {
        error = "Xvfb did not say which display it took";
        return false;
    }
    name_ = ":" + number;
    return true;
}

} // namespace bench
