// The start ahead of the menu: the launcher's held menu and the word that lets it go, with a
// shell script standing in for the menu that writes down what reached it on its socket.
#include "launcher/held_menu.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "host/posix/environment.h"
#include "launcher/held_wait.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using launcher::GoWord;
using launcher::HeldMenu;
using launcher::ParseGoWord;

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int WaitStatus(pid_t pid) {
    int status = -1;
    waitpid(pid, &status, 0);
    return status;
}

class HeldMenuTest : public ::testing::Test {
protected:
    HeldMenuTest() {
        fs::create_directories(Home());
        WriteStandIn("", "");
    }

    std::string Home() const { return dir_ / "home"; }
    std::string Program() const { return dir_ / "held.sh"; }
    // What reached the stand-in on its socket, up to its end; nothing when it never read.
    std::optional<std::string> Word() const { return ReadFile(Home() + "/word.txt"); }

    // The stand-in runs `before`, copies its socket into word.txt (in its directory) once it
    // ends, then runs `after`; written beside and renamed in place, as a new binary is installed.
    void WriteStandIn(const std::string& before, const std::string& after) const {
        const std::string next = Program() + ".new";
        std::ofstream(next) << "#!/bin/sh\n"
                            << before << "\n"
                            << "cat <&\"$OMBRELIN_HOLD\" > word.part && mv word.part word.txt\n"
                            << after << "\n";
        chmod(next.c_str(), 0755);
        fs::rename(next, Program());
    }
    machine::ChildProcess Menu() const { return {Program(), {}, Home()}; }

    test_support::TempDir dir_{"ombrelin-held"};
};

TEST(HeldWordTest, TheWordSaysTheGroupToJoinAndTheTokenExactly) {
    const struct {
        const char* bytes;
        std::optional<long> group; // nothing: not a word of the launcher's
        std::optional<std::string> token;
    } cases[] = {
        {"go 42\nh39c2cb\n", 42, "h39c2cb"},
        {"go 42\n", 42, std::nullopt},
        {"go 42\n\n", 42, ""},
        {"go 42\na token with spaces\n", 42, "a token with spaces"},
        {"", std::nullopt, std::nullopt},           // dropped before a word
        {"go 42", std::nullopt, std::nullopt},      // cut short in the first line
        {"go 42\nh39", std::nullopt, std::nullopt}, // cut short in the token
        {"go\n", std::nullopt, std::nullopt},
        {"go 0\n", std::nullopt, std::nullopt},
        {"go -3\n", std::nullopt, std::nullopt},
        {"go 4x\n", std::nullopt, std::nullopt},
        {"gone 42\n", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<GoWord> word = ParseGoWord(c.bytes);
        ASSERT_EQ(word.has_value(), c.group.has_value()) << c.bytes;
        if (word) {
            EXPECT_EQ(word->group, *c.group) << c.bytes;
            EXPECT_EQ(word->token, c.token) << c.bytes;
        }
    }
}

TEST_F(HeldMenuTest, ALetGoMenuGetsTheSessionsGroupAndItsToken) {
    const std::optional<std::string> tokens[] = {"h39c2cb", "", std::nullopt};
    for (const std::optional<std::string>& token : tokens) {
        fs::remove(Home() + "/word.txt");
        HeldMenu held;
        ASSERT_TRUE(held.Start(Menu(), {{"OMBRELIN_SESSION", "1"}}));
        const std::optional<pid_t> pid = held.Release(Menu(), token);
        ASSERT_TRUE(pid.has_value());
        EXPECT_FALSE(held.Holding());
        EXPECT_EQ(WaitStatus(*pid), 0);
        EXPECT_EQ(Word(), "go " + std::to_string(getpgrp()) + "\n" +
                              (token ? *token + "\n" : std::string()));
    }
}

TEST_F(HeldMenuTest, AHeldMenuThatMayBeStaleIsDroppedForAFreshStart) {
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"a variable set", [] { host::posix::SetEnvironment("HELD_TEST", "1"); }},
        {"the program replaced", [this] { WriteStandIn("", "# another"); }},
        {"the directory made anew",
         [this] {
             fs::rename(Home(), Home() + ".old");
             fs::create_directories(Home());
         }},
    };
    for (const auto& c : cases) {
        fs::remove_all(Home() + ".old");
        fs::remove(Home() + "/word.txt");
        HeldMenu held;
        ASSERT_TRUE(held.Start(Menu(), {}));
        c.change();
        EXPECT_EQ(held.Release(Menu(), "h39c2cb"), std::nullopt) << c.name;
        host::posix::UnsetEnvironment("HELD_TEST");
        EXPECT_FALSE(held.Holding()) << c.name;
        // It saw the end of its socket and no word (or, started in a directory that went away
        // under it, ended before it read), and it was reaped.
        EXPECT_EQ(ReadFile(Home() + "/word.txt").value_or(""), "") << c.name;
        EXPECT_EQ(ReadFile(Home() + ".old/word.txt").value_or(""), "") << c.name;
    }
}

