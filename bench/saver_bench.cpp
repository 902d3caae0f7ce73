// saver_bench: what the graphic screen saver costs.
//   1. Drawing: the steps each of the seven savers draws in a second at delay 0, on the offscreen
//      machine (no terminal, a virtual clock), as the program's own main loop runs them; and the
//      same with the picture presented to the terminal presenter after every step (80x25, 24-bit
//      colour, the bytes thrown away), the most presenting could ever cost.
//   2. In a pseudo-terminal (read by libvterm) at each saver's default delay: the CPU of the
//      velsor process as a share of one core, its wake-ups, the bytes a second it sends to the
//      terminal, and the time from a key to its banner line on the screen; in half-block cells
//      and again in sixel (as to an xterm of 6x13-pixel cells).
//   3. Key to stop: the time from a key to the banner line, median and longest of several
//      starts of each saver at its default delay (80x25).
//   4. Through the session (the launcher, the menu and its command interpreter) with a graphic
//      saver chosen: the time from F10 to the saver's picture, and from the key that ends the
//      saver to the menu back on the screen exactly as it was.
//
//   saver_bench [seconds]   the measuring time of each case of part 2 (default 3)
// At delay 0 the program's drawing is paced by the pictures presented (a budget of steps each),
// so part 1 runs the main loop on the offscreen machine, whose virtual clock makes the waits
// free: it shows the cost of drawing, not the pace.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "about_box.h"
#include "gfx/graphics.h"
#include "host/offscreen/offscreen_host.h"
#include "host/posix/dos_config_posix.h"
#include "host/terminal/graphics_presenter.h"
#include "machine/machine.h"
#include "menu_model/saver_settings.h"
#include "process_usage.h"
#include "pty_terminal.h"
#include "saver/main_loop.h"
#include "saver/saver_state.h"
#include "saver/velsor.h"
#include "support/menu_files.h"

namespace {

using e2e::milliseconds;
using Clock = std::chrono::steady_clock;

constexpr const char* kSaverNames[saver::kSaverCount] = {
    "Kaleidoscope", "GraphicDemo1", "GraphicDemo2", "GraphicDemo3",
    "GraphicDemo4", "GraphicDemo5", "GraphicDemo6"};
constexpr const char* kSaverOptions[saver::kSaverCount] = {"/K", "/1", "/2", "/3",
                                                           "/4", "/5", "/6"};
constexpr auto kWait = milliseconds(8000);
constexpr int kSessionRounds = 10;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }
double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

// ---- 1. Drawing on the offscreen machine ----

struct DrawingFigures {
    double steps_per_second = 0;
    double bytes_per_step = 0; // when presented
};

// Runs saver `n` at delay 0 for about a second; with `present`, renders the picture after every
// step.
DrawingFigures MeasureDrawing(int n, bool present) {
    host::offscreen::OffscreenHost host;
    machine::MachineOptions options;
    options.mouse_present = false;
    options.program_name = "VELSOR.EXE";
    machine::Machine pc(host, options, host::posix::DosConfigFromEnvironment());
    machine::MachineScope machine_scope(pc);
    gfx::GraphicsScope graphics_scope;
    saver::SaverState state;
    // No steps: the start only (command line, graphics, the saver's first state).
    saver::VelsorMain({"velsor", kSaverOptions[n], "/DELAY=0"}, {.seed = 1, .step_limit = 0},
                      state);

    host::terminal::GraphicsPresenter presenter({});
    machine::GraphicsFrame frame;
    frame.pixels = pc.Graphics().Pixels();
    for (int i = 0; i < machine::kVgaColours; ++i) {
        frame.rgb[static_cast<size_t>(i)] = pc.Graphics().Rgb(i);
    }
    std::string out;
    const uint32_t chunk = present ? 1 : 64;
    uint64_t steps = 0;
    uint64_t bytes = 0;
    const Clock::time_point start = Clock::now();
    Clock::duration elapsed{};
    while ((elapsed = Clock::now() - start) < std::chrono::seconds(1)) {
        saver::MainLoop(state, chunk);
        steps += chunk;
        if (present) {
            out.clear();
            presenter.Render(frame, {80, 25}, out);
            bytes += out.size();
        }
    }
    return {static_cast<double>(steps) / Seconds(elapsed),
            static_cast<double>(bytes) / static_cast<double>(steps)};
}

void DrawingPart() {
    std::printf("1. drawing at delay 0, offscreen machine, one second each\n");
    std::printf("   %-13s %12s %9s   %12s %9s %11s\n", "saver", "steps/s", "us/step", "+present/s",
                "us/step", "bytes/step");
    for (int n = 0; n < saver::kSaverCount; ++n) {
        const DrawingFigures drawn = MeasureDrawing(n, false);
        const DrawingFigures presented = MeasureDrawing(n, true);
        std::printf("   %-13s %12.0f %9.2f   %12.0f %9.2f %11.0f\n", kSaverNames[n],
                    drawn.steps_per_second, 1e6 / drawn.steps_per_second,
                    presented.steps_per_second, 1e6 / presented.steps_per_second,
                    presented.bytes_per_step);
    }
}

