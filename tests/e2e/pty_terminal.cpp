/*
 * Drives a program on a pseudo-terminal and mirrors what it draws in libvterm. Start must come
 * before the waits and signals, as it sets both process ids. Output flows only while a caller
 * pumps: WaitUntil polls the master, ReadMaster drains it into FeedWhole, and libvterm's callbacks
 * fill replies_ and the alternate-screen flags. FlushReplies then writes replies_ back to the
 * master, the same route Send uses for typed bytes. Screen queries read libvterm's state as of the
 * last pump, so a test waits for a condition before it inspects cells.
 */
#include "pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "machine/cp437.h"

namespace e2e {
namespace {

using Clock = std::chrono::steady_clock;

// Red 0x12, green 0x34 and blue 0x56 give 0x123456. An indexed colour shares this storage, so the
// result means something only when the colour is not indexed.
uint32_t PackRgb(const VTermColor& colour) {
    return static_cast<uint32_t>(colour.rgb.red) << 16 |
           static_cast<uint32_t>(colour.rgb.green) << 8 | colour.rgb.blue;
}

// The forked child becomes a small job-control shell, as a login shell would be: the leader of
// a session whose controlling terminal is the slave, with the program in a process group of its
// own in the foreground. So the program is not in an orphaned group, and stopping it with
// SIGTSTP really stops it. The shell ends as the program ended (same status or signal), so the
// test waits on the shell.
// The state letter of /proc/<pid>/stat: R, S, T (stopped), Z...
char ProcessState(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/stat";
    FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) {
        return '?';
    }
    // The last byte is never read into, so strrchr finds a terminated string.
    char line[512] = {};
    const size_t got = std::fread(line, 1, sizeof line - 1, file);
    std::fclose(file);
    const char* end = std::strrchr(line, ')'); // the name in parentheses may hold anything
    // For "42 (a) b) T 1" the last ')' is the one before " T", so the result is 'T'. A short or
    // odd line gives '?', as does a process that is gone.
    return got > 0 && end != nullptr && end[1] == ' ' ? end[2] : '?';
}

// Runs in the forked child and never returns to the test's code. Start learns the program's pid
// through `pid_pipe`; the ending travels separately, as this process's own wait status.
[[noreturn]] void RunJobShell(int slave, int pid_pipe, char** argv, char** envp) {
    setsid();
    // Only a session leader without a controlling terminal can take one, so setsid must come
    // first.
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    dup2(slave, STDERR_FILENO);
    // The signal mask survives fork and exec, so signals blocked in the test process would stay
    // blocked in the program.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // tcsetpgrp from a background group raises SIGTTOU, which would stop the caller. The child
    // inherits this setting and needs it for its own tcsetpgrp.
    signal(SIGTTOU, SIG_IGN);
    const rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core); // crashes on purpose leave no core files
    const pid_t program = fork();
    if (program == 0) {
        // Both sides of the fork set the group and the foreground, so whichever runs first, the
        // program is in the foreground before its first instruction and before its pid is
        // reported.
        setpgid(0, 0);
        tcsetpgrp(STDIN_FILENO, getpid());
        // An ignored signal stays ignored across execve, so the default is put back for the
        // program.
        signal(SIGTTOU, SIG_DFL);
        execve(argv[0], argv, envp);
        _exit(127);
    }
    setpgid(program, program);
    tcsetpgrp(STDIN_FILENO, program);
    // A failed fork sends -1 here, which Start rejects. A failed execve does not show in the pid;
    // it appears later as exit status 127.
    [[maybe_unused]] const ssize_t sent = write(pid_pipe, &program, sizeof program);
    int status = 0;
    // Without WUNTRACED this does not return when the program is merely stopped, so the shell
    // outlives a stop and a later continue.
    while (waitpid(program, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status)) {
        // The default action is restored so that the signal ends this process too. The _exit below
        // covers a signal that did not, for example 128 + 15 = 143 for SIGTERM.
        signal(WTERMSIG(status), SIG_DFL);
        kill(getpid(), WTERMSIG(status));
        _exit(128 + WTERMSIG(status));
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 127);
}

} // namespace

