// What presenting the graphics mode's picture costs the terminal presenter, in time and in bytes
// sent, at 80x25 and 200x60 cells and at each colour depth:
//   Repaint   a busy picture (300 random lines) painted whole, every cell sent, as after a
//             start, a resize or a child program;
//   FewLines  the same picture with three more lines drawn since the last present (a saver's
//             step), only the changed cells sent.
// The same two in sixel (xterm's 6x13 cells): the changed cell rows sent as sixel images.
// The time covers sampling the framebuffer into cells and building the bytes; the drawing of
// the lines is not counted. "bytes" is the output of one present.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "gfx/graphics.h"
#include "host/headless/harness.h"
#include "host/terminal/graphics_presenter.h"
#include "machine/graphics_adapter.h"
#include "machine/machine.h"

namespace {

using host::terminal::ColourDepth;
using host::terminal::GraphicsPresenter;
using host::terminal::RenderOptions;
using host::terminal::TerminalSize;

constexpr int kBusyLines = 300;
constexpr int kLinesPerStep = 3;
// Steps drawn on the busy picture before it is put back, so that the picture stays about as
// busy as it started (the research behind the presenter grew 300 lines to 900 the same way).
constexpr int kStepsPerPicture = 200;

// A headless machine in graphics mode with a seeded busy picture, bound to the bench's thread.
class Picture {
public:
    Picture() : scope_(harness_.Pc()) {
        gfx::registerbgidriver(gfx::kEgaVgaDriver);
        int driver = gfx::kDetect;
        int mode = 0;
        gfx::initgraph(&driver, &mode, "");
        DrawLines(kBusyLines);
        const uint8_t* pixels = harness_.Pc().Graphics().Pixels();
        busy_.assign(pixels, pixels + machine::kVgaPixels);
    }

    // Random lines in random colours 1 to 15, as the line-drawing savers make them.
    void DrawLines(int count) {
        for (int i = 0; i < count; ++i) {
            gfx::setcolor(colour_(random_));
            gfx::line(x_(random_), y_(random_), x_(random_), y_(random_));
        }
    }

    // Back to the busy picture as it was first drawn.
    void PutBackBusy() { std::copy(busy_.begin(), busy_.end(), harness_.Pc().Graphics().Pixels()); }

    machine::GraphicsFrame Frame() {
        machine::GraphicsFrame frame;
        const machine::GraphicsAdapter& adapter = harness_.Pc().Graphics();
        frame.pixels = adapter.Pixels();
        for (int i = 0; i < machine::kVgaColours; ++i) {
            frame.rgb[static_cast<size_t>(i)] = adapter.Rgb(i);
        }
        return frame;
    }

private:
    host::headless::Harness harness_;
    machine::MachineScope scope_;
    gfx::GraphicsScope graphics_;
    std::mt19937 random_{20240601};
    std::uniform_int_distribution<int> x_{0, machine::kVgaWidth - 1};
    std::uniform_int_distribution<int> y_{0, machine::kVgaHeight - 1};
    std::uniform_int_distribution<int> colour_{1, 15};
    std::vector<uint8_t> busy_;
};

RenderOptions OptionsFor(int64_t depth) {
    RenderOptions options;
    options.depth = depth == 24  ? ColourDepth::TrueColour
                    : depth == 8 ? ColourDepth::Palette256
                                 : ColourDepth::Ansi16;
    return options;
}

TerminalSize SizeFor(int64_t kind) {
    return kind == 0 ? TerminalSize{80, 25} : TerminalSize{200, 60};
}

void Label(benchmark::State& state) {
    const TerminalSize size = SizeFor(state.range(0));
    state.SetLabel(std::to_string(size.columns) + "x" + std::to_string(size.rows) + ", " +
                   (state.range(1) == 24  ? "24-bit"
                    : state.range(1) == 8 ? "256 colours"
                                          : "16 colours"));
}

// The whole picture sent again each time, as after a resize or a repaint.
void Repaint(benchmark::State& state, GraphicsPresenter& presenter) {
    Picture picture;
    const TerminalSize size = SizeFor(state.range(0));
    const machine::GraphicsFrame frame = picture.Frame();
    std::string out;
    size_t bytes = 0;
    for (auto _ : state) {
        presenter.Invalidate();
        out.clear();
        presenter.Render(frame, size, out);
        bytes += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

// A few lines drawn between two renders, as the savers draw.
void FewLines(benchmark::State& state, GraphicsPresenter& presenter) {
    Picture picture;
    const TerminalSize size = SizeFor(state.range(0));
    const machine::GraphicsFrame frame = picture.Frame();
    std::string out;
    presenter.Render(frame, size, out);
    size_t bytes = 0;
    int steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (++steps == kStepsPerPicture) {
            steps = 0;
            picture.PutBackBusy();
            out.clear();
            presenter.Render(frame, size, out);
        }
        picture.DrawLines(kLinesPerStep);
        out.clear();
        state.ResumeTiming();
        presenter.Render(frame, size, out);
        bytes += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}

host::terminal::PixelGeometry XtermCells() { return {6, 13, 0, 0}; }

void SixelLabel(benchmark::State& state) {
    const TerminalSize size = SizeFor(state.range(0));
    state.SetLabel(std::to_string(size.columns) + "x" + std::to_string(size.rows) + ", sixel");
}

void BM_Repaint(benchmark::State& state) {
    GraphicsPresenter presenter(OptionsFor(state.range(1)));
    Repaint(state, presenter);
    Label(state);
}

void BM_FewLines(benchmark::State& state) {
    GraphicsPresenter presenter(OptionsFor(state.range(1)));
    FewLines(state, presenter);
    Label(state);
}

void BM_SixelRepaint(benchmark::State& state) {
    GraphicsPresenter presenter(OptionsFor(24), host::terminal::GraphicsMode::Sixel, XtermCells());
    Repaint(state, presenter);
    SixelLabel(state);
}

void BM_SixelFewLines(benchmark::State& state) {
    GraphicsPresenter presenter(OptionsFor(24), host::terminal::GraphicsMode::Sixel, XtermCells());
    FewLines(state, presenter);
    SixelLabel(state);
}

// {size: 0 for 80x25, 1 for 200x60} x {colour depth in bits: 24, 8, 4}.
void Cases(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"size", "depth"});
    for (const int64_t size : {0, 1}) {
        for (const int64_t depth : {24, 8, 4}) {
            bench->Args({size, depth});
        }
    }
    bench->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Repaint)->Apply(Cases);
BENCHMARK(BM_FewLines)->Apply(Cases);
BENCHMARK(BM_SixelRepaint)->ArgName("size")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SixelFewLines)->ArgName("size")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