// ---- 2. velsor in a pseudo-terminal ----

// Cells drawn as a half block in two different colours: a picture, not text.
int PictureCells(const e2e::PtyTerminal& terminal) {
    int count = 0;
    for (int row = 0; row < terminal.Rows(); ++row) {
        for (int column = 0; column < terminal.Columns(); ++column) {
            const e2e::ScreenCell cell = terminal.Cell(row, column);
            if ((cell.character == U'\u2580' || cell.character == U'\u2584') &&
                cell.fg_rgb != cell.bg_rgb) {
                ++count;
            }
        }
    }
    return count;
}

bool BannerShown(const e2e::PtyTerminal& terminal) {
    return terminal.RowText(0).rfind("Velsor", 0) == 0;
}

// With `sixel`, the picture goes out in sixel, as to an xterm with its 6x13 cells.
void TerminalCase(int n, int columns, int rows, double seconds, bool sixel) {
    e2e::PtyTerminal terminal(columns, rows);
    std::vector<std::string> environment = {"OMBRELIN_COLORS=truecolor"};
    if (sixel) {
        terminal.SetCellPixels(6, 13);
        environment.emplace_back("OMBRELIN_GRAPHICS=sixel");
    }
    terminal.Start({OMBRELIN_VELSOR_PATH, kSaverOptions[n]}, environment);
    const auto shown = [&] {
        return sixel ? terminal.BytesRead() > 20'000 : PictureCells(terminal) >= 50;
    };
    if (!terminal.WaitUntil(shown, kWait)) {
        std::printf("   %-13s no picture\n", kSaverNames[n]);
        return;
    }
    terminal.Pump(milliseconds(500)); // the start is over
    const bench::Usage before = bench::MeasureProcess(terminal.Pid());
    const uint64_t bytes_before = terminal.BytesRead();
    const Clock::time_point start = Clock::now();
    terminal.Pump(milliseconds(static_cast<long>(seconds * 1000)));
    const double elapsed = Seconds(Clock::now() - start);
    const bench::Usage after = bench::MeasureProcess(terminal.Pid());
    const uint64_t bytes = terminal.BytesRead() - bytes_before;

    const Clock::time_point key = Clock::now();
    terminal.Send("x");
    const bool ended = terminal.WaitUntil([&] { return BannerShown(terminal); }, kWait);
    const double key_ms = Milliseconds(Clock::now() - key);
    terminal.WaitExit(kWait);
    std::printf("   %-13s %3dx%-3d %-5s %5d ms %9.2f %% %9.1f %12.0f %11.1f\n", kSaverNames[n],
                columns, rows, sixel ? "sixel" : "cells",
                saver::DefaultDelay[static_cast<size_t>(n)],
                100.0 * (after.cpu_seconds - before.cpu_seconds) / elapsed,
                static_cast<double>(after.switches - before.switches) / elapsed,
                static_cast<double>(bytes) / elapsed, ended ? key_ms : -1.0);
}

void TerminalPart(double seconds) {
    std::printf("\n2. velsor in a pseudo-terminal at the default delay, %.1f s each\n", seconds);
    std::printf("   %-13s %7s %-5s %8s %11s %9s %12s %11s\n", "saver", "size", "shown", "delay",
                "CPU/core", "wakes/s", "bytes/s", "key->banner");
    for (const bool sixel : {false, true}) {
        for (const auto& [columns, rows] : {std::pair{80, 25}, std::pair{200, 60}}) {
            for (int n = 0; n < saver::kSaverCount; ++n) {
                TerminalCase(n, columns, rows, seconds, sixel);
            }
        }
    }
}

// ---- 3. Key to stop ----

constexpr int kKeyRounds = 9;

void KeyToStopCase(int n) {
    std::vector<double> times;
    for (int round = 0; round < kKeyRounds; ++round) {
        e2e::PtyTerminal terminal(80, 25);
        terminal.Start({OMBRELIN_VELSOR_PATH, kSaverOptions[n]}, {"OMBRELIN_COLORS=truecolor"});
        if (!terminal.WaitUntil([&] { return PictureCells(terminal) >= 50; }, kWait)) {
            std::printf("   %-13s no picture\n", kSaverNames[n]);
            return;
        }
        // A different moment of the saver's wait each round.
        terminal.Pump(milliseconds(200 + 7 * round));
        const Clock::time_point key = Clock::now();
        terminal.Send("x");
        if (!terminal.WaitUntil([&] { return BannerShown(terminal); }, kWait)) {
            std::printf("   %-13s no banner\n", kSaverNames[n]);
            return;
        }
        times.push_back(Milliseconds(Clock::now() - key));
        terminal.WaitExit(kWait);
    }
    std::printf("   %-13s %5d ms %12.2f %10.2f\n", kSaverNames[n],
                saver::DefaultDelay[static_cast<size_t>(n)], Median(times),
                *std::max_element(times.begin(), times.end()));
}