PtyTerminal::PtyTerminal(int columns, int rows) : columns_(columns), rows_(rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
        throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
    }
    // ReadMaster reads until nothing is left; on a blocking descriptor its last read would hang.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    // The copies dup2 makes at 0, 1 and 2 do not carry this flag, so the program keeps the slave
    // only as its standard streams. The test's own slave descriptor stays open, which lets the
    // termios be read after the program has ended.
    fcntl(slave_, F_SETFD, FD_CLOEXEC);
    tcgetattr(slave_, &initial_termios_);
    vterm_ = vterm_new(rows, columns);
    vterm_set_utf8(vterm_, 1);
    vterm_output_set_callback(vterm_, &PtyTerminal::OnOutput, this);
    screen_ = vterm_obtain_screen(vterm_);
    vterm_screen_enable_altscreen(screen_, 1);
    // libvterm keeps the pointer rather than a copy, so the table must outlive the terminal; hence
    // static.
    static const VTermScreenCallbacks callbacks = {
        .damage = nullptr,
        .moverect = nullptr,
        .movecursor = nullptr,
        .settermprop = &PtyTerminal::OnTermProp,
        .bell = nullptr,
        .resize = nullptr,
        .sb_pushline = nullptr,
        .sb_popline = nullptr,
    };
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_reset(screen_, 1);
    state_ = vterm_obtain_state(vterm_);
}

PtyTerminal::~PtyTerminal() {
    // Once WaitExit has reaped the shell its pid may belong to another process, so nothing is
    // killed or waited for. Otherwise killing the program is enough: the shell sees it end and
    // ends itself, and SIGKILL works on a stopped program too.
    if (shell_pid_ > 0 && !reaped_) {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
        }
        int status = 0;
        waitpid(shell_pid_, &status, 0);
    }
    vterm_free(vterm_);
    close(master_);
    close(slave_);
}

