#include "host/terminal/tty_guard.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>

#include "host/posix/write_all.h"

namespace host::terminal {
namespace {

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<unsigned>::is_always_lock_free &&
                  std::atomic<int64_t>::is_always_lock_free,
              "signal handlers need lock-free atomics");

// The signals that end the process: the terminal is restored, then the signal is raised again.
constexpr std::array kEndingSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr std::array kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kMaxRestoreBytes = 1024;
constexpr size_t kMaxPictureLeaveBytes = 64;
// The longest a terminal that does not answer the cursor query can hold up the way out.
constexpr int kDrainTimeoutMs = 200;
// Room for the crash handler to run when the crash is a stack overflow.
constexpr size_t kAltStackBytes = 64 * 1024;

// Everything the handlers read lives here, written before they are installed.
struct GuardState {
    int fd = -1;
    termios saved{};
    std::array<char, kMaxRestoreBytes> restore{};
    size_t restore_length = 0;
    // What takes the picture shown off the screen (a kitty image's delete), written first.
    std::array<char, kMaxPictureLeaveBytes> picture_leave{};
    std::atomic<size_t> picture_leave_length{0};
    std::atomic<int> active{0};
    std::atomic<int> child_running{0};
    std::atomic<int> cursor_row{0};
    std::atomic<int> cursor_column{0};
    std::atomic<unsigned> wakeups{0};
    // Device attributes answers still on the way, and until when they are waited for.
    std::atomic<int> answers_due{0};
    std::atomic<int64_t> answers_due_until_ms{0};
    int wake_read = -1;
    int wake_write = -1;
    // Indexed by signal number; holds the actions from before the guard, for OnEnd and the
    // destructor.
    std::array<struct sigaction, NSIG> previous{};
    // True only where our handler replaced the old action; a signal left ignored stays false, and
    // SetChildRunning and the destructor then leave it alone.
    std::array<bool, NSIG> installed{};
    struct sigaction previous_pipe {};
    bool own_alt_stack = false;
};

GuardState state;
bool guard_exists = false;
bool exit_hook_registered = false;
alignas(16) char alt_stack[kAltStackBytes];

void WriteRaw(const char* bytes, size_t length) {
    posix::WriteAll(state.fd, std::string_view(bytes, length));
}

// CSI row;column H for the 0-based cell, formatted without the C library.
size_t FormatCursorMove(char* out, int row, int column) {
    // Digits are produced lowest first and copied out reversed: 25 gives '5', '2', then "25".
    const auto put_number = [](char* at, int value) {
        char digits[8];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0 && count < 8);
        for (int i = 0; i < count; ++i) {
            at[i] = digits[count - 1 - i];
        }
        return static_cast<size_t>(count);
    };
    // Limits each number to 999 after the +1, so the sequence takes at most 10 bytes. Row 24,
    // column 0 becomes ESC [25;1H.
    const auto clamp = [](int value) { return value < 0 ? 0 : (value > 998 ? 998 : value); };
    size_t length = 0;
    out[length++] = '\x1b';
    out[length++] = '[';
    length += put_number(out + length, clamp(row) + 1);
    out[length++] = ';';
    length += put_number(out + length, clamp(column) + 1);
    out[length++] = 'H';
    return length;
}

int64_t NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// The bit is set before the byte is written, so a reader woken by the pipe finds it. A full pipe
// refuses the byte, which does no harm because it is readable already. errno is put back for the
// code that was interrupted.
void Wake(unsigned reason) {
    const int saved_errno = errno;
    state.wakeups.fetch_or(reason);
    const char byte = 0;
    [[maybe_unused]] const ssize_t ignored = write(state.wake_write, &byte, 1);
    errno = saved_errno;
}

void OnResize(int) { Wake(TtyGuard::kResized); }
void OnContinue(int) { Wake(TtyGuard::kResumed); }
// While a child runs: the child takes Ctrl+C and Ctrl+\ ; we only survive them.
void OnSignalForChild(int) {}

bool IsFault(int signal_number) {
    return signal_number == SIGSEGV || signal_number == SIGBUS || signal_number == SIGFPE ||
           signal_number == SIGILL;
}

