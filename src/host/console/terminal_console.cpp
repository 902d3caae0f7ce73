#include "host/console/terminal_console.h"

#include <fcntl.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>
#include <utility>

#include "host/posix/ending_signals.h"
#include "host/posix/write_all.h"
#include "host/terminal/teletype_text.h"
#include "host/terminal/terminal_caps.h"
#include "host/terminal/terminal_modes.h"
#include "host/terminal/tty_guard.h"

namespace host::console {
namespace {

constexpr const char* kControllingTerminal = "/dev/tty";

volatile sig_atomic_t interrupted = 0;

void OnInterrupt(int /*signal*/) { interrupted = 1; }

// Catches Ctrl+C for its lifetime without restarting reads, so that a read in progress ends and
// the prompt can start again instead of the interpreter ending.
class CatchInterrupt {
public:
    CatchInterrupt() {
        interrupted = 0;
        struct sigaction action {};
        action.sa_handler = &OnInterrupt;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        sigaction(SIGINT, &action, &old_);
    }
    ~CatchInterrupt() { sigaction(SIGINT, &old_, nullptr); }
    CatchInterrupt(const CatchInterrupt&) = delete;
    CatchInterrupt& operator=(const CatchInterrupt&) = delete;

private:
    struct sigaction old_ {};
};

// The ending signal handlers of the one console of the process.
std::unique_ptr<posix::EndingSignals> ending;

} // namespace

TerminalConsole::TerminalConsole() {
    fd_ = open(kControllingTerminal, O_RDWR | O_NOCTTY | O_CLOEXEC);
    own_fd_ = fd_ >= 0;
    if (!own_fd_ && isatty(STDIN_FILENO) != 0) {
        fd_ = STDIN_FILENO;
    }
    saved_ = fd_ >= 0 && tcgetattr(fd_, &modes_) == 0;
    const host::terminal::TerminalOptions options =
        host::terminal::TerminalOptionsFromEnvironment();
    utf8_ = options.utf8;
    if (saved_) {
        const host::terminal::TerminalCaps caps =
            host::terminal::DetectCaps(options, host::terminal::ReadConsoleShift(fd_).has_value());
        recovery_ = host::terminal::RecoverSequence(caps, true);
    }
    ending = std::make_unique<posix::EndingSignals>(saved_ ? fd_ : -1, modes_, recovery_);
}

TerminalConsole::~TerminalConsole() {
    ending.reset();
    if (own_fd_) {
        close(fd_);
    }
}

void TerminalConsole::RestoreModes() {
    if (saved_) {
        tcsetattr(fd_, TCSANOW, &modes_);
    }
}

void TerminalConsole::ResetTerminal() {
    if (!saved_) {
        return;
    }
    // Without echo and line editing while the replies on the way are read and dropped, so
    // that none shows or waits for a line end; then the modes of the start.
    termios quiet = modes_;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    quiet.c_cc[VMIN] = 1;
    quiet.c_cc[VTIME] = 0;
    tcsetattr(fd_, TCSANOW, &quiet);
    posix::WriteAll(fd_, recovery_);
    host::terminal::DrainUntilCursorReport(fd_);
    tcsetattr(fd_, TCSANOW, &modes_);
}

// Outside a UTF-8 locale the prompt's and the messages' characters beyond ASCII (a path's
// letters, the arrows of a notice) go out as their ASCII stand-ins, as on the menu's screen.
void TerminalConsole::Write(std::string_view text) {
    posix::WriteAll(STDOUT_FILENO, utf8_ ? std::string(text) : host::terminal::SevenBitText(text));
}

void TerminalConsole::Report(std::string_view message) {
    std::string line = utf8_ ? std::string(message) : host::terminal::SevenBitText(message);
    line += '\n';
    posix::WriteAll(STDERR_FILENO, line);
}

ReadResult TerminalConsole::ReadLine(std::string& line) {
    line.clear();
    RestoreModes(); // the terminal's own line editing, whatever the last command left
    const CatchInterrupt catcher;
    // One byte at a time, so that nothing after the line is taken from a program run next.
    for (;;) {
        if (interrupted != 0) {
            line.clear();
            return ReadResult::Interrupted;
        }
        char ch = 0;
        const ssize_t done = read(STDIN_FILENO, &ch, 1);
        if (done == 1) {
            if (ch == '\n') {
                return ReadResult::Line;
            }
            line += ch;
        } else if (done == 0) {
            return line.empty() ? ReadResult::End : ReadResult::Line;
        } else if (errno != EINTR) {
            return ReadResult::End;
        }
    }
}

void TerminalConsole::WaitKey() {
    const int fd = fd_ >= 0 ? fd_ : STDIN_FILENO;
    termios saved{};
    const bool raw = isatty(fd) != 0 && tcgetattr(fd, &saved) == 0;
    if (raw) {
        termios keys = saved;
        keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
        keys.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
        keys.c_cc[VMIN] = 1;
        keys.c_cc[VTIME] = 0;
        tcsetattr(fd, TCSANOW, &keys);
    }
    // A key may come as several bytes (an arrow's escape sequence). The terminal sends them in
    // one write, so one read takes them all and none is left over for the next program.
    char bytes[64];
    ssize_t done = 0;
    do {
        done = read(fd, bytes, raw ? sizeof bytes : 1);
    } while (done < 0 && errno == EINTR);
    if (raw) {
        tcsetattr(fd, TCSANOW, &saved);
    }
}

} // namespace host::console