void PtyTerminal::Start(const std::vector<std::string>& argv,
                        const std::vector<std::string>& environment) {
    // A variable in `environment` replaces the default of the same name.
    const auto given = [&environment](std::string_view name) {
        return std::any_of(environment.begin(), environment.end(), [name](const std::string& e) {
            // The '=' must follow the name directly: "TERMINFO=x" does not count as TERM. The size
            // check keeps the index in range.
            return e.size() > name.size() && e.compare(0, name.size(), name) == 0 &&
                   e[name.size()] == '=';
        });
    };
    std::vector<std::string> env;
    for (const char* entry : {"TERM=xterm-256color", "LANG=C.UTF-8"}) {
        const std::string_view text(entry);
        if (!given(text.substr(0, text.find('=')))) {
            env.emplace_back(entry);
        }
    }
    for (const char* name : {"PATH", "HOME"}) {
        if (const char* value = std::getenv(name); value != nullptr && !given(name)) {
            env.push_back(std::string(name) + "=" + value);
        }
    }
    env.insert(env.end(), environment.begin(), environment.end());
    // These arrays point into the strings of `argv` and `env`, which must stay unchanged until the
    // fork has copied them.
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : env) {
        envp.push_back(const_cast<char*>(entry.c_str()));
    }
    envp.push_back(nullptr);

    int pid_pipe[2] = {-1, -1};
    if (pipe2(pid_pipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    shell_pid_ = fork();
    if (shell_pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (shell_pid_ == 0) {
        RunJobShell(slave_, pid_pipe[1], args.data(), envp.data());
    }
    // With the test's write end closed, a shell that dies before reporting gives end of file
    // instead of a wait for the full five seconds.
    close(pid_pipe[1]);
    pid_t program = -1;
    pollfd ready{pid_pipe[0], POLLIN, 0};
    if (poll(&ready, 1, 5000) > 0 &&
        read(pid_pipe[0], &program, sizeof program) == sizeof program) {
        pid_ = program;
    }
    close(pid_pipe[0]);
    if (pid_ <= 0) {
        throw std::runtime_error("the program did not start");
    }
}

void PtyTerminal::OnOutput(const char* bytes, size_t length, void* user) {
    // During DecMode the answer goes to captured_, so the program never receives a reply to a
    // question it did not ask.
    auto* self = static_cast<PtyTerminal*>(user);
    (self->capture_replies_ ? self->captured_ : self->replies_).append(bytes, length);
}

int PtyTerminal::OnTermProp(VTermProp property, VTermValue* value, void* user) {
    auto* self = static_cast<PtyTerminal*>(user);
    if (property == VTERM_PROP_ALTSCREEN) {
        self->alternate_screen_ = value->boolean != 0;
        // Sticky: it stays true after the program leaves the alternate screen.
        self->alternate_screen_used_ |= self->alternate_screen_;
    }
    return 1;
}

void PtyTerminal::FlushReplies() {
    std::string_view left = replies_;
    while (!left.empty()) {
        // The master is non-blocking and may take only part, so the loop goes on with the rest.
        const ssize_t written = write(master_, left.data(), left.size());
        if (written <= 0) {
            if (written < 0 && (errno == EINTR || errno == EAGAIN)) {
                continue;
            }
            break;
        }
        left.remove_prefix(static_cast<size_t>(written));
    }
    replies_.clear();
}

void PtyTerminal::ReadMaster() {
    char chunk[8192];
    for (;;) {
        const ssize_t got = read(master_, chunk, sizeof chunk);
        if (got <= 0) {
            break;
        }
        bytes_read_ += static_cast<uint64_t>(got);
        last_output_ = Clock::now();
        if (record_output_) {
            output_.append(chunk, static_cast<size_t>(got));
        }
        FeedWhole(std::string_view(chunk, static_cast<size_t>(got)));
    }
    // This runs after the drain, so it covers the replies to everything just read. Bytes from Send
    // are flushed by Send itself and are neither dropped nor delayed.
    if (silent_) {
        replies_.clear();
    } else if (reply_delay_.count() > 0 && !replies_.empty()) {
        delayed_.emplace_back(Clock::now() + reply_delay_, std::move(replies_));
        // A moved-from string has unspecified content, so it is emptied before the flush below.
        replies_.clear();
    }
    FlushReplies();
}

void PtyTerminal::SendDueReplies() {
    // Only the front is looked at, so replies go out in the order they were made, even if the
    // delay was changed in between.
    while (!delayed_.empty() && delayed_.front().first <= Clock::now()) {
        replies_ = std::move(delayed_.front().second);
        delayed_.erase(delayed_.begin());
        FlushReplies();
    }
}

void PtyTerminal::Pump(milliseconds timeout) {
    // The condition never holds, so this takes the whole timeout even when the program falls
    // silent.
    WaitUntil([] { return false; }, timeout);
}

// The condition is checked at the start, after each drain and at the deadline. One that changes
// without new output is therefore noticed only at the next output or at the end.
bool PtyTerminal::WaitUntil(const std::function<bool()>& done, milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    if (done()) {
        return true;
    }
    for (;;) {
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return done();
        }
        auto wait = left;
        if (!delayed_.empty()) {
            // The cast cuts fractions: a reply due in 4.7 ms gives 4, and the added millisecond
            // makes the wait 5, so it is due on waking. Overdue replies clamp to 0, because poll
            // takes a negative timeout as endless.
            const auto due =
                std::chrono::duration_cast<milliseconds>(delayed_.front().first - Clock::now()) +
                milliseconds(1);
            wait = std::max(milliseconds(0), std::min(wait, due));
        }
        pollfd ready{master_, POLLIN, 0};
        const bool readable = poll(&ready, 1, static_cast<int>(wait.count())) > 0;
        SendDueReplies();
        if (readable) {
            ReadMaster();
            if (done()) {
                return true;
            }
        }
    }
}

std::optional<int> PtyTerminal::WaitExit(milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        int status = 0;
        // The status can be collected once; a later call finds reaped_ set and returns nothing
        // after its timeout.
        if (!reaped_ && waitpid(shell_pid_, &status, WNOHANG) == shell_pid_) {
            reaped_ = true;
            Pump(milliseconds(20)); // whatever it wrote last
            return status;
        }
        if (Clock::now() >= deadline) {
            return std::nullopt;
        }
        // Reading between checks keeps the program from blocking on a full terminal buffer before
        // it can exit.
        Pump(milliseconds(5));
    }
}