void OnEnd(int signal_number, siginfo_t* info, void*) {
    const int saved_errno = errno;
    if (state.child_running.load() == 0) {
        TtyGuard::Restore(true, true);
    }
    sigaction(signal_number, &state.previous[static_cast<size_t>(signal_number)], nullptr);
    // A fault raised by the processor happens again when the handler returns, now under the
    // previous action; anything else is raised again (it stays pending until we return).
    const bool from_processor = info != nullptr && info->si_code > 0 && IsFault(signal_number);
    if (!from_processor) {
        raise(signal_number);
    }
    errno = saved_errno;
}

// Gives the terminal back, stops the process, and on resumption asks the main loop to take the
// terminal again. Restore leaves the guard inactive, so it has to be armed anew after the stop.
// Nothing is drained, so input already typed is not read away.
void OnStop(int) {
    const int saved_errno = errno;
    TtyGuard::Restore(false);
    struct sigaction ours {};
    struct sigaction stop {};
    stop.sa_handler = SIG_DFL;
    sigemptyset(&stop.sa_mask);
    // Only the default action really stops the process; ours is saved here and put back after the
    // stop.
    sigaction(SIGTSTP, &stop, &ours);
    raise(SIGTSTP); // pending while the handler blocks it
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &unblock, nullptr); // stops here until SIGCONT
    sigaction(SIGTSTP, &ours, nullptr);
    Wake(TtyGuard::kResumed);
    errno = saved_errno;
}

void ExitHook() { TtyGuard::Restore(true); }

// Keeps no previous action: it serves swaps during a child's run, when state.previous must still
// hold what was there before the guard.
void Install(int signal_number, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(signal_number, &action, nullptr);
}

// Installs `action` for `signal_number` and keeps the previous action, unless the signal was
// ignored when we started (a program started in the background keeps ignoring INT and QUIT).
void InstallKeepingPrevious(int signal_number, const struct sigaction& action, bool always) {
    const auto index = static_cast<size_t>(signal_number);
    struct sigaction previous {};
    sigaction(signal_number, nullptr, &previous);
    // Stored before the handler goes in, since OnEnd may need it at once.
    state.previous[index] = previous;
    // For example, nohup leaves SIGHUP ignored, and it stays so.
    if (!always && previous.sa_handler == SIG_IGN) {
        return;
    }
    state.installed[index] = true;
    sigaction(signal_number, &action, nullptr);
}

} // namespace

namespace {

// Reads what the terminal sends until `deadline`, giving each byte to `take` until it says
// the answer it waits for is complete. Only poll and read, so it can run in a signal handler.
template <typename Take> void ReadUntil(int fd, int64_t deadline, Take take) {
    char chunk[256];
    for (;;) {
        const int64_t left = deadline - NowMs();
        if (left <= 0) {
            return;
        }
        pollfd ready{fd, POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(left));
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled <= 0 || (ready.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
            return;
        }
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got <= 0) {
            if (got < 0 && errno == EINTR) {
                continue;
            }
            return;
        }
        for (ssize_t i = 0; i < got; ++i) {
            if (take(chunk[i])) {
                return;
            }
        }
    }
}

} // namespace

void DrainUntilCursorReport(int fd) {
    static constexpr std::string_view kAskCursor = "\x1b[6n";
    if (!posix::WriteAll(fd, kAskCursor)) {
        return;
    }
    // The report is ESC [ digits ; digits R; everything before it is dropped.
    int phase = 0; // 0 nothing, 1 ESC, 2 '[', 3 row digits, 4 ';', 5 column digits
    ReadUntil(fd, NowMs() + kDrainTimeoutMs, [&phase](char c) {
        const bool digit = c >= '0' && c <= '9';
        if (c == '\x1b') {
            phase = 1;
        } else if (phase == 1 && c == '[') {
            phase = 2;
        } else if ((phase == 2 || phase == 3) && digit) {
            phase = 3;
        } else if (phase == 3 && c == ';') {
            phase = 4;
        } else if ((phase == 4 || phase == 5) && digit) {
            phase = 5;
        } else if (phase == 5 && c == 'R') {
            return true;
        } else {
            phase = 0;
        }
        return false;
    });
}

