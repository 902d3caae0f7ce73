// menu_bench: the main menu in a terminal, side by side with `dialog --menu` of 21 items in the
// same pseudo-terminal (80x25, read by libvterm): the time from the start to the first full
// frame, the bytes of that frame, the bytes that one move of the selection sends, and the CPU
// an idle menu uses over a period (10 s unless given in seconds as the argument).
//
// The first frame is over when the screen shows the menu's last item and the output then stays
// quiet for 300 ms; its time is that of its last byte.
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "process_usage.h"
#include "pty_terminal.h"

namespace {

using e2e::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr auto kQuiet = milliseconds(300);

struct Figures {
    double first_frame_ms = 0;
    unsigned long long first_frame_bytes = 0;
    unsigned long long move_bytes = 0;
    double idle_cpu_percent = 0;
};

// Pumps until nothing has come for kQuiet.
void PumpUntilQuiet(e2e::PtyTerminal& terminal) {
    for (;;) {
        terminal.Pump(milliseconds(50));
        if (Clock::now() - terminal.LastOutput() >= kQuiet) {
            return;
        }
    }
}

struct Program {
    const char* name;
    std::vector<std::string> argv;
    std::vector<std::string> environment;
    std::string last_item;                // text that the first frame shows last
    std::vector<std::string> before_move; // keys that prepare the move (the marker shown)
};

bool Measure(const Program& program, double idle_seconds, Figures& figures) {
    e2e::PtyTerminal terminal(80, 25);
    const Clock::time_point start = Clock::now();
    terminal.Start(program.argv, program.environment);
    if (!terminal.WaitUntil(
            [&] { return terminal.ScreenText().find(program.last_item) != std::string::npos; },
            milliseconds(10000))) {
        std::fprintf(stderr, "%s: no menu on the screen:\n%s\n", program.name,
                     terminal.ScreenText().c_str());
        return false;
    }
    PumpUntilQuiet(terminal);
    figures.first_frame_ms =
        std::chrono::duration<double, std::milli>(terminal.LastOutput() - start).count();
    figures.first_frame_bytes = terminal.BytesRead();

    for (const std::string& key : program.before_move) {
        terminal.Send(key);
        PumpUntilQuiet(terminal);
    }
    const uint64_t before_move = terminal.BytesRead();
    terminal.Send("\x1b[B"); // Down
    PumpUntilQuiet(terminal);
    figures.move_bytes = terminal.BytesRead() - before_move;

    const bench::Usage before = bench::MeasureProcess(terminal.Pid());
    const Clock::time_point idle_start = Clock::now();
    terminal.Pump(milliseconds(static_cast<long>(idle_seconds * 1000)));
    const double elapsed = std::chrono::duration<double>(Clock::now() - idle_start).count();
    const bench::Usage after = bench::MeasureProcess(terminal.Pid());
    figures.idle_cpu_percent = 100.0 * (after.cpu_seconds - before.cpu_seconds) / elapsed;
    return true;
}

std::string Which(const char* name) {
    const char* path = std::getenv("PATH");
    std::string directories = path != nullptr ? path : "/usr/bin:/bin";
    size_t begin = 0;
    while (begin <= directories.size()) {
        size_t end = directories.find(':', begin);
        if (end == std::string::npos) {
            end = directories.size();
        }
        std::string candidate = directories.substr(begin, end - begin) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        begin = end + 1;
    }
    return "";
}

void Print(const char* name, const Figures& f) {
    std::printf("%-10s %12.1f ms %12llu B %12llu B %10.4f %%\n", name, f.first_frame_ms,
                f.first_frame_bytes, f.move_bytes, f.idle_cpu_percent);
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    std::printf("%-10s %15s %14s %14s %12s\n", "program", "first frame", "frame bytes",
                "move bytes", "idle CPU");

    char home[] = "/tmp/ombrelin-menu-bench-XXXXXX";
    if (mkdtemp(home) == nullptr) {
        return 1;
    }
    // A first start in an empty program directory; Down once shows the marker, the next moves it.
    // Marked as a session marks the menu it starts, so that the menu alone is measured.
    const Program ombrelin{"ombrelin",
                           {OMBRELIN_MENU_PATH},
                           {std::string("OMBRELIN_HOME=") + home, "OMBRELIN_SESSION=1"},
                           "U)",
                           {"\x1b[B"}};
    Figures figures;
    if (Measure(ombrelin, seconds, figures)) {
        Print("ombrelin", figures);
    }

    const std::string dialog = Which("dialog");
    if (dialog.empty()) {
        std::printf("%-10s not installed (apt-get install dialog)\n", "dialog");
        return 0;
    }
    Program peer{"dialog", {dialog, "--menu", "Pick a command", "25", "80", "21"}, {}, "", {}};
    for (char letter = 'A'; letter <= 'U'; ++letter) {
        peer.argv.push_back(std::string(1, letter));
        peer.argv.push_back(std::string("Command ") + letter);
    }
    peer.last_item = "<Cancel>"; // 25 rows show 17 of the 21 items, then the buttons
    if (Measure(peer, seconds, figures)) {
        Print("dialog", figures);
    }
    return 0;
}
