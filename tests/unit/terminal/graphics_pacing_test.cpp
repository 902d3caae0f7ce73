// The terminal host holds a picture back until the terminal has taken in the one before. A pty
// always reports its output queue empty, so the host asks for the device attributes after each
// picture and waits for the answer. The host runs in a child whose controlling terminal is a
// pty; the test plays the terminal on the master side and answers when it chooses.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "host/terminal/terminal_host.h"

namespace host::terminal {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kQuery = "\x1b[c";
constexpr std::string_view kAnswer = "\x1b[?62;22c";

// A picture with one horizontal line of `colour`.
std::vector<uint8_t> Picture(uint8_t colour) {
    std::vector<uint8_t> pixels(machine::kVgaPixels, 0);
    for (int x = 0; x < machine::kVgaWidth; ++x) {
        pixels[static_cast<size_t>(240 * machine::kVgaWidth + x)] = colour;
    }
    return pixels;
}

void Present(TerminalHost& host, const std::vector<uint8_t>& pixels) {
    machine::GraphicsFrame frame;
    frame.pixels = pixels.data();
    frame.rgb = machine::kVgaRgb;
    host.PresentGraphics(frame);
}

bool ReadyWithin(TerminalHost& host, milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        if (host.ReadyForFrame()) {
            return true;
        }
        std::this_thread::sleep_for(milliseconds(2));
    }
    return false;
}

// The host's side, in the child: each check that fails adds a line to the report.
std::string RunHost(int report_fd) {
    TerminalOptions options;
    options.term = "xterm-256color";
    options.colours = ColourDepth::TrueColour;
    TerminalHost host(options);
    std::string failures;
    Present(host, Picture(4));
    if (host.ReadyForFrame()) {
        failures += "ready before the terminal answered\n";
    }
    const char sync = 1;
    [[maybe_unused]] const ssize_t sent = write(report_fd, &sync, 1);
    if (!ReadyWithin(host, milliseconds(800))) {
        failures += "not ready after the answer\n";
    }
    std::vector<machine::HostEvent> events;
    host.TakeInput(events);
    if (events.size() != 1 || events[0].key.ascii != 'x') {
        failures += "the key that came with the answer was lost\n";
    }
    Present(host, Picture(9));
    if (ReadyWithin(host, milliseconds(200))) {
        failures += "ready while the terminal had not answered\n";
    }
    return failures;
}

// The terminal's side: reads what the host writes, counting the queries.
class TerminalSide {
public:
    explicit TerminalSide(int master) : master_(master) {}

    // Reads until `count` queries have come in all, or a second passes.
    bool AwaitQueries(size_t count) {
        const auto deadline = Clock::now() + milliseconds(1000);
        while (Queries() < count && Clock::now() < deadline) {
            ReadFor(milliseconds(10));
        }
        return Queries() >= count;
    }
    void ReadFor(milliseconds timeout) {
        pollfd ready{master_, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(timeout.count())) <= 0) {
            return;
        }
        std::array<char, 4096> chunk{};
        const ssize_t got = read(master_, chunk.data(), chunk.size());
        if (got > 0) {
            output_.append(chunk.data(), static_cast<size_t>(got));
        }
        // The cursor report that the host asks for on its way out.
        if (output_.find("\x1b[6n") != std::string::npos && !cursor_answered_) {
            Send("\x1b[1;1R");
            cursor_answered_ = true;
        }
    }
    void Send(std::string_view bytes) const {
        [[maybe_unused]] const ssize_t sent = write(master_, bytes.data(), bytes.size());
    }
    size_t Queries() const {
        size_t count = 0;
        for (size_t at = output_.find(kQuery); at != std::string::npos;
             at = output_.find(kQuery, at + 1)) {
            ++count;
        }
        return count;
    }

private:
    int master_;
    std::string output_;
    bool cursor_answered_ = false;
};

TEST(GraphicsPacingTest, APictureWaitsUntilTheTerminalHasAnsweredForTheOneBefore) {
    int master = -1;
    int slave = -1;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
    int report[2] = {-1, -1};
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A session of its own with the pty as controlling terminal, as under a shell.
        close(master);
        close(report[0]);
        setsid();
        ioctl(slave, TIOCSCTTY, 0);
        const std::string failures = RunHost(report[1]);
        [[maybe_unused]] const ssize_t sent = write(report[1], failures.data(), failures.size());
        _exit(0);
    }
    close(slave);
    close(report[1]);
    // A check that stops the test early leaves no child behind.
    struct Reaper {
        pid_t pid;
        ~Reaper() {
            if (pid > 0) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
        }
    } reaper{child};

    TerminalSide terminal(master);
    ASSERT_TRUE(terminal.AwaitQueries(1)) << "the start's probes";
    terminal.Send(kAnswer);
    ASSERT_TRUE(terminal.AwaitQueries(2)) << "the first picture";
    // Wait for the host's first check, then answer, with a key typed at the same moment.
    pollfd checked{report[0], POLLIN, 0};
    while (poll(&checked, 1, 0) == 0) {
        terminal.ReadFor(milliseconds(10));
    }
    char sync = 0;
    ASSERT_EQ(read(report[0], &sync, 1), 1);
    terminal.Send(std::string(kAnswer) + "x");
    EXPECT_TRUE(terminal.AwaitQueries(3)) << "the second picture";

    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        terminal.ReadFor(milliseconds(10));
    }
    reaper.pid = 0;
    std::string failures;
    std::array<char, 512> chunk{};
    for (ssize_t got = 0; (got = read(report[0], chunk.data(), chunk.size())) > 0;) {
        failures.append(chunk.data(), static_cast<size_t>(got));
    }
    close(report[0]);
    close(master);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(failures, "");
}

} // namespace
} // namespace host::terminal
