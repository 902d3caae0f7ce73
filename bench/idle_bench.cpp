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

#include "pty_terminal.h"

namespace {

using e2e::milliseconds;

struct Usage {
    double cpu_seconds = 0;
    long switches = 0;
};

Usage Measure(pid_t pid) {
    Usage usage;
    // The scheduler's own count, in nanoseconds, is much finer than utime + stime in ticks.
    std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
    double run_ns = -1;
    if (schedstat >> run_ns) {
        usage.cpu_seconds = run_ns / 1e9;
    }
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t name_end = text.rfind(')');
    if (name_end != std::string::npos) {
        std::istringstream fields(text.substr(name_end + 2));
        std::vector<std::string> values;
        std::string value;
        while (fields >> value) {
            values.push_back(value);
        }
        // After the name: state is field 3, utime 14 and stime 15 (1-based in proc(5)).
        if (run_ns < 0 && values.size() > 12) {
            const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
            usage.cpu_seconds = (std::stod(values[11]) + std::stod(values[12])) / ticks;
        }
    }
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
            line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
            usage.switches += std::atol(line.substr(line.find(':') + 1).c_str());
        }
    }
    return usage;
}

void Run(const char* name, const std::vector<std::string>& argv,
         const std::vector<std::string>& environment, const std::string& ready_text,
         double seconds) {
    e2e::PtyTerminal terminal(80, 25);
    terminal.Start(argv, environment);
    terminal.WaitUntil([&] { return terminal.ScreenText().find(ready_text) != std::string::npos; },
                       milliseconds(5000));
    terminal.Pump(milliseconds(500)); // the start is over
    const Usage before = Measure(terminal.Pid());
    const uint64_t bytes_before = terminal.BytesRead();
    const auto start = std::chrono::steady_clock::now();
    terminal.Pump(milliseconds(static_cast<long>(seconds * 1000)));
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const Usage after = Measure(terminal.Pid());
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
