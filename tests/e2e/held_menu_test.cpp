// The real menu started ahead by the session, on a terminal of its own: held, it does nothing
// to the terminal, and dropped (the end of its socket) it ends quietly with status 0. A hold
// variable that names no socket is not the session's, and the menu starts as usual.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace {

constexpr int kWaitMs = 8000;

// Everything the terminal got so far, without waiting.
std::string Pending(int master) {
    std::string bytes;
    char chunk[4096];
    while (poll(std::array<pollfd, 1>{pollfd{master, POLLIN, 0}}.data(), 1, 0) > 0) {
        const ssize_t got = read(master, chunk, sizeof chunk);
        if (got <= 0) {
            break;
        }
        bytes.append(chunk, static_cast<size_t>(got));
    }
    return bytes;
}

// The child's wait status once it ended within the wait; nothing (and it is killed) otherwise.
std::optional<int> WaitEnd(pid_t pid) {
    for (int waited = 0; waited < kWaitMs; waited += 10) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return status;
        }
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return std::nullopt;
}

TEST(HeldMenuE2eTest, ADroppedMenuEndsQuietlyWithoutTouchingItsTerminal) {
    test_support::TempDir home("ombrelin-held-e2e");
    int master = -1;
    int slave = -1;
    winsize size{25, 80, 0, 0};
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
    termios before{};
    ASSERT_EQ(tcgetattr(slave, &before), 0);
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    const std::string hold = "OMBRELIN_HOLD=" + std::to_string(pair[1]);
    const std::string home_variable = "OMBRELIN_HOME=" + home.String();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The terminal is the child's controlling one, as the session's is.
        setsid();
        ioctl(slave, TIOCSCTTY, 0);
        dup2(slave, 0);
        dup2(slave, 1);
        dup2(slave, 2);
        fcntl(pair[1], F_SETFD, 0);
        char* argv[] = {const_cast<char*>(OMBRELIN_MENU_PATH), nullptr};
        char* envp[] = {const_cast<char*>(hold.c_str()), const_cast<char*>(home_variable.c_str()),
                        const_cast<char*>("TERM=xterm-256color"), nullptr};
        execve(OMBRELIN_MENU_PATH, argv, envp);
        _exit(127);
    }
    close(pair[1]);
    // Held: it waits, and the terminal hears nothing from it.
    usleep(100000);
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), 0) << "it did not wait";
    EXPECT_EQ(Pending(master), "");
    close(pair[0]);
    const std::optional<int> status = WaitEnd(pid);
    ASSERT_TRUE(status.has_value()) << "still running after its socket ended";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
    EXPECT_EQ(Pending(master), "");
    termios after{};
    ASSERT_EQ(tcgetattr(slave, &after), 0);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0) << "the terminal's modes changed";
    close(slave);
    close(master);
}

TEST(HeldMenuE2eTest, AHoldVariableThatNamesTheTerminalIsNotWaitedOn) {
    test_support::TempDir home("ombrelin-held-e2e");
    int master = -1;
    int slave = -1;
    winsize size{25, 80, 0, 0};
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
    const std::string home_variable = "OMBRELIN_HOME=" + home.String();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setsid();
        ioctl(slave, TIOCSCTTY, 0);
        dup2(slave, 0);
        dup2(slave, 1);
        dup2(slave, 2);
        char* argv[] = {const_cast<char*>(OMBRELIN_MENU_PATH), nullptr};
        // Run alone (no session), with the variable naming standard input: the terminal.
        char* envp[] = {const_cast<char*>("OMBRELIN_HOLD=0"),
                        const_cast<char*>("OMBRELIN_SESSION=1"),
                        const_cast<char*>(home_variable.c_str()),
                        const_cast<char*>("TERM=xterm-256color"), nullptr};
        execve(OMBRELIN_MENU_PATH, argv, envp);
        _exit(127);
    }
    close(slave);
    // The menu draws (its screen is cleared) instead of reading the terminal for a word.
    std::string seen;
    for (int waited = 0; waited < kWaitMs && seen.find("\x1b[2J") == std::string::npos;
         waited += 10) {
        seen += Pending(master);
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(master);
    EXPECT_NE(seen.find("\x1b[2J"), std::string::npos) << "the menu did not start";
}

} // namespace
