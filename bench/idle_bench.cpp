// idle_bench: how much an idle program costs. It runs a program that polls the keyboard for
// ever (the screen painter waiting, and the key test screen when built) in a pseudo-terminal,
// lets it settle, then measures over a period (10 s unless given in seconds as the argument):
// its CPU time (from the scheduler, else utime + stime), its wake-ups (context switches) and the
// bytes it wrote. The goal: at most 0.1% of a core, about 18 wake-ups a second (one per BIOS tick),
// no output.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "process_usage.h"
#include "pty_terminal.h"

namespace {

using e2e::milliseconds;

void Run(const char* name, const std::vector<std::string>& argv,
         const std::vector<std::string>& environment, const std::string& ready_text,
         double seconds) {
    e2e::PtyTerminal terminal(80, 25);
    terminal.Start(argv, environment);
    terminal.WaitUntil([&] { return terminal.ScreenText().find(ready_text) != std::string::npos; },
                       milliseconds(5000));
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
        "%-22s %6.1f s  CPU %.3f s = %.4f%% of a core  wake-ups %.1f/s  output %llu bytes\n", name,
        elapsed, cpu, 100.0 * cpu / elapsed,
        static_cast<double>(after.switches - before.switches) / elapsed,
        static_cast<unsigned long long>(terminal.BytesRead() - bytes_before));
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    // The painter's first cell is character 0 on attribute 0, so wait for text it always shows.
    Run("screen painter (wait)", {e2e::PainterPath(), "--writes=0", "--end=wait"}, {}, "ABCDEFG",
        seconds);
    if (!e2e::KeysPath().empty()) {
        char home[] = "/tmp/ombrelin-idle-XXXXXX";
        if (mkdtemp(home) != nullptr) {
            Run("key test screen", {e2e::KeysPath()}, {std::string("OMBRELIN_HOME=") + home},
                "KeyCode", seconds);
        }
    }
    return 0;
}
