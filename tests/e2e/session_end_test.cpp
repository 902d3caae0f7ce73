// How a session ends when its menu or a command misbehaves, in a real terminal: the real `menu`
// runs beside a stand-in for the menu (a shell script named `ombrelin`) that leaves the terminal
// as a menu killed in the middle of its picture would, says why it fails, leaves the terminal
// raw, or keeps running when `menu` is asked to end.
#include <gtest/gtest.h>

#include <signal.h>
#include <termios.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "painted_program.h"
#include "support/temp_dir.h"

namespace e2e {
namespace {

#if defined(OMBRELIN_LAUNCHER_PATH)

namespace fs = std::filesystem;

const milliseconds kWait(5000);

// Sets the modes a menu runs in, draws a picture over the whole screen, and leaves the
// terminal raw, as a menu does while it runs.
constexpr char kMenuPicture[] =
    "printf '\\033[?1000h\\033[?1002h\\033[?1003h\\033[?1006h\\033[?2004h\\033[?7l\\033[?25l"
    "\\033[>5u\\033[44m'\n"
    "i=0; while [ $i -lt 25 ]; do printf '\\033[%d;1Hpicture row %d' $((i + 1)) $i; "
    "i=$((i + 1)); done\n"
    "stty raw -echo\n";

class SessionEndTest : public ::testing::Test {
protected:
    SessionEndTest() {
        fs::create_directory(base_ + "/bin");
        fs::create_directory(Home());
        // `menu` runs the menu beside its own binary: a copy of it stands beside the stand-in.
        fs::copy_file(OMBRELIN_LAUNCHER_PATH, base_ + "/bin/menu");
    }