TEST_F(HeldMenuTest, AChangedDirectoryKeepsTheMenuHeld) {
    HeldMenu held;
    ASSERT_TRUE(held.Start(Menu(), {}));
    // The commands write in the program directory; it is still the same one.
    std::ofstream(Home() + "/END.TXT") << "1";
    const std::optional<pid_t> pid = held.Release(Menu(), "h39c2cb");
    ASSERT_TRUE(pid.has_value());
    EXPECT_EQ(WaitStatus(*pid), 0);
}

TEST_F(HeldMenuTest, ADroppedMenuSeesTheEndOfItsSocket) {
    HeldMenu held;
    ASSERT_TRUE(held.Start(Menu(), {}));
    held.Drop();
    EXPECT_FALSE(held.Holding());
    EXPECT_EQ(Word(), "");
}

// The keyboard's interrupt for the command goes to the terminal's foreground process group,
// the session's: a launcher that leads its own group here sends one to it, as Ctrl+C would.
TEST_F(HeldMenuTest, TheInterruptMeantForTheCommandDoesNotReachTheHeldMenu) {
    const pid_t session = fork();
    ASSERT_GE(session, 0);
    if (session == 0) {
        setpgid(0, 0);
        signal(SIGINT, SIG_IGN);
        HeldMenu held;
        if (!held.Start(Menu(), {})) {
            _exit(2);
        }
        kill(0, SIGINT);
        const std::optional<pid_t> pid = held.Release(Menu(), "h39c2cb");
        _exit(pid && WaitStatus(*pid) == 0 ? 0 : 3);
    }
    const int status = WaitStatus(session);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Word().value_or("").substr(0, 3), "go ");
}

// A launcher that dies (killed, without a word of its own) leaves no held menu behind, not
// even while a command it started still runs. The stand-in ignores the TERM that the death of
// its parent sends, so that only the end of its socket can end it.
TEST_F(HeldMenuTest, TheHeldMenuEndsWhenTheLauncherDies) {
    WriteStandIn("trap '' TERM; : > ready", "");
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t session = fork();
    ASSERT_GE(session, 0);
    if (session == 0) {
        close(report[0]);
        HeldMenu held;
        if (!held.Start(Menu(), {})) {
            _exit(2);
        }
        const pid_t command = fork();
        if (command == 0) {
            execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
            _exit(127);
        }
        [[maybe_unused]] const ssize_t written = write(report[1], &command, sizeof command);
        for (int tries = 0; tries < 500 && !fs::exists(Home() + "/ready"); ++tries) {
            usleep(10000);
        }
        kill(getpid(), SIGKILL);
    }
    close(report[1]);
    pid_t command = 0;
    ASSERT_EQ(read(report[0], &command, sizeof command), static_cast<ssize_t>(sizeof command));
    close(report[0]);
    WaitStatus(session);
    for (int tries = 0; tries < 500 && !Word(); ++tries) {
        usleep(10000);
    }
    kill(command, SIGTERM);
    EXPECT_EQ(Word(), "");
}

} // namespace
