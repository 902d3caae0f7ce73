// window_bench: the window's figures, at scale 1 and 3, on an Xvfb display of its own (the
// pixels drawn by Mesa's llvmpipe through SDL's renderer, as on a machine without a GPU).
// Everything is watched from outside the window, through its pixels on the X server, except
// the cost of a change, which is measured in this process with the window's own parts.
//   start    spawning `ombrelin-window -- sh` (a screen painted blue, then a wait) until the
//            blue is on the X screen, 10 times
//   key      a key pressed through XTEST until the child's echo of it is on the X screen, 50 times
//   idle     CPU time and wake-ups (context switches of all the window's threads) over a period
//            (60 s unless given as the argument): at the menu's main screen, and at a prompt
//            with a blinking cursor
//   change   the child's bytes to presented: Emulator::Feed + TakeDamage + ScreenPainter::Paint
//            + the texture upload + present, for all 80x25 cells changing and for one cell, then
//            the same until the new pixels are read back from the X server
// Each table gives the median and the spread (10th to 90th percentile, and the largest).
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/window/blink_clock.h"
#include "host/window/emulator.h"
#include "host/window/glyph_set.h"
#include "host/window/screen_painter.h"
#include "host/window/sdl_screen.h"
#include "process_usage.h"
#include "x_display.h"
#include "x_probe.h"

namespace {

using host::window::CellBox;
using host::window::CellRect;
using host::window::PixelLayout;
using host::window::ScreenPainter;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr int kRows = 25;
constexpr int kCols = 80;
constexpr uint32_t kVgaBlue = 0x0000AA;
constexpr uint32_t kVgaRed = 0xAA0000;
constexpr auto kWait = milliseconds(10000);

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Spread {
    double median = 0;
    double p10 = 0;
    double p90 = 0;
    double max = 0;
    size_t count = 0;
};

Spread SpreadOf(std::vector<double> values) {
    Spread s;
    s.count = values.size();
    if (values.empty()) {
        return s;
    }
    std::sort(values.begin(), values.end());
    const auto at = [&](double q) {
        return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
    };
    s.median = at(0.5);
    s.p10 = at(0.1);
    s.p90 = at(0.9);
    s.max = values.back();
    return s;
}

void PrintRow(const std::string& name, const Spread& s, const char* unit) {
    std::printf("  %-44s %9.3f %s  (p10 %.3f, p90 %.3f, max %.3f; n=%zu)\n", name.c_str(), s.median,
                unit, s.p10, s.p90, s.max, s.count);
}

// The window, started on `display` with `command` inside (the menu when empty).
class WindowProcess {
public:
    WindowProcess(const std::string& display, int scale, const std::vector<std::string>& command,
                  const std::string& home) {
        std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy"};
        if (!home.empty()) {
            env.push_back("OMBRELIN_HOME=" + home);
        }
        pid_ = window_e2e::StartWindow(display, OMBRELIN_WINDOW_PATH, scale, command, env);
    }
    // Closing the window hangs the child up; it is killed if it lingers.
    ~WindowProcess() {
        if (pid_ <= 0) {
            return;
        }
        kill(pid_, SIGTERM);
        const auto end = Clock::now() + milliseconds(5000);
        while (Clock::now() < end) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                return;
            }
            std::this_thread::sleep_for(milliseconds(10));
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    WindowProcess(const WindowProcess&) = delete;
    WindowProcess& operator=(const WindowProcess&) = delete;
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
};

bool WaitUntil(const auto& done, std::chrono::microseconds every = std::chrono::microseconds(100)) {
    const auto end = Clock::now() + kWait;
    while (Clock::now() < end) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(every);
    }
    return false;
}

// The painter's geometry for a scale, for where cells land in the window.
struct Geometry {
    const host::window::GlyphSet& glyphs;
    CellRect Cell(int scale, int row, int col) const {
        return ScreenPainter(glyphs, PixelLayout{.scale = scale}, kRows, kCols).CellArea(row, col);
    }
};