    std::string Home() const { return base_ + "/home"; }
    // The stand-in holds when the session starts it ahead, as the menu does.
    void WriteMenu(const std::string& body) const {
        const std::string path = base_ + "/bin/ombrelin";
        std::ofstream(path) << "#!/bin/sh\n"
                            << "[ -n \"$OMBRELIN_HOLD\" ] && exec " OMBRELIN_HELD_GATE_PATH
                               " \"$0\"\n"
                            << body << "\n";
        fs::permissions(path, fs::perms::owner_all);
    }
    void Start(PtyTerminal& terminal) const {
        terminal.Start({base_ + "/bin/menu"}, {"OMBRELIN_HOME=" + Home()});
    }
    std::optional<std::string> HomeFile(const std::string& name) const {
        std::ifstream in(Home() + "/" + name, std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Waits for something the terminal does not show: checked between short reads of it.
    static bool Await(PtyTerminal& terminal, const std::function<bool()>& done) {
        for (int waited_ms = 0; waited_ms < kWait.count(); waited_ms += 20) {
            if (done()) {
                return true;
            }
            terminal.Pump(milliseconds(20));
        }
        return done();
    }
    static bool WaitForRow(PtyTerminal& terminal, int row, const std::string& text) {
        return terminal.WaitUntil([&] { return terminal.RowText(row) == text; }, kWait);
    }

    test_support::TempDir temp_{"ombrelin-e2e-session-end"};
    std::string base_ = temp_.String();
};

// Whether a process is gone: no such process, or one that has ended and waits to be reaped.
bool Gone(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    return !stat.is_open() || text.empty() ||
           (close != std::string::npos && text.size() > close + 2 && text[close + 2] == 'Z');
}

TEST_F(SessionEndTest, AMenuKilledBySignalLeavesAClearedTerminalWithTheMessageAtTheTop) {
    for (const char* signal_name : {"KILL", "SEGV"}) {
        SCOPED_TRACE(signal_name);
        WriteMenu(kMenuPicture + std::string("kill -") + signal_name + " $$");
        PtyTerminal terminal(80, 25);
        Start(terminal);
        const std::string message = std::string("Ombrelin stopped unexpectedly (signal ") +
                                    (std::string(signal_name) == "KILL" ? "9" : "11") + ").";
        ASSERT_TRUE(WaitForRow(terminal, 0, message)) << terminal.ScreenText();
        ASSERT_TRUE(WaitForRow(terminal, 1, "Press any key to continue . . ."))
            << terminal.ScreenText();
        for (int row = 2; row < terminal.Rows(); ++row) {
            EXPECT_EQ(terminal.RowText(row), "") << "row " << row;
        }
        EXPECT_FALSE(terminal.WaitExit(milliseconds(0)).has_value()) << "did not wait for a key";

        terminal.Send("x");
        const std::optional<int> status = terminal.WaitExit(kWait);
        ASSERT_TRUE(status.has_value()) << "still running";
        EXPECT_TRUE(ExitedWith(*status, 1)) << DescribeWaitStatus(*status);
        EXPECT_EQ(terminal.PendingInput(), "");
        EXPECT_EQ(GivenBackProblems(terminal), "");
    }
}

TEST_F(SessionEndTest, AMenuThatEndsWithAStatusKeepsWhatItSaidAndWaitsForAKey) {
    WriteMenu("echo 'Ombrelin: GENERAL.DAT: Permission denied' >&2\nexit 1");
    PtyTerminal terminal(80, 25);
    terminal.FeedScreen("user@host:~$ menu\r\n");
    Start(terminal);
    ASSERT_TRUE(WaitForRow(terminal, 3, "Press any key to continue . . ."))
        << terminal.ScreenText();
    EXPECT_EQ(terminal.RowText(0), "user@host:~$ menu");
    EXPECT_EQ(terminal.RowText(1), "Ombrelin: GENERAL.DAT: Permission denied");
    EXPECT_EQ(terminal.RowText(2), "Ombrelin stopped unexpectedly (status 1).");
    EXPECT_FALSE(terminal.WaitExit(milliseconds(300)).has_value()) << "did not wait for a key";

    terminal.Send("\r");
    const std::optional<int> status = terminal.WaitExit(kWait);
    ASSERT_TRUE(status.has_value()) << "still running";
    EXPECT_TRUE(ExitedWith(*status, 1)) << DescribeWaitStatus(*status);
    EXPECT_EQ(GivenBackProblems(terminal), "");
}

TEST_F(SessionEndTest, ACommandThatLeavesTheTerminalRawReachesNeitherTheMenuNorTheShellAfter) {
    // Each start of the menu notes the terminal's modes; the first runs a command that leaves
    // it raw and without echo, the second quits.
    WriteMenu("stty -g >> modes.txt\n"
              "if [ $# -eq 0 ]; then\n"
              "  printf '@Echo Off\\r\\nombrelin-command /C stty raw -echo\\r\\nx h39c2cb' "
              "> KESTRUN.BAT\n"
              "else\n"
              "  printf '@Echo Thanks for using Ombrelin.' > KESTRUN.BAT\n"
              "fi");
    PtyTerminal terminal(80, 25);
    Start(terminal);
    const std::optional<int> status = terminal.WaitExit(kWait);
    ASSERT_TRUE(status.has_value()) << "still running";
    EXPECT_TRUE(ExitedWith(*status, 0)) << DescribeWaitStatus(*status);
    const std::string modes = HomeFile("modes.txt").value_or("");
    const size_t line_end = modes.find('\n');
    ASSERT_NE(line_end, std::string::npos) << modes;
    EXPECT_EQ(modes, modes.substr(0, line_end + 1) + modes.substr(0, line_end + 1))
        << "the menu started again in other modes";
    EXPECT_EQ(GivenBackProblems(terminal), "");
}

TEST_F(SessionEndTest, AMenuAskedToEndEndsWhatRunsFirstAndOneKilledTakesItsChildAlong) {
    // The terminal's session ends with `menu` here, and the kernel then hangs up on everything
    // left in the foreground: the children below ignore that, or take their time to end, so
    // that only what `menu` itself does is seen.
    // The menu's stand-in draws its picture with the modes a menu sets, and does not give the
    // terminal back when it ends.
    const std::string ends_slowly =
        kMenuPicture + std::string("trap 'sleep 0.3; echo > ended.txt; exit 1' HUP "
                                   "TERM\n"
                                   "echo $$ > child.pid\n"
                                   "while :; do sleep 0.05; done");
    const struct {
        const char* name;
        std::string menu;
        int signal_number;
        bool waited; // the session ended only after its child
    } cases[] = {
        {"TERM while the menu runs", ends_slowly, SIGTERM, true},
        {"HUP while the menu runs", ends_slowly, SIGHUP, true},
        {"TERM while a command of the batch runs",
         "printf 'ombrelin-command /C trap \"\" HUP; sleep 30 & echo $! > child.pid; wait; "
         "echo after > after.txt' > KESTRUN.BAT",
         SIGTERM, false},
        {"KILL while the menu runs", "trap '' HUP\necho $$ > child.pid\nexec sleep 30", SIGKILL,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(Home() + "/child.pid");
        fs::remove(Home() + "/ended.txt");
        WriteMenu(c.menu);
        PtyTerminal terminal(80, 25);
        Start(terminal);
        ASSERT_TRUE(Await(terminal, [&] {
            const std::string pid = HomeFile("child.pid").value_or("");
            return !pid.empty() && pid.back() == '\n';
        }));
        const pid_t child = std::stoi(*HomeFile("child.pid"));
        ASSERT_FALSE(Gone(child));

        terminal.Signal(c.signal_number);
        const std::optional<int> status = terminal.WaitExit(kWait);
        ASSERT_TRUE(status.has_value()) << "still running";
        EXPECT_TRUE(KilledBy(*status, c.signal_number)) << DescribeWaitStatus(*status);
        if (c.waited) {
            EXPECT_TRUE(HomeFile("ended.txt").has_value()) << "ended before its child";
        }
        EXPECT_TRUE(Await(terminal, [&] { return Gone(child); }))
            << "the child outlived the session";
        EXPECT_FALSE(HomeFile("after.txt").has_value());
        EXPECT_EQ(GivenBackProblems(terminal), "");
        EXPECT_EQ(terminal.ScreenText().find("picture row"), std::string::npos)
            << "the menu's picture outlived the session:\n"
            << terminal.ScreenText();
    }
}

#endif

} // namespace
} // namespace e2e
