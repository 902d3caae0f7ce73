// A terminal host in a child process whose controlling terminal is a pty, with the test as the
// terminal on the master side: it reads what the host writes (answering the device attributes
// query and the cursor report asked for on the way out, as a terminal does), types, resizes,
// and trades go-ahead bytes with the host's side so that each step happens at a known point.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host::terminal::test {

using std::chrono::milliseconds;

// The host's end of the go-ahead pipes, in the child.
class HostSide {
public:
    HostSide(int to_test, int from_test) : to_test_(to_test), from_test_(from_test) {}

    // Tells the test that the host reached its next point, and waits until the test says go.
    void Reached() {
        const char mark = 1;
        [[maybe_unused]] const ssize_t sent = write(to_test_, &mark, 1);
        char go = 0;
        while (read(from_test_, &go, 1) < 0 && errno == EINTR) {
        }
    }

private:
    int to_test_;
    int from_test_;
};

class PtyHost {
public:
    // Starts `host_side` in a child with a `columns` x `rows` pty as its controlling terminal.
    // What it returns is its report: one line for each check that failed.
    PtyHost(int columns, int rows, const std::function<std::string(HostSide&)>& host_side) {
        winsize size{};
        size.ws_col = static_cast<unsigned short>(columns);
        size.ws_row = static_cast<unsigned short>(rows);
        int to_test[2] = {-1, -1};
        int from_test[2] = {-1, -1};
        if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0 || pipe(to_test) != 0 ||
            pipe(from_test) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            // A session of its own with the pty as controlling terminal, as under a shell.
            close(master_);
            close(to_test[0]);
            close(from_test[1]);
            setsid();
            ioctl(slave_, TIOCSCTTY, 0);
            close(slave_);
            HostSide side(to_test[1], from_test[0]);
            const std::string report = host_side(side);
            [[maybe_unused]] const ssize_t sent = write(to_test[1], report.data(), report.size());
            _exit(0);
        }
        close(to_test[1]);
        close(from_test[0]);
        from_host_ = to_test[0];
        to_host_ = from_test[1];
    }

    ~PtyHost() {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        for (const int fd : {master_, slave_, from_host_, to_host_}) {
            if (fd >= 0) {
                close(fd);
            }
        }
    }

    PtyHost(const PtyHost&) = delete;
    PtyHost& operator=(const PtyHost&) = delete;

    bool Started() const { return pid_ > 0; }

    // Reads the host's output until it says it reached its next point (false after 5 s).
    bool AwaitHost() {
        const auto deadline = std::chrono::steady_clock::now() + milliseconds(5000);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd ready{from_host_, POLLIN, 0};
            if (poll(&ready, 1, 0) > 0) {
                char mark = 0;
                const bool marked = read(from_host_, &mark, 1) == 1;
                // What the host wrote before its mark may still wait in the pty.
                while (ReadFor(milliseconds(0))) {
                }
                return marked;
            }
            ReadFor(milliseconds(5));
        }
        return false;
    }

    void Go() {
        const char go = 1;
        [[maybe_unused]] const ssize_t sent = write(to_host_, &go, 1);
    }

    // Types `bytes` and waits until they wait in the host's input queue, so that the host's next
    // read takes them all (false when they did not arrive within a second).
    bool Type(std::string_view bytes) {
        [[maybe_unused]] const ssize_t sent = write(master_, bytes.data(), bytes.size());
        const auto deadline = std::chrono::steady_clock::now() + milliseconds(1000);
        while (std::chrono::steady_clock::now() < deadline) {
            int queued = 0;
            if (ioctl(slave_, FIONREAD, &queued) == 0 && queued >= static_cast<int>(bytes.size())) {
                return true;
            }
            ReadFor(milliseconds(1));
        }
        return false;
    }

    // Changes the window's size; the host's process group gets SIGWINCH.
    void Resize(int columns, int rows) {
        winsize size{};
        size.ws_col = static_cast<unsigned short>(columns);
        size.ws_row = static_cast<unsigned short>(rows);
        ioctl(master_, TIOCSWINSZ, &size);
    }

    // Lets the host side run to its end; its report, or a line saying how it ended otherwise.
    std::string Finish() {
        Go();
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            ReadFor(milliseconds(5));
        }
        // What the host wrote on its way out may still wait in the pty.
        while (ReadFor(milliseconds(0))) {
        }
        pid_ = -1;
        std::string report;
        std::array<char, 512> chunk{};
        for (ssize_t got = 0; (got = read(from_host_, chunk.data(), chunk.size())) > 0;) {
            report.append(chunk.data(), static_cast<size_t>(got));
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            report += "the host side did not end normally\n";
        }
        return report;
    }

    const std::string& Output() const { return output_; }

    // The device attributes this terminal answers with, instead of a VT220's without sixel.
    void SetAttributes(std::string answer) { attributes_ = std::move(answer); }

    // Answers `query` with `answer` too, before the device attributes it comes with, as a
    // terminal that knows it does.
    void AnswerAlso(std::string query, std::string answer) {
        extra_.push_back({std::move(query), std::move(answer), 0});
    }

private:
    // Reads what arrives within `timeout`; false when nothing did.
    bool ReadFor(milliseconds timeout) {
        pollfd ready{master_, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(timeout.count())) <= 0) {
            return false;
        }
        std::array<char, 4096> chunk{};
        const ssize_t got = read(master_, chunk.data(), chunk.size());
        if (got <= 0) {
            return false;
        }
        output_.append(chunk.data(), static_cast<size_t>(got));
        for (Extra& extra : extra_) {
            Answer(extra.query, extra.answer, extra.next);
        }
        Answer("\x1b[c", attributes_, next_attributes_query_);
        Answer("\x1b[6n", "\x1b[1;1R", next_cursor_query_);
        return true;
    }

    // Answers each `query` in the output from `next` on.
    void Answer(std::string_view query, std::string_view answer, size_t& next) const {
        for (size_t at = output_.find(query, next); at != std::string::npos;
             at = output_.find(query, next)) {
            Send(answer);
            next = at + query.size();
        }
    }

    void Send(std::string_view bytes) const {
        [[maybe_unused]] const ssize_t sent = write(master_, bytes.data(), bytes.size());
    }

    int master_ = -1;
    int slave_ = -1;
    int from_host_ = -1;
    int to_host_ = -1;
    pid_t pid_ = -1;
    std::string output_;
    std::string attributes_ = "\x1b[?62;22c";
    size_t next_attributes_query_ = 0;
    size_t next_cursor_query_ = 0;
    struct Extra {
        std::string query;
        std::string answer;
        size_t next;
    };
    std::vector<Extra> extra_;
};

} // namespace host::terminal::test