void StartToFirstFrame(const std::string& display, const bench::XProbe& x, const Geometry& g,
                       int scale) {
    std::vector<double> mapped;
    std::vector<double> painted;
    const CellRect last = g.Cell(scale, kRows - 1, kCols - 1);
    for (int run = 0; run < 10; ++run) {
        const auto start = Clock::now();
        WindowProcess window(display, scale,
                             {"/bin/sh", "-c", "printf '\\033[44m\\033[2J'; exec sleep 30"}, "");
        std::optional<unsigned long> id = x.WaitWindowOf(window.Pid(), kWait);
        if (!id) {
            std::fprintf(stderr, "no window at scale %d\n", scale);
            return;
        }
        mapped.push_back(Ms(Clock::now() - start));
        // The last cell blue: the whole painted screen has been presented. The window is looked
        // for again while its pixels cannot be read (SDL may map another in its place).
        if (!WaitUntil([&] {
                const std::optional<uint32_t> pixel = x.Pixel(*id, last.x, last.y);
                if (!pixel) {
                    id = x.FindWindowOf(window.Pid()).value_or(*id);
                }
                return pixel == kVgaBlue;
            })) {
            std::fprintf(stderr, "no blue screen at scale %d (%06x)\n", scale,
                         x.Pixel(*id, last.x, last.y).value_or(0xFFFFFFFFu));
            return;
        }
        painted.push_back(Ms(Clock::now() - start));
    }
    PrintRow("scale " + std::to_string(scale) + ": spawn to window mapped", SpreadOf(mapped), "ms");
    PrintRow("scale " + std::to_string(scale) + ": spawn to painted screen shown",
             SpreadOf(painted), "ms");
}

void KeyToPixels(const std::string& display, const bench::XProbe& x, const Geometry& g, int scale) {
    // The child echoes each key; the cursor is hidden so that only the echo changes pixels.
    WindowProcess window(
        display, scale,
        {"/bin/sh", "-c", "stty raw -echo; printf '\\033[?25l\\033[2J\\033[H'; exec cat"}, "");
    std::optional<unsigned long> id = x.WaitWindowOf(window.Pid(), kWait);
    std::this_thread::sleep_for(milliseconds(500));
    // Looked for again once settled: SDL may have replaced the first window it mapped.
    id = x.FindWindowOf(window.Pid());
    if (!id) {
        std::fprintf(stderr, "no window at scale %d\n", scale);
        return;
    }
    x.Focus(*id);
    std::vector<double> times;
    for (int i = 0; i < 50; ++i) {
        const CellRect cell = g.Cell(scale, 0, i);
        const char c = static_cast<char>('a' + i % 26);
        const auto start = Clock::now();
        x.Key(c, true);
        const bool shown = WaitUntil(
            [&] {
                return x.AnyPixelNot(*id, {cell.x, cell.y, cell.w, cell.h}, 0x000000);
            },
            std::chrono::microseconds(50));
        const auto end = Clock::now();
        x.Key(c, false);
        if (!shown) {
            std::fprintf(stderr, "key %d never shown at scale %d\n", i, scale);
            return;
        }
        times.push_back(Ms(end - start));
        std::this_thread::sleep_for(milliseconds(30));
    }
    PrintRow("scale " + std::to_string(scale) + ": key pressed to echo shown", SpreadOf(times),
             "ms");
}

std::string TempHome() {
    char home[] = "/tmp/ombrelin-window-bench-XXXXXX";
    return mkdtemp(home) != nullptr ? std::string(home) : std::string();
}