void KeyToStopPart() {
    std::printf(
        "\n3. key to the banner at the default delay, 80x25, median [max] of %d starts, ms\n",
        kKeyRounds);
    std::printf("   %-13s %8s %12s %10s\n", "saver", "delay", "key->banner", "max");
    for (int n = 0; n < saver::kSaverCount; ++n) {
        KeyToStopCase(n);
    }
}

// ---- 4. The saver from the menu, through the session ----

// Every cell of the terminal: its character and colours.
std::string Cells(const e2e::PtyTerminal& terminal) {
    std::string cells;
    for (int row = 0; row < terminal.Rows(); ++row) {
        for (int column = 0; column < terminal.Columns(); ++column) {
            const e2e::ScreenCell cell = terminal.Cell(row, column);
            cells += std::to_string(static_cast<uint32_t>(cell.character)) + "/" +
                     std::to_string(cell.fg_rgb) + "/" + std::to_string(cell.bg_rgb) + " ";
        }
        cells += "\n";
    }
    return cells;
}

void SessionCase(const std::string& home, uint8_t saver_type, const char* name) {
    std::ofstream(home + "/GENERAL.DAT", std::ios::binary)
        << test_support::MakeGeneralFile([&](shell::MenuState& s) {
               s.general.saverType = saver_type;
               s.general.saverDelay = 0; // F10 only
           });
    e2e::PtyTerminal terminal(80, 25);
    terminal.Start({OMBRELIN_LAUNCHER_PATH},
                   {"OMBRELIN_HOME=" + home, "OMBRELIN_COLORS=truecolor"});
    const auto menu_shown = [&] {
        const std::string text = terminal.ScreenText();
        return text.find("Bench") != std::string::npos && text.find("U)") != std::string::npos;
    };
    if (!e2e::PassAboutBox(terminal) || !terminal.WaitUntil(menu_shown, kWait)) {
        std::printf("   %-13s no menu:\n%s\n", name, terminal.ScreenText().c_str());
        return;
    }
    terminal.Pump(milliseconds(300));
    const std::string menu = Cells(terminal);
    std::vector<double> to_picture;
    std::vector<double> to_menu;
    for (int round = 0; round < kSessionRounds; ++round) {
        const Clock::time_point f10 = Clock::now();
        terminal.Send("\x1b[21~");
        // The menu clears the screen before it runs the saver; then the first drawing shows.
        const bool drawn =
            terminal.WaitUntil([&] { return terminal.RowText(0).find("═") == std::string::npos; },
                               kWait) &&
            terminal.WaitUntil([&] { return PictureCells(terminal) > 0; }, kWait);
        if (!drawn) {
            std::printf("   %-13s no picture after F10:\n%s\n", name,
                        terminal.ScreenText().c_str());
            return;
        }
        to_picture.push_back(Milliseconds(Clock::now() - f10));
        terminal.Pump(milliseconds(300));
        const Clock::time_point key = Clock::now();
        terminal.Send("x");
        if (!terminal.WaitUntil([&] { return Cells(terminal) == menu; }, kWait)) {
            std::printf("   %-13s the menu did not come back as it was:\n%s\n", name,
                        terminal.ScreenText().c_str());
            return;
        }
        to_menu.push_back(Milliseconds(Clock::now() - key));
        terminal.Pump(milliseconds(100));
    }
    terminal.Send("\x1bx"); // Alt+X: leave at once
    terminal.WaitExit(kWait);
    std::printf("   %-13s %12.1f %10.1f %12.1f %10.1f\n", name, Median(to_picture),
                *std::max_element(to_picture.begin(), to_picture.end()), Median(to_menu),
                *std::max_element(to_menu.begin(), to_menu.end()));
}

void SessionPart() {
    char pattern[] = "/tmp/ombrelin-saver-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::printf("no temporary directory\n");
        return;
    }
    const std::string home = pattern;
    std::ofstream(home + "/MENU0000.DAT", std::ios::binary)
        << test_support::MakeMenuFile([](shell::MenuState& s) {
               s.menu.title.Set("Bench");
               test_support::SetCommand(s, 0, "List", "", "ls");
           });
    std::printf("\n4. F10 in the menu, through the session, median [max] of %d rounds, ms\n",
                kSessionRounds);
    std::printf("   %-13s %12s %10s %12s %10s\n", "saver", "F10->drawn", "max", "key->menu", "max");
    SessionCase(home, shell::kSaverGraphicDemo1 + 2, "GraphicDemo3");
    SessionCase(home, shell::kSaverKaleidoscope, "Kaleidoscope");
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    DrawingPart();
    TerminalPart(seconds);
    KeyToStopPart();
    SessionPart();
    return 0;
}
