// restart_bench: how soon the menu is back on the screen after a command ends, in a session
// started by the launcher in a pseudo-terminal (80x25, read by libvterm): the time from the
// command's end to the menu's last command row drawn again. The command writes the time it ends at
// (the wall clock, in nanoseconds) into a file, which the bench compares with the moment it sees
// the menu. Measured for a command run through the batch file (the menu restarts) and for a
// quick-run command (the menu waits in memory), beside the bare cost of a process: `true` started
// by /bin/sh, as the interpreter starts a command. The batch restart is measured with a terminal
// that answers at once, one whose every answer comes 20 ms late (as over a slow link), and one
// that never answers.
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pty_terminal.h"
#include "support/menu_files.h"

extern char** environ;

namespace {

using e2e::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 20;
constexpr auto kWait = milliseconds(10000);

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// `true` started by /bin/sh -c and waited for.
double BareProcessMs() {
    std::vector<double> times;
    for (int i = 0; i < kRounds; ++i) {
        const Clock::time_point start = Clock::now();
        pid_t pid = 0;
        char sh[] = "/bin/sh";
        char c[] = "-c";
        char command[] = "true";
        char* argv[] = {sh, c, command, nullptr};
        if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, argv, environ) != 0) {
            return -1;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        times.push_back(Milliseconds(Clock::now() - start));
    }
    return Median(times);
}

// The menu's last command row is drawn.
bool MenuShown(e2e::PtyTerminal& terminal) {
    return terminal.RowText(22).find("U)") != std::string::npos &&
           terminal.RowText(1).find("Bench") != std::string::npos;
}

// The About box of a first start is on the screen.
bool AboutShown(e2e::PtyTerminal& terminal) {
    return terminal.ScreenText().find("Your commands, one keystroke away") != std::string::npos;
}

// A session's first start shows the About box over the menu, and it takes the keys until it
// closes: a key closes it once its first ticks have passed. Right moves the selection only, so
// one that reaches the menu after the box has gone changes nothing measured.
bool CloseAbout(e2e::PtyTerminal& terminal) {
    terminal.WaitUntil([&] { return AboutShown(terminal); }, milliseconds(2000));
    for (int tries = 0; tries < 30 && AboutShown(terminal); ++tries) {
        terminal.Send("\x1b[C");
        terminal.WaitUntil([&] { return !AboutShown(terminal); }, milliseconds(300));
    }
    return !AboutShown(terminal) && terminal.WaitUntil([&] { return MenuShown(terminal); }, kWait);
}

// When the last command wrote its end: nanoseconds of the wall clock, 0 when not yet.
long long CommandEnd(const std::string& path) {
    long long ns = 0;
    std::ifstream(path) >> ns;
    return ns;
}

enum class Answers { AtOnce, Late, Never };

// Runs command `letter` kRounds times; the median time from its end to the menu.
double CommandToMenuMs(const std::string& home, char letter, Answers answers) {
    const std::string stamp = home + "/END.TXT";
    e2e::PtyTerminal terminal(80, 25);
    if (answers == Answers::Late) {
        terminal.SetReplyDelay(milliseconds(20));
    }
    terminal.SetSilent(answers == Answers::Never);
    // A runtime directory of the bench's own, so that each session starts with nothing known.
    const std::string runtime = home + "/run";
    std::filesystem::remove_all(runtime);
    mkdir(runtime.c_str(), 0700);
    terminal.Start({OMBRELIN_LAUNCHER_PATH},
                   {"OMBRELIN_HOME=" + home, "XDG_RUNTIME_DIR=" + runtime});
    if (!terminal.WaitUntil([&] { return MenuShown(terminal); }, kWait) || !CloseAbout(terminal)) {
        std::fprintf(stderr, "no menu:\n%s\n", terminal.ScreenText().c_str());
        return -1;
    }
    std::vector<double> times;
    for (int i = 0; i < kRounds; ++i) {
        std::filesystem::remove(stamp);
        terminal.Send(std::string(1, letter));
        // The menu goes away while the command runs, then comes back.
        if (!terminal.WaitUntil([&] { return CommandEnd(stamp) != 0; }, kWait) ||
            !terminal.WaitUntil([&] { return MenuShown(terminal); }, kWait)) {
            std::fprintf(stderr, "no menu after the command:\n%s\n", terminal.ScreenText().c_str());
            return -1;
        }
        const auto seen = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
        times.push_back(static_cast<double>(seen - CommandEnd(stamp)) / 1e6);
    }
    terminal.Send("\x1bx");
    terminal.WaitExit(kWait);
    return Median(times);
}

} // namespace

int main() {
    char pattern[] = "/tmp/ombrelin-restart-bench-XXXXXX";
    const std::string home = mkdtemp(pattern) != nullptr ? pattern : "";
    const std::string menu = test_support::MakeMenuFile([](shell::MenuState& s) {
        s.menu.title.Set("Bench");
        test_support::SetCommand(s, 0, "Restart", "", "date +%s%N > END.TXT");
        test_support::SetCommand(s, 1, "Quick", "", "date +%s%N > END.TXT", shell::kOptionQuickRun);
    });
    std::ofstream(home + "/MENU0000.DAT", std::ios::binary) << menu;

    const double bare = BareProcessMs();
    const double restart = CommandToMenuMs(home, 'a', Answers::AtOnce);
    const double quick = CommandToMenuMs(home, 'b', Answers::AtOnce);
    const double late = CommandToMenuMs(home, 'a', Answers::Late);
    const double never = CommandToMenuMs(home, 'a', Answers::Never);
    std::filesystem::remove_all(home);
    std::printf("median of %d rounds, milliseconds\n", kRounds);
    std::printf("  true started by /bin/sh                       %8.2f\n", bare);
    std::printf("  command end -> menu (batch restart)           %8.2f\n", restart);
    std::printf("  command end -> menu (quick run)               %8.2f\n", quick);
    std::printf("  batch restart, answers 20 ms late             %8.2f\n", late);
    std::printf("  batch restart, a terminal that never answers  %8.2f\n", never);
    return restart < 0 || quick < 0 || late < 0 || never < 0 ? 1 : 0;
}
