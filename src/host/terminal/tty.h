// The terminal device: the controlling terminal opened on /dev/tty (so that redirected standard
// streams do not matter), the termios it had when it was opened, raw mode, the window size,
// whole writes and reads of whatever has arrived. The modes a program changes with escape
// sequences, and putting everything back on the way out, belong to TtyGuard.
#pragma once

#include <termios.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host::terminal {

struct TerminalSize {
    int columns = 0;
    int rows = 0;
};

class Tty {
public:
    Tty() = default;
    ~Tty();
    Tty(const Tty&) = delete;
    Tty& operator=(const Tty&) = delete;

    // Opens the controlling terminal (close-on-exec) and saves its termios. On failure returns
    // false and says why in `error`.
    bool Open(std::string& error);
    int Fd() const { return fd_; }
    const termios& Saved() const { return saved_; }
    // The termios of raw mode: no echo, no line editing, no signal keys, no flow control, no
    // CR translation, no output processing; reads return at once with what has arrived.
    const termios& Raw() const { return raw_; }

    bool EnterRaw() const;
    bool RestoreSaved() const;

    // The window size, when the terminal knows one.
    std::optional<TerminalSize> Size() const;

    // Writes all of `bytes`, through partial writes and interruptions. False when the terminal
    // is gone.
    bool WriteAll(std::string_view bytes) const;
    // Appends every byte that has arrived (never waits).
    void ReadAvailable(std::string& out) const;

    // Whether our process group owns the terminal, and taking it back after a child that
    // moved it.
    bool IsForeground() const;
    void TakeForeground() const;

private:
    int fd_ = -1;
    termios saved_{};
    termios raw_{};
};

// Monotonic nanoseconds (CLOCK_MONOTONIC).
uint64_t MonotonicNs();

} // namespace host::terminal
