// The one guard that gives the terminal back on every way out: a normal exit, an exit after a
// fatal error, std::exit from anywhere, the signals that end a process (TERM, HUP, INT, QUIT)
// and crashes (SEGV, BUS, FPE, ILL, ABRT). An exit leaves the last picture in place, with the
// cursor where the program had it; a signal or a crash clears it, the cursor at the top. The
// restore bytes are built once, before the terminal is changed, so that the signal handlers only
// write them, set the saved termios and re-raise the signal with the action it had before (the
// default, or a sanitizer's report).
//
// Stopping (TSTP) restores the terminal, stops, and on continuing asks the host to take the
// terminal again; SIGWINCH and SIGCONT wake the host through a self-pipe. Signal handlers are
// process-wide, so there is one guard per process.
#pragma once

#include <termios.h>

#include <cstdint>
#include <string_view>

namespace host::terminal {

class TtyGuard {
public:
    // What woke the host, as bits of TakeWakeups.
    static constexpr unsigned kResized = 1;
    static constexpr unsigned kResumed = 2;

    // Installs the handlers for the terminal `fd`: `saved` is the termios to put back,
    // `restore` the bytes that undo every mode (written before the cursor is placed).
    TtyGuard(int fd, const termios& saved, std::string_view restore);
    ~TtyGuard();
    TtyGuard(const TtyGuard&) = delete;
    TtyGuard& operator=(const TtyGuard&) = delete;

    // The terminal is in our modes (raw, mouse, keys): restore it on the way out.
    void SetActive(bool active);
    bool Active() const;
    // Where the cursor goes when the terminal is given back (0-based, the last frame's).
    void SetCursor(int row, int column);
    // What removes the picture on screen (a kitty image lives on beside the text otherwise),
    // written before the restore bytes on every way out; empty when no picture needs it.
    void SetPictureLeave(std::string_view bytes);

    // The device attributes answers the terminal still owes (to the probes, after pictures),
    // waited for until `until_ns` of the monotonic clock at the latest; 0 when none is owed.
    void ExpectAnswers(int count, uint64_t until_ns);

    // Gives the terminal back now: the restore bytes, the cursor, and with `drain` the answers
    // still owed read and dropped as they arrive (until they have all come, the time given to
    // ExpectAnswers, or 200 ms) and the input already waiting dropped, so that replies on the
    // way do not reach the shell, without asking the terminal anything; then the saved termios.
    // With `clear` the screen is cleared and the cursor put at the top instead: what a signal or a
    // crash ended is not left for the shell to write over. Does nothing when not active.
    // Async-signal-safe.
    static void Restore(bool drain, bool clear = false);

    // While a child runs in the foreground: the terminal is the child's, so a signal that ends
    // us leaves it alone; Ctrl+C and Ctrl+\ are for the child (we survive them) and Ctrl+Z
    // stops us with it. Undone by passing false.
    void SetChildRunning(bool running);

    // The read end of the self-pipe, readable when a signal wants the host's attention.
    int WakeFd() const;
    // Empties the pipe and returns the reasons (kResized, kResumed) that came since last time.
    unsigned TakeWakeups();
};

// Asks terminal `fd` for a cursor position report, then reads and drops what it sends until the
// report arrives, the terminal hangs up, or 200 ms pass: replies and mouse reports still on the
// way then never reach whoever reads the terminal next. Async-signal-safe.
void DrainUntilCursorReport(int fd);

} // namespace host::terminal
