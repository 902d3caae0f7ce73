#include "host/terminal/tty.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace host::terminal {
namespace {

constexpr size_t kReadChunk = 4096;
// Reading stops after this much in one call, so that a flood (a huge paste) cannot keep the
// program from drawing; the rest is read at the next pump point.
constexpr size_t kMaxReadPerCall = 1 << 16;

termios MakeRaw(const termios& saved) {
    termios raw = saved;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                          ICRNL | IXON | IXOFF);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    return raw;
}

} // namespace

Tty::~Tty() {
    if (fd_ >= 0) {
        close(fd_);
    }
}

bool Tty::Open(std::string& error) {
    fd_ = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
        const int open_errno = errno;
        // No controlling terminal (some containers): standard input may still be one.
        if (isatty(STDIN_FILENO) == 1) {
            fd_ = fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);
        }
        if (fd_ < 0) {
            error = std::string("cannot open the terminal /dev/tty: ") + std::strerror(open_errno);
            return false;
        }
    }
    // A descriptor shared with a parent may have been left non-blocking; writes here block.
    const int flags = fcntl(fd_, F_GETFL);
    if (flags >= 0 && (flags & O_NONBLOCK) != 0) {
        fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
    }
    if (tcgetattr(fd_, &saved_) != 0) {
        error = std::string("the terminal does not answer: ") + std::strerror(errno);
        close(fd_);
        fd_ = -1;
        return false;
    }
    raw_ = MakeRaw(saved_);
    return true;
}

bool Tty::EnterRaw() const { return tcsetattr(fd_, TCSANOW, &raw_) == 0; }

bool Tty::RestoreSaved() const { return tcsetattr(fd_, TCSADRAIN, &saved_) == 0; }

std::optional<TerminalSize> Tty::Size() const {
    winsize size{};
    if (ioctl(fd_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
        return std::nullopt;
    }
    return TerminalSize{size.ws_col, size.ws_row};
}

bool Tty::WriteAll(std::string_view bytes) const {
    while (!bytes.empty()) {
        const ssize_t written = write(fd_, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(static_cast<size_t>(written));
            continue;
        }
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0 && errno == EAGAIN) {
            pollfd ready{fd_, POLLOUT, 0};
            poll(&ready, 1, -1);
            continue;
        }
        return false;
    }
    return true;
}

void Tty::ReadAvailable(std::string& out) const {
    char chunk[kReadChunk];
    size_t total = 0;
    while (total < kMaxReadPerCall) {
        const ssize_t got = read(fd_, chunk, sizeof chunk);
        if (got > 0) {
            out.append(chunk, static_cast<size_t>(got));
            total += static_cast<size_t>(got);
            if (static_cast<size_t>(got) < sizeof chunk) {
                return;
            }
            continue;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        return; // nothing more now (raw mode reads return 0 when empty), or an error
    }
}

bool Tty::IsForeground() const { return tcgetpgrp(fd_) == getpgrp(); }

void Tty::TakeForeground() const {
    if (IsForeground()) {
        return;
    }
    // A process outside the foreground group that changes the terminal is sent SIGTTOU, which
    // would stop us: block it while taking the terminal back.
    sigset_t block;
    sigset_t previous;
    sigemptyset(&block);
    sigaddset(&block, SIGTTOU);
    sigprocmask(SIG_BLOCK, &block, &previous);
    tcsetpgrp(fd_, getpgrp());
    sigprocmask(SIG_SETMASK, &previous, nullptr);
}

uint64_t MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1'000'000'000u + static_cast<uint64_t>(now.tv_nsec);
}

} // namespace host::terminal
