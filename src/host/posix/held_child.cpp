#include "host/posix/held_child.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "host/posix/child_start.h"

namespace host::posix {
namespace {

// Everything the held child needs, made before the fork: after it only async-signal-safe calls
// run.
struct HeldPlan {
    std::vector<std::string> strings;
    std::vector<char*> argv;
    std::vector<std::string> environment;
    std::vector<char*> envp;
    const char* directory = nullptr;
    int hold_fd = -1;
    pid_t parent = 0;
};

// In the child, between fork and exec, with every signal blocked.
[[noreturn]] void StartHeld(const HeldPlan& plan) {
    // A group of its own: the terminal's signals for the command's group never reach it.
    setpgid(0, 0);
    if (!PrepareForkedChild(plan.parent)) {
        _exit(kChildFailed);
    }
    if (plan.directory != nullptr && chdir(plan.directory) != 0) {
        _exit(kChildFailed);
    }
    // The socket is the one descriptor the held child keeps across its exec.
    if (fcntl(plan.hold_fd, F_SETFD, 0) != 0) {
        _exit(kChildFailed);
    }
    sigset_t no_mask;
    sigemptyset(&no_mask);
    sigprocmask(SIG_SETMASK, &no_mask, nullptr);
    execvpe(plan.argv[0], plan.argv.data(), plan.envp.data());
    _exit(kChildFailed);
}

void Reap(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

std::optional<HeldChild> StartHeldChild(const machine::ChildProcess& child,
                                        const std::vector<std::string>& environment,
                                        const std::string& socket_variable) {
    if (child.program.empty()) {
        return std::nullopt;
    }
    int pair[2] = {-1, -1};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
        return std::nullopt;
    }
    HeldPlan plan;
    plan.strings.push_back(child.program);
    plan.strings.insert(plan.strings.end(), child.args.begin(), child.args.end());
    for (std::string& text : plan.strings) {
        plan.argv.push_back(text.data());
    }
    plan.argv.push_back(nullptr);
    plan.environment = environment;
    std::string hold = socket_variable;
    hold += '=';
    hold += std::to_string(pair[1]);
    plan.environment.push_back(std::move(hold));
    for (std::string& entry : plan.environment) {
        plan.envp.push_back(entry.data());
    }
    plan.envp.push_back(nullptr);
    if (!child.directory.empty()) {
        plan.directory = child.directory.c_str();
    }
    plan.hold_fd = pair[1];
    plan.parent = getpid();

    sigset_t all;
    sigset_t old_mask;
    sigfillset(&all);
    sigprocmask(SIG_SETMASK, &all, &old_mask);
    const pid_t pid = fork();
    if (pid == 0) {
        close(pair[0]);
        StartHeld(plan);
    }
    sigprocmask(SIG_SETMASK, &old_mask, nullptr);
    close(pair[1]);
    if (pid < 0) {
        close(pair[0]);
        return std::nullopt;
    }
    // Set here too, so that the group is the child's own before any signal can be sent.
    setpgid(pid, pid);
    return HeldChild{pid, pair[0]};
}

bool LetGo(HeldChild& held, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t sent =
            send(held.socket, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            break;
        }
        done += static_cast<size_t>(sent);
    }
    close(held.socket);
    held.socket = -1;
    if (done < bytes.size()) {
        // Gone already (ended by someone).
        Reap(held.pid);
        held.pid = -1;
        return false;
    }
    return true;
}

void Drop(HeldChild& held) {
    if (held.socket >= 0) {
        close(held.socket);
        held.socket = -1;
    }
    if (held.pid > 0) {
        Reap(held.pid);
        held.pid = -1;
    }
}

long OwnProcessGroup() { return getpgrp(); }

bool IsSocket(int fd) {
    struct stat info {};
    return fd >= 0 && fstat(fd, &info) == 0 && S_ISSOCK(info.st_mode);
}

std::string ReadToEndAndClose(int fd, size_t limit) {
    std::string bytes;
    char chunk[512];
    while (bytes.size() <= limit) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        bytes.append(chunk, static_cast<size_t>(got));
    }
    close(fd);
    return bytes;
}

bool JoinProcessGroup(long group) { return setpgid(0, static_cast<pid_t>(group)) == 0; }

} // namespace host::posix