bool PtyTerminal::WaitStopped(milliseconds timeout) {
    const Clock::time_point deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        // The program is the shell's child, not the test's, so waitpid cannot report its stop here
        // and /proc is asked instead.
        if (ProcessState(pid_) == 'T') {
            Pump(milliseconds(20));
            return true;
        }
        Pump(milliseconds(5));
    }
    return false;
}

void PtyTerminal::Send(std::string_view bytes) {
    replies_.append(bytes);
    FlushReplies();
}

void PtyTerminal::SendMousePress(int column, int row) {
    // Column 26, row 14 gives ESC[<0;26;14M. The final letter alone tells press (M) from release
    // (m).
    Send("\x1b[<0;" + std::to_string(column) + ";" + std::to_string(row) + "M");
}

void PtyTerminal::SendMouseRelease(int column, int row) {
    Send("\x1b[<0;" + std::to_string(column) + ";" + std::to_string(row) + "m");
}

void PtyTerminal::Click(int column, int row, milliseconds hold) {
    SendMousePress(column, row);
    Pump(hold);
    SendMouseRelease(column, row);
}

void PtyTerminal::Resize(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
    // libvterm is resized before the kernel tells the program, so the redraw lands on a screen of
    // the new size. The pixel fields below are zero, so a cell size from SetCellPixels has to be
    // set again afterwards.
    vterm_set_size(vterm_, rows, columns);
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &size); // the kernel sends SIGWINCH to the foreground group
}

void PtyTerminal::SetCellPixels(int width, int height) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns_);
    size.ws_row = static_cast<unsigned short>(rows_);
    // The fields hold the whole window: 80 columns of 8 pixels make 640.
    size.ws_xpixel = static_cast<unsigned short>(columns_ * width);
    size.ws_ypixel = static_cast<unsigned short>(rows_ * height);
    ioctl(master_, TIOCSWINSZ, &size);
}

// Reaches the program alone, not its process group or the shell.
void PtyTerminal::Signal(int signal_number) { kill(pid_, signal_number); }

void PtyTerminal::FeedScreen(std::string_view bytes) { FeedWhole(bytes); }

void PtyTerminal::FeedWhole(std::string_view bytes) {
    std::string text = std::move(utf8_tail_);
    utf8_tail_.clear();
    text.append(bytes);
    // A lead byte among the last three, with fewer continuation bytes after it than it needs.
    size_t keep = 0;
    // Three steps back are enough, since an unfinished character has at most three of its four
    // bytes. A chunk ending in E2 82 finds the lead at back = 2, needs 3 and holds both bytes;
    // with E2 82 AC the lead is at back = 3 and nothing is held.
    for (size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80) {
            continue; // a continuation byte: look further back for its lead
        }
        const size_t needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        keep = needed > back ? back : 0;
        break;
    }
    utf8_tail_ = text.substr(text.size() - keep);
    vterm_input_write(vterm_, text.data(), text.size() - keep);
}

ScreenCell PtyTerminal::Cell(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
    ScreenCell out;
    // Only the first code point is kept; combining marks in the cell are left out.
    out.character = cell.chars[0];
    out.fg_indexed = VTERM_COLOR_IS_INDEXED(&cell.fg);
    out.bg_indexed = VTERM_COLOR_IS_INDEXED(&cell.bg);
    out.fg_index = cell.fg.indexed.idx;
    out.bg_index = cell.bg.indexed.idx;
    out.fg_rgb = PackRgb(cell.fg);
    out.bg_rgb = PackRgb(cell.bg);
    out.fg_default = VTERM_COLOR_IS_DEFAULT_FG(&cell.fg);
    out.bg_default = VTERM_COLOR_IS_DEFAULT_BG(&cell.bg);
    out.blink = cell.attrs.blink != 0;
    out.bold = cell.attrs.bold != 0;
    return out;
}

