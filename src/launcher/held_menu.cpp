#include "launcher/held_menu.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <utility>

extern char** environ;

namespace launcher {
namespace {

constexpr int kChildFailed = 127;

// Signals the held menu starts with at their default action, whatever the launcher does with them
// (as every child of the session starts).
constexpr int kDefaultSignals[] = {SIGINT,  SIGQUIT, SIGPIPE, SIGTERM,  SIGHUP,  SIGCHLD, SIGTSTP,
                                   SIGTTIN, SIGTTOU, SIGALRM, SIGWINCH, SIGUSR1, SIGUSR2};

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

std::string_view NameOf(std::string_view entry) { return entry.substr(0, entry.find('=')); }

// In the child, between fork and exec, with every signal blocked.
[[noreturn]] void StartHeldChild(const HeldPlan& plan) {
    // A group of its own: the terminal's signals for the command's group never reach it.
    setpgid(0, 0);
    struct sigaction default_action {};
    default_action.sa_handler = SIG_DFL;
    sigemptyset(&default_action.sa_mask);
    for (const int signal_number : kDefaultSignals) {
        sigaction(signal_number, &default_action, nullptr);
    }
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != plan.parent) {
        _exit(kChildFailed);
    }
    if (plan.directory != nullptr && chdir(plan.directory) != 0) {
        _exit(kChildFailed);
    }
    // The socket is the one descriptor the held menu keeps across its exec.
    if (fcntl(plan.hold_fd, F_SETFD, 0) != 0) {
        _exit(kChildFailed);
    }
    sigset_t no_mask;
    sigemptyset(&no_mask);
    sigprocmask(SIG_SETMASK, &no_mask, nullptr);
    execvpe(plan.argv[0], plan.argv.data(), plan.envp.data());
    _exit(kChildFailed);
}

bool SendAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t sent = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            return false;
        }
        done += static_cast<size_t>(sent);
    }
    return true;
}

void Reap(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// A directory stays the same one while its entries change (the commands write there): only a
// directory made anew in its place is another.
bool SamePlace(const std::optional<FileIdentity>& now, const std::optional<FileIdentity>& then) {
    if (!now || !then) {
        return now.has_value() == then.has_value();
    }
    return now->device == then->device && now->inode == then->inode;
}

} // namespace

std::vector<std::string> EnvironmentNow() {
    std::vector<std::string> entries;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        entries.emplace_back(*entry);
    }
    return entries;
}

HeldMenu::~HeldMenu() { Drop(); }

bool HeldMenu::Start(const machine::ChildProcess& menu,
                     const std::vector<std::pair<std::string, std::string>>& extra) {
    Drop();
    if (menu.program.empty()) {
        return false;
    }
    int pair[2] = {-1, -1};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) {
        return false;
    }
    HeldPlan plan;
    plan.strings.push_back(menu.program);
    plan.strings.insert(plan.strings.end(), menu.args.begin(), menu.args.end());
    for (std::string& text : plan.strings) {
        plan.argv.push_back(text.data());
    }
    plan.argv.push_back(nullptr);
    environment_ = EnvironmentNow();
    std::vector<std::pair<std::string, std::string>> added = extra;
    added.emplace_back(kHoldVariable, std::to_string(pair[1]));
    for (const std::string& entry : environment_) {
        bool replaced = false;
        for (const auto& [name, value] : added) {
            replaced = replaced || NameOf(entry) == name;
        }
        if (!replaced) {
            plan.environment.push_back(entry);
        }
    }
    for (const auto& [name, value] : added) {
        std::string entry = name;
        entry += '=';
        entry += value;
        plan.environment.push_back(std::move(entry));
    }
    for (std::string& entry : plan.environment) {
        plan.envp.push_back(entry.data());
    }
    plan.envp.push_back(nullptr);
    if (!menu.directory.empty()) {
        plan.directory = menu.directory.c_str();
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
        StartHeldChild(plan);
    }
    sigprocmask(SIG_SETMASK, &old_mask, nullptr);
    close(pair[1]);
    if (pid < 0) {
        close(pair[0]);
        return false;
    }
    // Set here too, so that the group is the held menu's own before any signal can be sent.
    setpgid(pid, pid);
    pid_ = pid;
    socket_ = pair[0];
    program_ = menu.program;
    directory_ = menu.directory;
    arguments_ = menu.args;
    program_identity_ = IdentityOf(menu.program);
    directory_identity_ = IdentityOf(menu.directory);
    return true;
}

bool HeldMenu::StillFresh(const machine::ChildProcess& menu) const {
    return menu.program == program_ && menu.directory == directory_ && menu.args == arguments_ &&
           IdentityOf(program_) == program_identity_ &&
           SamePlace(IdentityOf(directory_), directory_identity_) &&
           EnvironmentNow() == environment_;
}

std::optional<pid_t> HeldMenu::Release(const machine::ChildProcess& menu,
                                       const std::optional<std::string>& token) {
    if (!Holding()) {
        return std::nullopt;
    }
    if (!StillFresh(menu)) {
        Drop();
        return std::nullopt;
    }
    std::string word = std::string(kGoWord) + " " + std::to_string(getpgrp()) + "\n";
    if (token) {
        word += *token + "\n";
    }
    const bool sent = SendAll(socket_, word);
    close(socket_);
    socket_ = -1;
    if (!sent) {
        // It is gone already (ended by someone): a fresh menu takes its place.
        Reap(pid_);
        pid_ = -1;
        return std::nullopt;
    }
    const pid_t pid = pid_;
    pid_ = -1;
    return pid;
}

void HeldMenu::Drop() {
    if (socket_ >= 0) {
        close(socket_);
        socket_ = -1;
    }
    if (pid_ > 0) {
        Reap(pid_);
        pid_ = -1;
    }
}

} // namespace launcher