void DrainDeviceAttributes(int fd, int count, int64_t until_ms) {
    if (count <= 0) {
        return;
    }
    // An answer is ESC [ ? digits and ';' c; everything else is dropped.
    int phase = 0; // 0 nothing, 1 ESC, 2 '[', 3 '?' and the parameters
    ReadUntil(fd, std::min(until_ms, NowMs() + kDrainTimeoutMs), [&phase, &count](char c) {
        if (c == '\x1b') {
            phase = 1;
        } else if (phase == 1 && c == '[') {
            phase = 2;
        } else if ((phase == 2 && c == '?') ||
                   (phase == 3 && ((c >= '0' && c <= '9') || c == ';'))) {
            phase = 3;
        } else if (phase == 3 && c == 'c') {
            --count;
            phase = 0;
        } else {
            phase = 0;
        }
        return count == 0;
    });
}

// Fills the state first and installs handlers last, as a signal can arrive at any moment after
// that. The restore bytes are copied into fixed storage, so the caller's string may go away and no
// handler has to allocate.
TtyGuard::TtyGuard(int fd, const termios& saved, std::string_view restore) {
    assert(!guard_exists && "one terminal guard per process");
    assert(restore.size() <= kMaxRestoreBytes);
    guard_exists = true;
    state.fd = fd;
    state.saved = saved;
    state.restore_length = restore.size() < kMaxRestoreBytes ? restore.size() : kMaxRestoreBytes;
    std::memcpy(state.restore.data(), restore.data(), state.restore_length);
    state.installed.fill(false);
    int pipe_fds[2] = {-1, -1};
    // Non-blocking at both ends: a handler must not hang on a full pipe, and TakeWakeups reads
    // until it is empty. If this fails, WakeFd stays -1 and only the bits are kept.
    if (pipe2(pipe_fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        state.wake_read = pipe_fds[0];
        state.wake_write = pipe_fds[1];
    }

    stack_t current{};
    // An alternate stack that is already set is left in place. The setting is per thread, so ours
    // serves the thread that builds the guard.
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) != 0) {
        stack_t ours{};
        ours.ss_sp = alt_stack;
        ours.ss_size = sizeof alt_stack;
        state.own_alt_stack = sigaltstack(&ours, nullptr) == 0;
    }

    struct sigaction end {};
    end.sa_sigaction = OnEnd;
    end.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&end.sa_mask);
    for (const int signal_number : kEndingSignals) {
        InstallKeepingPrevious(signal_number, end, false);
    }
    for (const int signal_number : kCrashSignals) {
        InstallKeepingPrevious(signal_number, end, true);
    }
    struct sigaction stop {};
    stop.sa_handler = OnStop;
    stop.sa_flags = SA_RESTART;
    sigemptyset(&stop.sa_mask);
    InstallKeepingPrevious(SIGTSTP, stop, false);
    struct sigaction wake {};
    wake.sa_handler = OnResize;
    wake.sa_flags = SA_RESTART;
    sigemptyset(&wake.sa_mask);
    InstallKeepingPrevious(SIGWINCH, wake, true);
    wake.sa_handler = OnContinue;
    InstallKeepingPrevious(SIGCONT, wake, true);

    // Writing to a terminal that went away must not kill us before we can clean up.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &state.previous_pipe);

    if (!exit_hook_registered) {
        // An atexit hook cannot be withdrawn, so later guards share the one registered first.
        exit_hook_registered = std::atexit(ExitHook) == 0;
    }
}

// The order matters: restore while the handlers still stand, put the old actions back, and only
// then close the pipe, so that no handler writes to a closed descriptor.
TtyGuard::~TtyGuard() {
    Restore(true);
    for (size_t i = 0; i < state.installed.size(); ++i) {
        if (state.installed[i]) {
            sigaction(static_cast<int>(i), &state.previous[i], nullptr);
            state.installed[i] = false;
        }
    }
    sigaction(SIGPIPE, &state.previous_pipe, nullptr);
    if (state.own_alt_stack) {
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
        state.own_alt_stack = false;
    }
    if (state.wake_read >= 0) {
        close(state.wake_read);
        close(state.wake_write);
    }
    state.wake_read = state.wake_write = -1;
    guard_exists = false;
}

void TtyGuard::ExpectAnswers(int count, uint64_t until_ns) {
    state.answers_due.store(count);
    state.answers_due_until_ms.store(static_cast<int64_t>(until_ns / 1'000'000));
}