std::string PtyTerminal::RowText(int row) const {
    std::string text;
    for (int column = 0; column < columns_; ++column) {
        const char32_t character = Cell(row, column).character;
        // Unwritten cells become spaces so that later text keeps its distance: 'A', 0, 'B' reads
        // "A B". Columns are characters, not bytes, so an offset into this UTF-8 text need not
        // equal a column.
        machine::AppendUtf8(text, character == 0 ? U' ' : character);
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

std::string PtyTerminal::ScreenText() const {
    std::string text;
    for (int row = 0; row < rows_; ++row) {
        text += RowText(row) + "\n";
    }
    return text;
}

int PtyTerminal::CursorRow() const {
    VTermPos position{};
    vterm_state_get_cursorpos(state_, &position);
    return position.row;
}

int PtyTerminal::CursorColumn() const {
    VTermPos position{};
    vterm_state_get_cursorpos(state_, &position);
    return position.col;
}

int PtyTerminal::DecMode(int mode) {
    capture_replies_ = true;
    captured_.clear();
    // libvterm answers inside this call, so captured_ is filled by the time it returns and no
    // pumping is needed.
    FeedScreen("\x1b[?" + std::to_string(mode) + "$p");
    capture_replies_ = false;
    int answered_mode = -1;
    int value = 0;
    // No answer, a malformed one or one about another mode gives -1, distinct from libvterm's own
    // 0.
    if (std::sscanf(captured_.c_str(), "\x1b[?%d;%d$y", &answered_mode, &value) != 2 ||
        answered_mode != mode) {
        return -1;
    }
    return value;
}

termios PtyTerminal::SlaveTermios() const {
    termios now{};
    tcgetattr(slave_, &now);
    return now;
}

std::string PtyTerminal::PendingInput() const {
    // Canonical mode hides an unfinished line; look with the line discipline raw for a moment.
    const termios cooked = SlaveTermios();
    termios raw = cooked;
    cfmakeraw(&raw);
    // With both at zero, read returns at once when the queue is empty, which ends the loop below.
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    // TCSANOW changes the mode without discarding queued input, as TCSAFLUSH would. The reads do
    // consume it, so a second call returns only what arrived since.
    tcsetattr(slave_, TCSANOW, &raw);
    std::string pending;
    char chunk[256];
    ssize_t got = 0;
    while ((got = read(slave_, chunk, sizeof chunk)) > 0) {
        pending.append(chunk, static_cast<size_t>(got));
    }
    tcsetattr(slave_, TCSANOW, &cooked);
    return pending;
}

bool ExitedWith(int wait_status, int status) {
    // The exit code means something only for a normal exit, so that is tested first: a wait status
    // of 19968 (78 << 8) matches 78.
    return WIFEXITED(wait_status) && WEXITSTATUS(wait_status) == status;
}

bool KilledBy(int wait_status, int signal_number) {
    return WIFSIGNALED(wait_status) && WTERMSIG(wait_status) == signal_number;
}

std::string DescribeWaitStatus(int wait_status) {
    if (WIFEXITED(wait_status)) {
        return "exited with " + std::to_string(WEXITSTATUS(wait_status));
    }
    if (WIFSIGNALED(wait_status)) {
        return std::string("killed by ") + strsignal(WTERMSIG(wait_status));
    }
    return "status " + std::to_string(wait_status);
}

bool SameTermios(const termios& a, const termios& b) {
    // Compared field by field, because the structure may hold padding. The line discipline and
    // separate speed fields are not looked at.
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

std::string PainterPath() { return OMBRELIN_PAINTER_PATH; }

std::string KeysPath() { return OMBRELIN_KEYS_PATH; }

} // namespace e2e