void Idle(const std::string& display, const bench::XProbe& x, const Geometry& g, double seconds) {
    struct Case {
        const char* name;
        std::vector<std::string> command;
    };
    const std::string home = TempHome();
    const Case cases[] = {
        {"menu: main menu", {}},
        {"prompt, blinking cursor",
         {"/bin/sh", "-c", "printf '\\033[?12h\\033[?25h\\033[2J\\033[HC:\\\\>'; exec sleep 1000"}},
    };
    for (const Case& c : cases) {
        WindowProcess window(display, 1, c.command, home);
        std::optional<unsigned long> id = x.WaitWindowOf(window.Pid(), kWait);
        if (!id) {
            std::fprintf(stderr, "%s: no window\n", c.name);
            continue;
        }
        std::this_thread::sleep_for(milliseconds(3000));
        id = x.FindWindowOf(window.Pid());
        if (!id) {
            std::fprintf(stderr, "%s: no window\n", c.name);
            continue;
        }
        if (c.command.empty()) {
            // A first start shows the About box; a click on it closes it, as in the tests.
            const CellRect about = g.Cell(1, 13, 40);
            x.Click(*id, about.x + about.w / 2, about.y + about.h / 2);
            std::this_thread::sleep_for(milliseconds(2000));
        }
        const bench::Usage before = bench::MeasureThreads(window.Pid());
        const auto start = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        const bench::Usage after = bench::MeasureThreads(window.Pid());
        if (waitpid(window.Pid(), nullptr, WNOHANG) != 0) {
            std::fprintf(stderr, "%s: the window ended while measured\n", c.name);
            continue;
        }
        const double cpu = after.cpu_seconds - before.cpu_seconds;
        std::printf("  %-26s %5.1f s  CPU %.4f s = %.4f%% of a core  wake-ups %.2f/s\n", c.name,
                    elapsed, cpu, 100.0 * cpu / elapsed,
                    static_cast<double>(after.switches - before.switches) / elapsed);
    }
    if (!home.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }
}

// All 80x25 cells different from the last frame: the characters and the colours move on.
std::string FullScreenFrame(int frame) {
    std::string bytes = "\033[H";
    for (int row = 0; row < kRows; ++row) {
        bytes += "\033[" + std::to_string(30 + (row + frame) % 8) + ";" +
                 std::to_string(40 + (row + frame + 1) % 8) + "m";
        for (int col = 0; col < kCols; ++col) {
            bytes += static_cast<char>('A' + (row * kCols + col + frame) % 26);
        }
    }
    // The last cell's background alternates red and blue, to see the frame on the X screen.
    bytes += "\033[25;80H\033[" + std::string(frame % 2 == 0 ? "41" : "44") + "m" +
             static_cast<char>('a' + frame % 26);
    return bytes;
}

std::string OneCellFrame(int frame) {
    return "\033[13;40H\033[" + std::string(frame % 2 == 0 ? "41" : "44") + "m" +
           static_cast<char>('a' + frame % 26);
}

