// What the saver's drawing operations cost: random lines (on the screen and from far outside),
// circles, arcs with their end points, bars and six-vertex filled polygons, each with seeded
// random shapes of the sizes the savers draw. Figures are operations per second.
#include <benchmark/benchmark.h>

#include <array>
#include <random>

#include "gfx/graphics.h"
#include "host/headless/harness.h"
#include "machine/machine.h"

namespace {

// A headless machine in graphics mode, bound to the benchmark's thread.
class GraphicsBench {
public:
    GraphicsBench() : scope_(harness_.Pc()) {
        gfx::registerbgidriver(gfx::kEgaVgaDriver);
        int driver = gfx::kDetect;
        int mode = 0;
        gfx::initgraph(&driver, &mode, "");
    }

    int X() { return x_(random_); }
    int Y() { return y_(random_); }
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    int Colour() { return Below(15) + 1; }

private:
    host::headless::Harness harness_;
    machine::MachineScope scope_;
    gfx::GraphicsScope graphics_;
    std::mt19937 random_{20240601};
    std::uniform_int_distribution<int> x_{0, 638};
    std::uniform_int_distribution<int> y_{0, 478};
};

void BM_Lines(benchmark::State& state) {
    GraphicsBench bench;
    for (auto _ : state) {
        gfx::setcolor(bench.Colour());
        gfx::line(bench.X(), bench.Y(), bench.X(), bench.Y());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Lines);

// The kaleidoscope's lines: from near the centre to far beyond the screen.
void BM_FarLines(benchmark::State& state) {
    GraphicsBench bench;
    for (auto _ : state) {
        const int j = bench.Below(400);
        gfx::line(320 + bench.Below(320), 240, 320 + 14 * j, 240 - 15 * j);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FarLines);

void BM_Circles(benchmark::State& state) {
    GraphicsBench bench;
    for (auto _ : state) {
        gfx::circle(bench.X(), bench.Y(), bench.Below(47));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Circles);

// The fifth demo's pie slices: an arc and the two radii to its ends.
void BM_Arcs(benchmark::State& state) {
    GraphicsBench bench;
    gfx::ArcCoords coords;
    for (auto _ : state) {
        const int end = bench.Below(358) + 1;
        gfx::arc(bench.X(), bench.Y(), bench.Below(end), end, 47);
        gfx::getarccoords(&coords);
        gfx::line(coords.x, coords.y, coords.xstart, coords.ystart);
        gfx::line(coords.x, coords.y, coords.xend, coords.yend);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Arcs);

// The first demo's filled boxes, 10 to 109 pixels a side, solid or patterned.
void BM_Bars(benchmark::State& state) {
    GraphicsBench bench;
    for (auto _ : state) {
        gfx::setfillstyle(state.range(0) != 0 ? bench.Below(10) : gfx::kSolidFill, bench.Colour());
        const int x = bench.X();
        const int y = bench.Y();
        gfx::bar(x, y, x + 10 + bench.Below(100), y + 10 + bench.Below(100));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Bars)->Arg(0)->Arg(1)->ArgName("patterned");

// The sixth demo's polygons: five random vertices and one made of the first's x and the
// second's y, filled in a random pattern.
void BM_FillPolys(benchmark::State& state) {
    GraphicsBench bench;
    std::array<int, 12> points{};
    for (auto _ : state) {
        const int colour = bench.Colour();
        gfx::setfillstyle(bench.Below(10), colour);
        gfx::setcolor(colour);
        for (size_t k = 0; k < 10; k += 2) {
            points[k] = bench.X();
            points[k + 1] = bench.Y();
        }
        points[10] = points[0];
        points[11] = points[3];
        gfx::fillpoly(6, points.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FillPolys);

} // namespace

BENCHMARK_MAIN();
