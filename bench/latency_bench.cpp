// latency_bench: how long a key takes to show. It runs the screen painter in its echo mode in a
// pseudo-terminal and types keys at a human pace; for each, the time from writing the byte to
// the master until the changed cell has arrived back on the master. Reports the median, the
// 99th percentile and the worst of about 200 keys.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "pty_terminal.h"

int main(int argc, char** argv) {
    using e2e::milliseconds;
    using Clock = std::chrono::steady_clock;
    const int keys = argc > 1 ? std::atoi(argv[1]) : 200;
    e2e::PtyTerminal terminal(80, 25);
    terminal.Start({e2e::PainterPath(), "--writes=0", "--end=echo"});
    terminal.WaitUntil([&] { return terminal.ScreenText().find("ABCDEFG") != std::string::npos; },
                       milliseconds(5000));
    terminal.Pump(milliseconds(300));
    std::vector<double> latencies_ms;
    int lost = 0;
    // Letters other than q (which ends the painter), never the same key twice in a row.
    const std::string letters = "abcdefghijklmnoprstuvwxyz";
    for (int i = 0; i < keys; ++i) {
        const char key = letters[static_cast<size_t>(i) % letters.size()];
        const Clock::time_point sent = Clock::now();
        terminal.Send(std::string(1, key));
        const bool shown = terminal.WaitUntil(
            [&] { return terminal.Cell(0, 0).character == static_cast<char32_t>(key); },
            milliseconds(1000));
        if (!shown) {
            ++lost;
            continue;
        }
        latencies_ms.push_back(
            std::chrono::duration<double, std::milli>(terminal.LastOutput() - sent).count());
        terminal.Pump(milliseconds(30)); // the next key comes a little later, as typed
    }
    terminal.Send("q");
    terminal.WaitExit(milliseconds(2000));
    if (latencies_ms.empty()) {
        std::printf("no key was shown\n");
        return 1;
    }
    std::sort(latencies_ms.begin(), latencies_ms.end());
    const auto at = [&](double fraction) {
        const auto index =
            static_cast<size_t>(fraction * static_cast<double>(latencies_ms.size() - 1));
        return latencies_ms[index];
    };
    std::printf("%zu keys: median %.3f ms  p99 %.3f ms  worst %.3f ms  lost %d\n",
                latencies_ms.size(), at(0.5), at(0.99), latencies_ms.back(), lost);
    return 0;
}