void ChangeCost(const host::window::GlyphSet& glyphs, const bench::XProbe& x, int scale) {
    const PixelLayout layout{.scale = scale};
    host::window::Emulator emulator(kRows, kCols);
    ScreenPainter painter(glyphs, layout, kRows, kCols);
    emulator.SetPixelSize(painter.Width(), painter.Height());
    std::string error;
    std::unique_ptr<host::window::SdlScreen> screen =
        host::window::SdlScreen::Open({painter.Width(), painter.Height()}, false, error);
    if (!screen) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return;
    }
    SDL_Renderer* renderer = SDL_GetRenderer(SDL_GetWindowFromID(screen->WindowId()));
    SDL_RendererInfo info{};
    if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 && scale == 1) {
        std::printf("  (SDL video driver %s, renderer %s)\n", SDL_GetCurrentVideoDriver(),
                    info.name);
    }
    const std::optional<unsigned long> id = x.WaitWindowOf(getpid(), kWait);
    host::window::Canvas canvas;
    painter.PaintAll(canvas, emulator, {});
    screen->Upload(canvas, {0, 0, painter.Width(), painter.Height()});
    screen->Present();

    struct Case {
        const char* name;
        std::string (*frame)(int);
        int row;
        int col;
    };
    const Case cases[] = {{"80x25 cells", FullScreenFrame, kRows - 1, kCols - 1},
                          {"one cell", OneCellFrame, 12, 39}};
    for (const Case& c : cases) {
        std::vector<double> feed;
        std::vector<double> paint;
        std::vector<double> upload;
        std::vector<double> total;
        std::vector<double> shown;
        const CellRect probe = painter.CellArea(c.row, c.col);
        for (int frame = 0; frame < 200; ++frame) {
            const std::string bytes = c.frame(frame);
            SDL_PumpEvents();
            const auto t0 = Clock::now();
            emulator.Feed(bytes);
            const std::optional<CellBox> box = emulator.TakeDamage();
            const auto t1 = Clock::now();
            if (!box) {
                continue;
            }
            painter.Paint(canvas, emulator, {}, *box);
            const auto t2 = Clock::now();
            const CellRect first = painter.CellArea(box->row0, box->col0);
            const CellRect last = painter.CellArea(box->row1 - 1, box->col1 - 1);
            screen->Upload(
                canvas, {first.x, first.y, last.x + last.w - first.x, last.y + last.h - first.y});
            screen->Present();
            const auto t3 = Clock::now();
            feed.push_back(Ms(t1 - t0));
            paint.push_back(Ms(t2 - t1));
            upload.push_back(Ms(t3 - t2));
            total.push_back(Ms(t3 - t0));
            if (id) {
                const uint32_t want = frame % 2 == 0 ? kVgaRed : kVgaBlue;
                if (WaitUntil([&] { return x.Pixel(*id, probe.x, probe.y) == want; },
                              std::chrono::microseconds(20))) {
                    shown.push_back(Ms(Clock::now() - t0));
                }
            }
        }
        const std::string at = "scale " + std::to_string(scale) + ", " + c.name + ": ";
        PrintRow(at + "Feed + TakeDamage", SpreadOf(feed), "ms");
        PrintRow(at + "Paint", SpreadOf(paint), "ms");
        PrintRow(at + "Upload + Present", SpreadOf(upload), "ms");
        PrintRow(at + "bytes to presented", SpreadOf(total), "ms");
        PrintRow(at + "bytes to read back from X", SpreadOf(shown), "ms");
    }
}

} // namespace

int main(int argc, char** argv) {
    const double idle_seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    // A screen large enough for the window at scale 3 (1920x1440).
    window_e2e::XDisplay display;
    std::string error;
    if (!display.Start(error, "2048x1536x24")) {
        std::fprintf(stderr, "window_bench: %s\n", error.c_str());
        return 1;
    }
    bench::XProbe x;
    if (!x.Open(display.Name())) {
        std::fprintf(stderr, "window_bench: cannot reach %s with XTEST\n", display.Name().c_str());
        return 1;
    }
    const std::optional<host::window::GlyphSet> glyphs =
        host::window::GlyphSet::Load(host::window::FontFiles{}, error);
    if (!glyphs) {
        std::fprintf(stderr, "window_bench: %s\n", error.c_str());
        return 1;
    }
    const Geometry geometry{*glyphs};
    std::printf("ombrelin-window on Xvfb %s\n", display.Name().c_str());
    std::printf("start to first frame:\n");
    for (const int scale : {1, 3}) {
        StartToFirstFrame(display.Name(), x, geometry, scale);
    }
    std::printf("key to pixels:\n");
    for (const int scale : {1, 3}) {
        KeyToPixels(display.Name(), x, geometry, scale);
    }
    std::printf("the cost of a change (in this process, the window's own parts):\n");
    setenv("DISPLAY", display.Name().c_str(), 1);
    for (const int scale : {1, 3}) {
        ChangeCost(*glyphs, x, scale);
    }
    SDL_Quit();
    if (idle_seconds > 0) {
        std::printf("idle, scale 1, over %.0f s (all the window's threads):\n", idle_seconds);
        Idle(display.Name(), x, geometry, idle_seconds);
    }
    return 0;
}
