// Fill styles, filled boxes and filled polygons.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <utility>
#include <vector>

#include "gfx/graphics.h"
#include "gfx_fixture.h"

namespace {

using gfx_test::DrawingTest;

TEST_F(DrawingTest, PatternFilledBarsAreAnchoredToTheScreen) {
    gfx::setfillstyle(gfx::kLightSlashFill, 4);
    gfx::bar(9, 5, 0, 0); // corners in any order
    EXPECT_EQ(Picture(0, 0, 10, 6), ".......4...\n"
                                    "......4....\n"
                                    ".....4.....\n"
                                    "....4......\n"
                                    "...4.......\n"
                                    "..4........\n"
                                    "...........\n");
    // Pattern rows follow the screen rows: rows 2 and 3 of the lines pattern are clear bits,
    // which draw the background over the slashes.
    gfx::setfillstyle(gfx::kLineFill, 2);
    gfx::bar(2, 2, 6, 5);
    EXPECT_EQ(Picture(0, 0, 10, 6), ".......4...\n"
                                    "......4....\n"
                                    "...........\n"
                                    "...........\n"
                                    "..22222....\n"
                                    "..22222....\n"
                                    "...........\n");
    // The empty pattern clears to the background.
    gfx::setfillstyle(gfx::kEmptyFill, 9);
    gfx::bar(3, 0, 7, 4);
    EXPECT_EQ(Picture(0, 0, 10, 6), "...........\n"
                                    "...........\n"
                                    "...........\n"
                                    "...........\n"
                                    "..2........\n"
                                    "..22222....\n"
                                    "...........\n");
}

TEST_F(DrawingTest, BarsAreClippedAndBadPatternsRefused) {
    gfx::setfillstyle(gfx::kSolidFill, 6);
    gfx::bar(INT_MIN, 477, INT_MAX, INT_MAX);
    EXPECT_EQ(CountLit(), 3 * 640);
    EXPECT_EQ(Pixel(0, 477), 6);
    EXPECT_EQ(Pixel(639, 479), 6);
    for (int bad : {10, 12, -1}) {
        gfx::setfillstyle(bad, 3);
        EXPECT_EQ(gfx::graphresult(), gfx::kGrError);
    }
    gfx::cleardevice();
    gfx::bar(0, 0, 0, 0); // still solid in colour 6
    EXPECT_EQ(Pixel(0, 0), 6);

    // Every pattern keeps to its colour and the background; only 0 is empty and 1 solid.
    for (int pattern = 0; pattern < 10; ++pattern) {
        SCOPED_TRACE(pattern);
        gfx::cleardevice();
        gfx::setfillstyle(pattern, 9);
        gfx::bar(0, 0, 15, 15);
        int lit = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                ASSERT_TRUE(Pixel(x, y) == 0 || Pixel(x, y) == 9);
                lit += Pixel(x, y) != 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(lit == 0, pattern == gfx::kEmptyFill);
        EXPECT_EQ(lit == 256, pattern == gfx::kSolidFill);
    }
}

TEST_F(DrawingTest, ABowTieFillsBothTrianglesAndIsOutlined) {
    gfx::setcolor(2);
    gfx::setfillstyle(gfx::kSolidFill, 4);
    const std::vector<int> bow_tie = {0, 0, 8, 6, 8, 0, 0, 6};
    gfx::fillpoly(4, bow_tie.data());
    EXPECT_EQ(Picture(0, 0, 9, 7), "2.......2.\n"
                                   "22.....22.\n"
                                   "2422.2242.\n"
                                   "244424442.\n"
                                   "2442.2442.\n"
                                   "222...222.\n"
                                   "2.......2.\n"
                                   "..........\n");
}

TEST_F(DrawingTest, APolygonThatTouchesItselfAtARepeatedVertexFillsBothParts) {
    // The outline passes through (4, 4) twice: a triangle above it and one below, each
    // enclosed once, and nothing filled at the point where they touch.
    gfx::setcolor(2);
    gfx::setfillstyle(gfx::kSolidFill, 4);
    const std::vector<int> hourglass = {1, 1, 7, 1, 4, 4, 7, 7, 1, 7, 4, 4};
    gfx::fillpoly(6, hourglass.data());
    EXPECT_EQ(Picture(0, 0, 8, 8), ".........\n"
                                   ".2222222.\n"
                                   "..24442..\n"
                                   "...242...\n"
                                   "....2....\n"
                                   "...242...\n"
                                   "..24442..\n"
                                   ".2222222.\n"
                                   ".........\n");
}

TEST_F(DrawingTest, FewerThanThreeVerticesDrawNoFill) {
    const std::vector<int> points = {2, 1, 5, 1, 5, 3};
    gfx::setfillstyle(gfx::kSolidFill, 4);
    gfx::fillpoly(1, points.data());
    gfx::fillpoly(0, points.data());
    gfx::fillpoly(-3, points.data());
    gfx::fillpoly(3, nullptr);
    EXPECT_EQ(Picture(0, 0, 6, 2), ".......\n"
                                   "..#....\n"
                                   ".......\n");
    gfx::fillpoly(2, points.data());
    EXPECT_EQ(Picture(0, 0, 6, 2), ".......\n"
                                   "..####.\n"
                                   ".......\n");
}

// Whether the fill covers the integer point (x, y): an odd number of edges meet its row at or
// left of it, each edge owning the rows from its upper end to just above its lower end.
bool InsideByEvenOdd(const std::vector<int>& points, int64_t x, int64_t y) {
    __extension__ using Wide = __int128;
    const size_t n = points.size() / 2;
    bool inside = false;
    for (size_t i = 0; i < n; ++i) {
        int64_t ax = points[2 * i], ay = points[2 * i + 1];
        int64_t bx = points[2 * ((i + 1) % n)], by = points[2 * ((i + 1) % n) + 1];
        if (ay > by) {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        if (ay == by || y < ay || y >= by) {
            continue;
        }
        const Wide dy = by - ay;
        if (Wide{ax} * dy + Wide{bx - ax} * (y - ay) <= Wide{x} * dy) {
            inside = !inside;
        }
    }
    return inside;
}

TEST_F(DrawingTest, TheSaversSixVertexPolygonsFillByTheEvenOddRule) {
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> near_x(-40, 680);
    std::uniform_int_distribution<int> near_y(-40, 520);
    std::uniform_int_distribution<int> far(-2'000'000'000, 2'000'000'000);
    gfx::setcolor(2);
    gfx::setfillstyle(gfx::kSolidFill, 4);
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        // Five random vertices and a sixth of the first's x and the second's y; every third
        // polygon has vertices far away.
        std::vector<int> points;
        for (int k = 0; k < 5; ++k) {
            const bool far_away = round % 3 == 2 && k % 2 == 0;
            points.push_back(far_away ? far(random) : near_x(random));
            points.push_back(far_away ? far(random) : near_y(random));
        }
        points.push_back(points[0]);
        points.push_back(points[3]);
        gfx::cleardevice();
        gfx::fillpoly(6, points.data());
        int wrong = 0;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                const uint8_t pixel = Pixel(x, y);
                if (pixel != 2) {
                    wrong += (pixel == 4) != InsideByEvenOdd(points, x, y) ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
        for (int k = 0; k < 6; ++k) {
            const int x = points[static_cast<size_t>(2 * k)];
            const int y = points[static_cast<size_t>(2 * k + 1)];
            if (x >= 0 && x < 640 && y >= 0 && y < 480) {
                EXPECT_EQ(Pixel(x, y), 2) << "vertex " << k;
            }
        }
    }
}

} // namespace
