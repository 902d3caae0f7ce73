// What a frame costs the terminal renderer, in time and in bytes sent: a whole screen of random
// cells (the worst case), a whole menu-like screen (the repaint after start, resize or a child),
// and one changed cell (typing), at each colour depth and on the Linux console.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <string_view>

#include "host/terminal/renderer.h"

namespace {

using host::terminal::ColourDepth;
using host::terminal::Renderer;
using host::terminal::RenderOptions;
using machine::Frame;

RenderOptions OptionsFor(int64_t kind) {
    switch (kind) {
    case 0:
        return {ColourDepth::TrueColour, false, true};
    case 1:
        return {ColourDepth::Palette256, false, true};
    case 2:
        return {ColourDepth::Ansi16, false, true};
    case 3:
        return {ColourDepth::Ansi16, true, false};
    default:
        return {ColourDepth::TrueColour, false, true, true, true}; // a terminal that takes REP
    }
}

// Packs the attribute into the high byte and the character into the low one: row 24, column 50,
// 0x70 and 'x' store 0x7078 at index 1970. Nothing is range-checked, so callers keep to 25 rows of
// 80 columns.
void SetCell(Frame& frame, int row, int column, uint8_t attr, uint8_t ch) {
    frame.cells[static_cast<size_t>(row * 80 + column)] = static_cast<uint16_t>(attr << 8 | ch);
}

// Does not wrap or clip: text running past column 79 would go on in the next row's cells.
void Text(Frame& frame, int row, int column, uint8_t attr, std::string_view text) {
    for (const char c : text) {
        SetCell(frame, row, column++, attr, static_cast<uint8_t>(c));
    }
}

// The fixed seed gives the same cells in every run, so timings and byte counts can be compared
// between runs.
Frame RandomFrame() {
    std::mt19937 random(42);
    Frame frame;
    for (uint16_t& cell : frame.cells) {
        cell = static_cast<uint16_t>(random() & 0xFFFF);
    }
    return frame;
}

// A menu screen: a banner, a framed panel of three columns of commands with hotkey letters, a
// selection bar, a shadow and a message line.
Frame MenuFrame() {
    Frame frame;
    frame.cells.fill(0x7FB0);
    for (int column = 0; column < 80; ++column) {
        SetCell(frame, 0, column, 0x71, ' ');
        SetCell(frame, 24, column, 0x70, ' ');
    }
    Text(frame, 0, 30, 0x71, "Ombrelin Main Menu");
    Text(frame, 24, 2, 0x70, "F1 Help  F2 Options  F3 Configure  Alt+X Quit");
    for (int row = 3; row <= 14; ++row) {
        for (int column = 4; column <= 75; ++column) {
            const bool top = row == 3;
            const bool bottom = row == 14;
            const bool side = column == 4 || column == 75;
            uint8_t ch = ' ';
            if (top || bottom) {
                // The corners need both tests: row 3 gives 0xDA at column 4 and 0xBF at column 75,
                // row 14 gives 0xC0 and 0xD9, and the columns between get 0xC4.
                ch = column == 4 ? (top ? 0xDA : 0xC0) : column == 75 ? (top ? 0xBF : 0xD9) : 0xC4;
            } else if (side) {
                ch = 0xB3;
            }
            SetCell(frame, row, column, 0x1F, ch);
        }
        SetCell(frame, row, 76, 0x08, 0xB0);
        SetCell(frame, row, 77, 0x08, 0xB0);
    }
    for (int column = 6; column <= 77; ++column) {
        SetCell(frame, 15, column, 0x08, 0xB0);
    }
    for (int i = 0; i < 21; ++i) {
        // Fills column by column, seven commands each: i = 8 puts 'I' at row 6, column 30, and i =
        // 20 puts 'U' at row 11, column 53.
        const int row = 5 + i % 7;
        const int column = 7 + i / 7 * 23;
        SetCell(frame, row, column, 0x1E, static_cast<uint8_t>('A' + i));
        Text(frame, row, column + 2, 0x1F, "Command name here");
    }
    // Recolours the row of command 'B', keeping each character's low byte. It must follow the loop
    // above, which would otherwise overwrite the bar's attributes.
    for (int column = 6; column < 28; ++column) {
        frame.cells[static_cast<size_t>(6 * 80 + column)] = static_cast<uint16_t>(
            0x4F00 | (frame.cells[static_cast<size_t>(6 * 80 + column)] & 0xFF));
    }
    frame.cursor_style = machine::CursorStyle::Hidden;
    return frame;
}

// The caller builds the frame before the timed loop, so only rendering is measured. Invalidate
// comes before each Render because the same frame is drawn every time and would otherwise hold no
// change. As out is cleared each round, the counter reports the last frame's bytes alone.
void RenderWhole(benchmark::State& state, const Frame& frame) {
    Renderer renderer(OptionsFor(state.range(0)));
    std::string out;
    for (auto _ : state) {
        out.clear();
        renderer.Invalidate();
        renderer.Render(frame, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = static_cast<double>(out.size());
}

void BM_WholeRandomFrame(benchmark::State& state) { RenderWhole(state, RandomFrame()); }

void BM_WholeMenuFrame(benchmark::State& state) { RenderWhole(state, MenuFrame()); }

// The two frames differ only in the cell at row 24, column 50, blank or 'x', and in the cursor
// column. Rendering the first one before the loop keeps the full paint out of the figures; flip
// then starts with the other, so each iteration has exactly one cell to change.
void BM_OneCellChange(benchmark::State& state) {
    Renderer renderer(OptionsFor(state.range(0)));
    Frame before = MenuFrame();
    before.cursor_style = machine::CursorStyle::Underline;
    before.cursor_row = 24;
    before.cursor_column = 50;
    Frame after = before;
    SetCell(after, 24, 50, 0x70, 'x');
    after.cursor_column = 51;
    std::string out;
    renderer.Render(before, out);
    size_t bytes = 0;
    bool flip = false;
    for (auto _ : state) {
        out.clear();
        renderer.Render(flip ? before : after, out);
        benchmark::DoNotOptimize(out.data());
        bytes += out.size();
        flip = !flip;
    }
    // Divides the sum by the iterations, averaging typing and erasing: 20 and 30 bytes would
    // report 25.
    state.counters["bytes"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

// 0 true colour, 1 256 colours, 2 16 colours, 3 the Linux console, 4 true colour with REP.
BENCHMARK(BM_WholeRandomFrame)->DenseRange(0, 4);
BENCHMARK(BM_WholeMenuFrame)->DenseRange(0, 4);
BENCHMARK(BM_OneCellChange)->DenseRange(0, 4);

} // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
