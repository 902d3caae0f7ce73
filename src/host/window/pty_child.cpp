/*
 * Runs a program on a pseudo-terminal and owns the master side of it. Start returns only once it
 * knows whether the program could be executed, and sets fd_ and pid_ on success alone. Read, Write
 * and Resize work on fd_, while Hangup, Poll and Wait go by pid_ and status_. A child can be
 * reaped only once, so its status is kept in status_ and answers later calls.
 */
#include "host/window/pty_child.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace host::window {
namespace {

constexpr int kSignalBase = 128;
constexpr int kCannotRun = 127; // as a shell, for a command that cannot be run
// How long a write waits for a child that does not read its input.
constexpr int kWriteStallMs = 1000;

winsize SizeOf(int rows, int cols, int pixel_width, int pixel_height) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    size.ws_xpixel = static_cast<unsigned short>(pixel_width);
    size.ws_ypixel = static_cast<unsigned short>(pixel_height);
    return size;
}

// An exit with 3 gives 3; a death by SIGKILL, signal 9, gives 128 + 9 = 137.
int StatusOf(int wait_status) {
    if (WIFEXITED(wait_status)) {
        return WEXITSTATUS(wait_status);
    }
    if (WIFSIGNALED(wait_status)) {
        return kSignalBase + WTERMSIG(wait_status);
    }
    return kSignalBase;
}

} // namespace

// Closes the descriptor but does not wait for the child; reaping it is left to Poll or Wait.
PtyChild::~PtyChild() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

bool PtyChild::Start(const std::vector<std::string>& argv, int rows, int cols, std::string& error) {
    return Start(argv, rows, cols, 0, 0, error);
}

bool PtyChild::Start(const std::vector<std::string>& argv, int rows, int cols, int pixel_width,
                     int pixel_height, std::string& error) {
    if (argv.empty() || argv[0].empty()) {
        error = "No program to run was given.";
        return false;
    }
    // Built before the fork so that the child has nothing to allocate. The pointers borrow argv's
    // strings, and execvp needs the null at the end.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    // A pipe closed on exec tells the parent whether exec worked, and why not.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) {
        error = std::string("Cannot start ") + argv[0] + ": " + std::strerror(errno) + ".";
        return false;
    }
    winsize size = SizeOf(rows, cols, pixel_width, pixel_height);
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid < 0) {
        // Saved first, because close may change errno.
        const int code = errno;
        close(report[0]);
        close(report[1]);
        error = std::string("Cannot open a pseudo-terminal: ") + std::strerror(code) + ".";
        return false;
    }
    if (pid == 0) {
        close(report[0]);
        setenv("TERM", "xterm-256color", 1);
        setenv("COLORTERM", "truecolor", 1);
        // An ignored signal stays ignored across exec, so the program would inherit that from this
        // process unless the defaults are restored.
        signal(SIGPIPE, SIG_DFL);
        signal(SIGHUP, SIG_DFL);
        // Returns only when it fails; the reason then goes through the pipe to the parent.
        execvp(args[0], args.data());
        const int code = errno;
        (void)!write(report[1], &code, sizeof code);
        // Not exit, which would run the parent's exit handlers and flush its copied output buffers
        // a second time.
        _exit(kCannotRun);
    }
    // While the parent held its own write end, the read below would never see the end of the pipe.
    close(report[1]);
    int code = 0;
    ssize_t got = 0;
    do {
        // Blocks until exec closes the child's end, which reads as 0 bytes, or until an error code
        // arrives.
        got = read(report[0], &code, sizeof code);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    if (got == static_cast<ssize_t>(sizeof code)) {
        close(master);
        int wait_status = 0;
        // Reaps the child that failed to exec, so that no zombie is left.
        waitpid(pid, &wait_status, 0);
        error = "Cannot run " + argv[0] + ": " + std::strerror(code) + ".";
        return false;
    }
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    // Keeps the master out of programs this process starts later; a copy held there would keep the
    // terminal open.
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fd_ = master;
    pid_ = pid;
    status_.reset();
    return true;
}

long PtyChild::Read(char* buffer, size_t size) {
    if (fd_ < 0) {
        return -1;
    }
    for (;;) {
        const ssize_t got = read(fd_, buffer, size);
        if (got > 0) {
            return static_cast<long>(got);
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return 0;
        }
        // A read of 0 bytes also ends here, so a result of 0 is kept for "nothing now".
        return -1; // EIO once no process holds the child's side open, or end of file
    }
}

bool PtyChild::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        if (fd_ < 0) {
            return false;
        }
        const ssize_t wrote = write(fd_, bytes.data(), bytes.size());
        if (wrote > 0) {
            // The terminal may take only part of the bytes; the loop goes on with the rest.
            bytes.remove_prefix(static_cast<size_t>(wrote));
            continue;
        }
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The child is not reading: wait a while for the terminal to take more, then give
            // up on these bytes rather than freeze the window.
            pollfd writable{fd_, POLLOUT, 0};
            // Each wait starts afresh, so a child that reads slowly but steadily can hold a long
            // write for more than a second in all.
            const int ready = poll(&writable, 1, kWriteStallMs);
            if (ready > 0 || (ready < 0 && errno == EINTR)) {
                continue;
            }
            return false;
        }
        return false;
    }
    return true;
}

void PtyChild::Resize(int rows, int cols, int pixel_width, int pixel_height) {
    if (fd_ < 0) {
        return;
    }
    const winsize size = SizeOf(rows, cols, pixel_width, pixel_height);
    ioctl(fd_, TIOCSWINSZ, &size); // the kernel sends SIGWINCH to the child's foreground group
}

void PtyChild::Hangup() {
    // Once the child is reaped its pid may belong to another process, so nothing is sent after
    // status_ is set.
    if (pid_ > 0 && !status_) {
        // forkpty made the child a session leader, so its pid is its process group's id.
        kill(-pid_, SIGHUP);
        // A stopped process does not act on SIGHUP until it is continued.
        kill(-pid_, SIGCONT);
    }
}

std::optional<int> PtyChild::Poll() {
    if (status_ || pid_ <= 0) {
        return status_;
    }
    int wait_status = 0;
    pid_t done = 0;
    do {
        done = waitpid(pid_, &wait_status, WNOHANG);
    } while (done < 0 && errno == EINTR);
    // While the child still runs waitpid gives 0, and on an error -1; status_ stays empty in both
    // cases.
    if (done == pid_) {
        status_ = StatusOf(wait_status);
    }
    return status_;
}

int PtyChild::Wait() {
    if (status_ || pid_ <= 0) {
        // Before a start there is nothing to wait for, and the result is 128.
        return status_.value_or(kSignalBase);
    }
    int wait_status = 0;
    pid_t done = 0;
    do {
        done = waitpid(pid_, &wait_status, 0);
    } while (done < 0 && errno == EINTR);
    // If waitpid fails, 128 is recorded, so a later call returns at once instead of waiting again.
    status_ = done == pid_ ? StatusOf(wait_status) : kSignalBase;
    return *status_;
}

} // namespace host::window
