/*
 * Drives a tmux server by running the tmux program once per command: a forked child runs it, its
 * output is read to the end, and the child is reaped. The constructor starts the server on a
 * socket name, and later calls reach that server by passing the same name. Keys, captures and
 * format queries all go through Run, which returns only standard output.
 */
#include "tmux_session.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace e2e {
namespace {

// Counted per process and joined to the process id: sessions of process 4242 use
// ombrelin-e2e-4242-0, then ombrelin-e2e-4242-1.
std::atomic<int> sessions_started{0};

// Runs `argv` with `environment`, standard input from /dev/null; its standard output.
std::string RunProgram(const std::vector<std::string>& argv,
                       const std::vector<std::string>& environment, int* exit_status = nullptr) {
    int out[2] = {-1, -1};
    if (pipe(out) != 0) {
        return "";
    }
    // Built before the fork, so the child need not allocate memory. The pointers borrow from the
    // caller's strings, and exec needs the closing null.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    std::vector<char*> envp;
    envp.reserve(environment.size() + 1);
    for (const std::string& entry : environment) {
        envp.push_back(const_cast<char*>(entry.c_str()));
    }
    envp.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        const int null_input = open("/dev/null", 0);
        dup2(null_input, STDIN_FILENO);
        dup2(null_input, STDERR_FILENO);
        execvpe(args[0], args.data(), envp.data());
        // Reached only when exec fails; _exit skips the parent's exit handlers and copied stdio
        // buffers.
        _exit(127);
    }
    // While the parent holds a write end, read never reports end of file and the loop below would
    // hang.
    close(out[1]);
    std::string text;
    char chunk[4096];
    ssize_t got = 0;
    // Drained before waitpid, since a child blocked on a full pipe would never exit.
    while ((got = read(out[0], chunk, sizeof chunk)) > 0) {
        text.append(chunk, static_cast<size_t>(got));
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (exit_status != nullptr) {
        *exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return text;
}

std::vector<std::string> CleanEnvironment() {
    std::vector<std::string> environment = {"LANG=C.UTF-8", "TERM=xterm-256color"};
    for (const char* name : {"PATH", "HOME"}) {
        if (const char* value = std::getenv(name)) {
            environment.push_back(std::string(name) + "=" + value);
        }
    }
    return environment;
}

} // namespace

bool TmuxSession::Available() {
    // Stays -1, so not available, when RunProgram returns early without a pipe.
    int status = -1;
    RunProgram({"tmux", "-V"}, CleanEnvironment(), &status);
    return status == 0;
}

// Each ";" is a separate argument that tmux takes as a command separator, so one client call does
// it all.
TmuxSession::TmuxSession(const std::string& command, bool extended_keys, int columns, int rows)
    : socket_("ombrelin-e2e-" + std::to_string(getpid()) + "-" +
              std::to_string(sessions_started++)),
      environment_(CleanEnvironment()) {
    // Options first, in the same server start, so that they hold from the program's first byte.
    Run({"start-server",
         ";",
         "set",
         "-g",
         "exit-empty",
         "off",
         ";",
         "set",
         "-g",
         "remain-on-exit",
         "on",
         ";",
         "set",
         "-g",
         "extended-keys",
         extended_keys ? "on" : "off",
         ";",
         "new-session",
         "-d",
         "-x",
         std::to_string(columns),
         "-y",
         std::to_string(rows),
         command});
}

TmuxSession::~TmuxSession() { Run({"kill-server"}); }

std::string TmuxSession::Run(const std::vector<std::string>& arguments) const {
    // The /dev/null configuration keeps the user's own tmux settings out.
    std::vector<std::string> argv = {"tmux", "-u", "-L", socket_, "-f", "/dev/null"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunProgram(argv, environment_);
}

void TmuxSession::SendKeys(const std::vector<std::string>& keys) const {
    std::vector<std::string> arguments = {"send-keys"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    Run(arguments);
}

std::string TmuxSession::Capture(bool escapes) const {
    return escapes ? Run({"capture-pane", "-p", "-e"}) : Run({"capture-pane", "-p"});
}

std::string TmuxSession::Display(const std::string& format) const {
    std::string text = Run({"display-message", "-p", format});
    // Lets callers compare whole values: "1\n" becomes "1" for PaneDead.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

bool TmuxSession::WaitUntil(const std::function<bool()>& done,
                            std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the deadline, so even a zero timeout checks it once.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace e2e