// A signal that arrives while this is 0 restores nothing, even if modes have already gone out.
void TtyGuard::SetActive(bool active) { state.active.store(active ? 1 : 0); }

bool TtyGuard::Active() const { return state.active.load() != 0; }

void TtyGuard::SetPictureLeave(std::string_view bytes) {
    // Emptied first, so a handler that runs meanwhile writes nothing half changed.
    state.picture_leave_length.store(0);
    if (bytes.empty() || bytes.size() > kMaxPictureLeaveBytes) {
        return;
    }
    std::memcpy(state.picture_leave.data(), bytes.data(), bytes.size());
    state.picture_leave_length.store(bytes.size());
}

void TtyGuard::SetCursor(int row, int column) {
    state.cursor_row.store(row);
    state.cursor_column.store(column);
}

void TtyGuard::Restore(bool drain, bool clear) {
    if (state.active.exchange(0) == 0) {
        return;
    }
    WriteRaw(state.picture_leave.data(), state.picture_leave_length.load());
    WriteRaw(state.restore.data(), state.restore_length);
    if (clear) {
        // After the pen's reset: the terminal's own background, the cursor at the top.
        static constexpr std::string_view kHomeAndClear = "\x1b[H\x1b[2J";
        WriteRaw(kHomeAndClear.data(), kHomeAndClear.size());
    } else {
        char move[32];
        WriteRaw(move, FormatCursorMove(move, state.cursor_row.load(), state.cursor_column.load()));
    }
    if (drain) {
        // Answers still on the way are read and dropped, so that none reaches the shell; no
        // new query is sent, so a terminal that answers nothing costs nothing here. What
        // already arrived unread (mouse reports, keys typed at a screen that is going) goes too.
        const int due = state.answers_due.load();
        const int64_t until = state.answers_due_until_ms.load();
        if (due > 0 && NowMs() < until) {
            DrainDeviceAttributes(state.fd, due, until);
        }
        tcflush(state.fd, TCIFLUSH);
    }
    tcsetattr(state.fd, TCSADRAIN, &state.saved);
}

void TtyGuard::SetChildRunning(bool running) {
    // Changed before the handlers are swapped, so an ending signal in between already follows the
    // new state.
    state.child_running.store(running ? 1 : 0);
    if (running) {
        // A signal we left ignored stays ignored, for the child too.
        for (const int signal_number : {SIGINT, SIGQUIT}) {
            if (state.installed[static_cast<size_t>(signal_number)]) {
                // A handler that does nothing, not SIG_IGN: exec resets caught signals to their
                // default, so Ctrl+C still works in the child.
                Install(signal_number, OnSignalForChild, SA_RESTART);
            }
        }
        if (state.installed[SIGTSTP]) {
            // Ctrl+Z then stops us in the ordinary way, without OnStop writing to the child's
            // screen.
            Install(SIGTSTP, SIG_DFL, 0);
        }
        // Ignored signals stay ignored across exec: the child gets the default SIGPIPE.
        Install(SIGPIPE, SIG_DFL, 0);
        return;
    }
    // The same actions the constructor installed; state.previous is not touched, so the destructor
    // still finds the original ones.
    struct sigaction end {};
    end.sa_sigaction = OnEnd;
    end.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&end.sa_mask);
    for (const int signal_number : {SIGINT, SIGQUIT}) {
        if (state.installed[static_cast<size_t>(signal_number)]) {
            sigaction(signal_number, &end, nullptr);
        }
    }
    if (state.installed[SIGTSTP]) {
        Install(SIGTSTP, OnStop, SA_RESTART);
    }
    Install(SIGPIPE, SIG_IGN, 0);
}

int TtyGuard::WakeFd() const { return state.wake_read; }

unsigned TtyGuard::TakeWakeups() {
    char bytes[64];
    // Emptied before the bits are taken: a signal in between costs at most one wakeup that reports
    // 0. The other way round, its byte could be swallowed and its bit left unnoticed.
    while (state.wake_read >= 0 && read(state.wake_read, bytes, sizeof bytes) > 0) {
    }
    return state.wakeups.exchange(0);
}

} // namespace host::terminal
