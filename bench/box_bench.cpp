// box_bench: a question box in a terminal (80x25, read by libvterm), over a full screen of
// coloured letters. It reports what each step costs on the wire and in time: the first frame
// (the screen and the box), moving the focus to the next button, and answering, which puts the
// covered cells back; the time of a step runs from the key to the last byte it caused.
#include <chrono>
#include <cstdio>
#include <string>

#include "pty_terminal.h"

namespace {

using e2e::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr auto kQuiet = milliseconds(300);
constexpr int kRounds = 20;

void PumpUntilQuiet(e2e::PtyTerminal& terminal) {
    for (;;) {
        terminal.Pump(milliseconds(50));
        if (Clock::now() - terminal.LastOutput() >= kQuiet) {
            return;
        }
    }
}

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Step {
    double ms = 0;
    unsigned long long bytes = 0;
};

// Sends `key` and measures until the output is quiet again.
Step Measure(e2e::PtyTerminal& terminal, const std::string& key) {
    const uint64_t before = terminal.BytesRead();
    const Clock::time_point sent = Clock::now();
    terminal.Send(key);
    PumpUntilQuiet(terminal);
    return {Ms(sent, terminal.LastOutput()), terminal.BytesRead() - before};
}

} // namespace

int main() {
    Step first{};
    Step focus{};
    Step answer{};
    for (int round = 0; round < kRounds; ++round) {
        e2e::PtyTerminal terminal(80, 25);
        const Clock::time_point start = Clock::now();
        terminal.Start({OMBRELIN_QUESTION_BOX_PATH});
        if (!terminal.WaitUntil(
                [&] {
                    return terminal.ScreenText().find("Save the changes?") != std::string::npos;
                },
                milliseconds(10000))) {
            std::fprintf(stderr, "no question box on the screen:\n%s\n",
                         terminal.ScreenText().c_str());
            return 1;
        }
        PumpUntilQuiet(terminal);
        first.ms += Ms(start, terminal.LastOutput());
        first.bytes += terminal.BytesRead();
        const Step tab = Measure(terminal, "\t");
        const Step n = Measure(terminal, "n");
        focus.ms += tab.ms;
        focus.bytes += tab.bytes;
        answer.ms += n.ms;
        answer.bytes += n.bytes;
        terminal.Send("x");
        terminal.WaitExit(milliseconds(5000));
    }
    std::printf("%-34s %10s %10s\n", "step (mean of 20 runs)", "time", "bytes");
    const auto print = [](const char* name, const Step& s) {
        std::printf("%-34s %7.2f ms %8llu B\n", name, s.ms / kRounds, s.bytes / kRounds);
    };
    print("first frame: screen and box", first);
    print("Tab: focus to the next button", focus);
    print("n: box closed, cells put back", answer);
    return 0;
}
