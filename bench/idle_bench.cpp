// idle_bench: how much an idle program costs. It runs a program that polls the keyboard for
// ever in a pseudo-terminal, lets it settle, then measures over a period (10 s unless given in
// seconds as the argument): its CPU time (from the scheduler, else utime + stime), its wake-ups
// (context switches) and the bytes it wrote. The programs: the screen painter waiting (it
// announces nothing, so it wakes once a BIOS tick, about 18 times a second), the key test
// screen when built, and the menu (when built) at its main menu, at a dialog (the Information
// box) and in help. The goal for the menu: at most 2 wake-ups a second, no measurable CPU, no
// output.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "about_box.h"
#include "process_usage.h"
#include "pty_terminal.h"

namespace {

using e2e::milliseconds;

struct Idle {
    const char* name;
    std::vector<std::string> argv;
    std::vector<std::string> environment;
    std::string ready_text;        // what the screen shows once the program is up
    bool about_box = false;        // a first start of the menu: close its About box
    std::vector<std::string> keys; // sent one by one to reach the screen measured
    std::string measured_text;     // what that screen shows
};

bool Shows(e2e::PtyTerminal& terminal, const std::string& text) {
    return terminal.WaitUntil([&] { return terminal.ScreenText().find(text) != std::string::npos; },
                              milliseconds(5000));
}

void Run(const Idle& idle, double seconds) {
    e2e::PtyTerminal terminal(80, 25);
    terminal.Start(idle.argv, idle.environment);
    if (!Shows(terminal, idle.ready_text) || (idle.about_box && !e2e::PassAboutBox(terminal))) {
        std::fprintf(stderr, "%s: not ready:\n%s\n", idle.name, terminal.ScreenText().c_str());
        return;
    }
    for (const std::string& key : idle.keys) {
        terminal.Send(key);
        terminal.Pump(milliseconds(200));
    }
    if (!idle.measured_text.empty() && !Shows(terminal, idle.measured_text)) {
        std::fprintf(stderr, "%s: no \"%s\":\n%s\n", idle.name, idle.measured_text.c_str(),
                     terminal.ScreenText().c_str());
        return;
    }
    terminal.Pump(milliseconds(500)); // the start is over
    const bench::Usage before = bench::MeasureProcess(terminal.Pid());
    const uint64_t bytes_before = terminal.BytesRead();
    const auto start = std::chrono::steady_clock::now();
    terminal.Pump(milliseconds(static_cast<long>(seconds * 1000)));
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bench::Usage after = bench::MeasureProcess(terminal.Pid());
    const double cpu = after.cpu_seconds - before.cpu_seconds;
    std::printf(
        "%-22s %6.1f s  CPU %.3f s = %.4f%% of a core  wake-ups %.1f/s  output %llu bytes\n",
        idle.name, elapsed, cpu, 100.0 * cpu / elapsed,
        static_cast<double>(after.switches - before.switches) / elapsed,
        static_cast<unsigned long long>(terminal.BytesRead() - bytes_before));
}

std::string TempHome() {
    char home[] = "/tmp/ombrelin-idle-XXXXXX";
    return mkdtemp(home) != nullptr ? std::string(home) : std::string();
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    // The painter's first cell is character 0 on attribute 0, so wait for text it always shows.
    Run({"screen painter (wait)",
         {e2e::PainterPath(), "--writes=0", "--end=wait"},
         {},
         "ABCDEFG",
         false,
         {},
         ""},
        seconds);
    if (!e2e::KeysPath().empty()) {
        if (const std::string home = TempHome(); !home.empty()) {
            Run({"key test screen",
                 {e2e::KeysPath()},
                 {"OMBRELIN_HOME=" + home},
                 "KeyCode",
                 false,
                 {},
                 ""},
                seconds);
        }
    }
#ifdef OMBRELIN_MENU_PATH
    // Each in a first start in an empty program directory, marked as a session marks the menu
    // it starts, so that the menu alone is measured; the saver's delay is the default.
    const struct {
        const char* name;
        std::vector<std::string> keys;
        const char* text;
    } screens[] = {
        {"menu: main menu", {}, "U)"},
        {"menu: a dialog", {"\x1bi"}, "Host path"},
        {"menu: help", {"\x1bOP"}, " Help "},
    };
    for (const auto& screen : screens) {
        if (const std::string home = TempHome(); !home.empty()) {
            Run({screen.name,
                 {OMBRELIN_MENU_PATH},
                 {"OMBRELIN_HOME=" + home, "OMBRELIN_SESSION=1"},
                 "U)",
                 true,
                 screen.keys,
                 screen.text},
                seconds);
        }
    }
#endif
    return 0;
}
