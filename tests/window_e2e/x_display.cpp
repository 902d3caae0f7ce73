/*
 * Runs a private X server and drives windows on it by starting outside programs and reading what
 * they print. Start has to succeed first: it stores the display name that later calls put into a
 * child's DISPLAY, and the directory that screenshots are written to. StartWindow launches a
 * window and hands its pid to the caller, who turns it into a window id with WaitWindowOf. That id
 * is then passed to xdotool through Run, to Screenshot or to CloseWindow, which speaks to the
 * server directly through Xlib.
 */
#include "x_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <thread>

extern char** environ;

namespace window_e2e {
namespace {

// The pointers lead into the strings themselves, so the vector must outlive the spawn call and not
// change before it. The closing null is how exec finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

XDisplay::~XDisplay() {
    // The check matters: kill with -1 would signal every process this user may signal.
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    if (!shot_dir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(shot_dir_, ignored);
    }
}

bool XDisplay::Start(std::string& error, const std::string& screen) {
    std::array<int, 2> pipe_fds{};
    if (pipe2(pipe_fds.data(), O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return false;
    }
    // The write end goes to Xvfb as fd 3, which -displayfd names.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> argv = {"Xvfb", "-displayfd", "3",   "-screen", "0",
                                     screen, "-nolisten",  "tcp", "-noreset"};
    std::vector<char*> args = Pointers(argv);
    const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy closed the child holds the only write end, so its death ends the read below
    // at once instead of after the timeout.
    close(pipe_fds[1]);
    if (spawned != 0) {
        close(pipe_fds[0]);
        // The pid is unspecified after a failed spawn, and the destructor must not signal it.
        pid_ = -1;
        error = std::string("Xvfb could not be started: ") + std::strerror(spawned);
        return false;
    }
    std::string number;
    pollfd ready{pipe_fds[0], POLLIN, 0};
    // The number arrives as digits and a newline: "9", "9", "\n" makes the name ":99". The ten
    // seconds apply to each byte, not to the whole answer.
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
    char shot_template[] = "/tmp/window-shots-XXXXXX";
    // Failure here does not fail Start; Screenshot then returns nothing.
    if (mkdtemp(shot_template) != nullptr) {
        shot_dir_ = shot_template;
    }
    return true;
}

pid_t StartWindow(const std::string& display, const std::string& window, int scale,
                  const std::vector<std::string>& command,
                  const std::vector<std::string>& environment) {
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        // Inherited values are dropped because a lookup commonly takes the first match, which
        // would hide the ones appended below.
        if (!entry.starts_with("DISPLAY=") && !entry.starts_with("OMBRELIN_") &&
            !entry.starts_with("SDL_")) {
            env.push_back(entry);
        }
    }
    env.push_back("DISPLAY=" + display);
    env.insert(env.end(), environment.begin(), environment.end());
    std::vector<std::string> argv = {window, "--scale", std::to_string(scale)};
    if (!command.empty()) {
        argv.emplace_back("--");
        argv.insert(argv.end(), command.begin(), command.end());
    }
    std::vector<char*> args = Pointers(argv);
    std::vector<char*> envp = Pointers(env);
    pid_t pid = -1;
    // No PATH search here, unlike the tools in Run: `window` must be a path. The caller has to
    // reap the child.
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), envp.data()) != 0) {
        return -1;
    }
    return pid;
}

std::optional<std::string> XDisplay::Run(const std::vector<std::string>& argv) const {
    std::array<int, 2> pipe_fds{};
    if (pipe2(pipe_fds.data(), O_CLOEXEC) != 0) {
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "DISPLAY=", 8) != 0) {
            environment.emplace_back(*e);
        }
    }
    environment.push_back("DISPLAY=" + name_);
    std::vector<std::string> arguments = argv;
    std::vector<char*> args = Pointers(arguments);
    std::vector<char*> env = Pointers(environment);
    pid_t pid = -1;
    const int spawned =
        posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    // The read loop ends only when no write end is left open, this one included.
    close(pipe_fds[1]);
    if (spawned != 0) {
        close(pipe_fds[0]);
        return std::nullopt;
    }
    std::string out;
    char buffer[4096];
    // Output is drained before waitpid, since a child blocked on a full pipe would never exit.
    for (;;) {
        const ssize_t got = read(pipe_fds[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        out.append(buffer, static_cast<size_t>(got));
    }
    close(pipe_fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return out;
}

std::optional<std::string> XDisplay::WaitWindowOf(pid_t pid,
                                                  std::chrono::milliseconds timeout) const {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        const std::optional<std::string> found =
            Run({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)});
        if (found && !found->empty()) {
            // Several matches come one per line: "123\n456\n" gives "123". Without a newline the
            // whole text is kept.
            return found->substr(0, found->find('\n'));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}

bool XDisplay::CloseWindow(const std::string& window) const {
    Display* display = XOpenDisplay(name_.c_str());
    if (display == nullptr) {
        return false;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    // The id is the decimal text xdotool prints; stoul throws on text that is no number.
    event.xclient.window = std::stoul(window);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const Status sent = XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    // Closing also flushes the queued event to the server.
    XCloseDisplay(display);
    return sent != 0;
}

std::optional<host::png::RgbImage> XDisplay::Screenshot(const std::string& window) const {
    if (shot_dir_.empty()) {
        return std::nullopt;
    }
    // Each shot overwrites the same file, so calls on one display must not overlap.
    const std::string path = shot_dir_ + "/shot.png";
    if (!Run({"import", "-window", window, "png24:" + path})) {
        return std::nullopt;
    }
    return host::png::ReadPng(path);
}

} // namespace window_e2e
