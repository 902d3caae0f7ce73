// Thousands of drawing calls with wild arguments from a fixed seed: coordinates, radii and
// angles anywhere in the int range, colours and fill patterns out of range, polygons with
// repeated vertices, and calls between closegraph and the next initgraph. Nothing may crash or
// write outside the framebuffer; the drawing layer's own checks of every span and line walk
// (debug builds) and the sanitizers catch a stray write, and the palette registers that follow
// the pixels must keep their values.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "gfx/graphics.h"
#include "gfx_fixture.h"

namespace {

using gfx_test::DrawingTest;

class WildArguments {
public:
    explicit WildArguments(uint32_t seed) : random_(seed) {}

    // Near the screen, anywhere in the int range, or one of the values at the ends of the
    // ranges that arithmetic trips over.
    int Coordinate() {
        static constexpr int kEdges[] = {INT_MIN, INT_MIN + 1, -32768, -1, 0, 1, 639, 640, 479, 480,
                                         32767,   INT_MAX - 1, INT_MAX};
        switch (Below(3)) {
        case 0:
            return std::uniform_int_distribution<int>(-60, 700)(random_);
        case 1:
            return std::uniform_int_distribution<int>(INT_MIN, INT_MAX)(random_);
        default:
            return kEdges[Below(sizeof kEdges / sizeof kEdges[0])];
        }
    }
    int Small() { return std::uniform_int_distribution<int>(-3, 60)(random_); }
    int Any() { return Below(2) == 0 ? Small() : Coordinate(); }
    int Below(size_t n) {
        return static_cast<int>(std::uniform_int_distribution<size_t>(0, n - 1)(random_));
    }

private:
    std::mt19937 random_;
};

// One random operation of the library with wild arguments; a name for the failure message.
std::string WildCall(WildArguments& wild, std::vector<int>& points) {
    switch (wild.Below(12)) {
    case 0:
        gfx::line(wild.Coordinate(), wild.Coordinate(), wild.Coordinate(), wild.Coordinate());
        return "line";
    case 1:
        gfx::putpixel(wild.Coordinate(), wild.Coordinate(), wild.Any());
        return "putpixel";
    case 2:
        gfx::circle(wild.Coordinate(), wild.Coordinate(), wild.Any());
        return "circle";
    case 3: {
        gfx::arc(wild.Coordinate(), wild.Coordinate(), wild.Any(), wild.Any(), wild.Any());
        gfx::ArcCoords coords;
        gfx::getarccoords(&coords);
        gfx::line(coords.x, coords.y, coords.xstart, coords.ystart);
        return "arc";
    }
    case 4:
        gfx::rectangle(wild.Coordinate(), wild.Coordinate(), wild.Coordinate(), wild.Coordinate());
        return "rectangle";
    case 5:
        gfx::setfillstyle(wild.Below(3) == 0 ? wild.Any() : wild.Below(10), wild.Any());
        return "setfillstyle";
    case 6:
        gfx::bar(wild.Coordinate(), wild.Coordinate(), wild.Coordinate(), wild.Coordinate());
        return "bar";
    case 7:
    case 8: {
        // Up to eight vertices, some of them repeated; now and then a count that is not
        // positive.
        const int count = wild.Below(10) - 1;
        points.clear();
        for (int i = 0; i < count; ++i) {
            if (i > 0 && wild.Below(4) == 0) {
                const size_t earlier = 2 * static_cast<size_t>(wild.Below(static_cast<size_t>(i)));
                points.push_back(points[earlier]);
                points.push_back(points[earlier + 1]);
            } else {
                points.push_back(wild.Coordinate());
                points.push_back(wild.Coordinate());
            }
        }
        gfx::fillpoly(count, count > 0 ? points.data() : nullptr);
        return "fillpoly";
    }
    case 9:
        gfx::setcolor(wild.Any());
        return "setcolor";
    case 10:
        gfx::setbkcolor(wild.Any());
        return "setbkcolor";
    default:
        gfx::cleardevice();
        return "cleardevice";
    }
}

TEST_F(DrawingTest, WildCallsStayInsideTheFramebuffer) {
    WildArguments wild(20240917);
    std::vector<int> points;
    for (int call = 0; call < 4000; ++call) {
        const std::string what = WildCall(wild, points);
        // Registers 1 to 15 keep the default palette; only setbkcolor moves register 0.
        for (int index = 1; index < 16; ++index) {
            ASSERT_EQ(adapter.Palette(index), index) << "call " << call << ": " << what;
        }
        ASSERT_EQ(adapter.Palette(0), gfx::getbkcolor()) << "call " << call << ": " << what;
    }
    gfx::graphresult();

    // Between closegraph and the next initgraph nothing is drawn and every attempt is reported.
    gfx::setcolor(15);
    gfx::line(0, 0, 639, 479);
    const std::vector<uint8_t> before(adapter.Pixels(), adapter.Pixels() + 640 * 480);
    gfx::closegraph();
    for (int call = 0; call < 500; ++call) {
        WildCall(wild, points);
    }
    gfx::line(0, 0, 10, 0);
    EXPECT_EQ(gfx::graphresult(), gfx::kGrNoInitGraph);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), adapter.Pixels()));
    StartGraphics();
    gfx::line(0, 0, 10, 0);
    EXPECT_EQ(Pixel(10, 0), 15);
}

} // namespace
