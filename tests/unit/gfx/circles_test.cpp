// Circles and arcs: the outline, clipping at the screen edges, huge radii, angle ranges and the
// end points of the last arc.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "gfx/graphics.h"
#include "gfx_fixture.h"

namespace {

using gfx_test::DrawingTest;

TEST_F(DrawingTest, CirclesOfRadiusZeroAndThree) {
    gfx::circle(1, 1, 0);
    gfx::circle(6, 4, 3);
    EXPECT_EQ(Picture(0, 0, 10, 8), "...........\n"
                                    ".#...###...\n"
                                    "....#...#..\n"
                                    "...#.....#.\n"
                                    "...#.....#.\n"
                                    "...#.....#.\n"
                                    "....#...#..\n"
                                    ".....###...\n"
                                    "...........\n");
}

TEST_F(DrawingTest, ACircleAcrossAnEdgeShowsThePartThatIsOnTheScreen) {
    struct Case {
        int x, y, r;
    };
    // The same circle drawn whole at (320, 240) and then moved partly off each edge.
    const Case cases[] = {{30, 240, 100},  {610, 240, 100}, {320, 15, 100},
                          {320, 470, 100}, {-60, -40, 100}, {700, 500, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " r " << c.r);
        gfx::cleardevice();
        gfx::circle(320, 240, c.r);
        std::vector<uint8_t> whole(adapter.Pixels(), adapter.Pixels() + 640 * 480);
        gfx::cleardevice();
        gfx::circle(c.x, c.y, c.r);
        int wrong = 0;
        int shown = 0;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                const int wx = x - c.x + 320;
                const int wy = y - c.y + 240;
                const bool in_whole = wx >= 0 && wx < 640 && wy >= 0 && wy < 480 &&
                                      whole[static_cast<size_t>(wy * 640 + wx)] != 0;
                wrong += in_whole != (Pixel(x, y) != 0) ? 1 : 0;
                shown += Pixel(x, y) != 0 ? 1 : 0;
            }
        }
        EXPECT_GT(shown, 0);
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(DrawingTest, HugeCirclesDrawOnlyWhereTheyCrossTheScreen) {
    // The left edge of a circle of radius 10^9 is straight for the screen's height.
    gfx::circle(320 + 1'000'000'000, 240, 1'000'000'000);
    for (int y = 0; y < 480; ++y) {
        ASSERT_EQ(Pixel(320, y), 15) << y;
    }
    EXPECT_EQ(CountLit(), 480);
    gfx::cleardevice();
    gfx::circle(320, 240, 2'000'000'000); // the screen lies inside
    gfx::circle(INT_MAX, INT_MIN, INT_MAX);
    gfx::circle(0, 0, -5);
    EXPECT_EQ(CountLit(), 0);
}

TEST_F(DrawingTest, ArcsKeepTheOutlineInTheirAngleRange) {
    gfx::arc(4, 4, 0, 90, 3); // the upper right quarter
    EXPECT_EQ(Picture(0, 0, 8, 8), ".........\n"
                                   "....##...\n"
                                   "......#..\n"
                                   ".......#.\n"
                                   ".......#.\n"
                                   ".........\n"
                                   ".........\n"
                                   ".........\n"
                                   ".........\n");
    gfx::cleardevice();
    gfx::arc(4, 4, 270, 90, 3); // wraps through 0: the right half
    EXPECT_EQ(Picture(0, 0, 8, 8), ".........\n"
                                   "....##...\n"
                                   "......#..\n"
                                   ".......#.\n"
                                   ".......#.\n"
                                   ".......#.\n"
                                   "......#..\n"
                                   "....##...\n"
                                   ".........\n");
    gfx::cleardevice();
    gfx::arc(4, 4, 30, 30, 3); // equal angles: the outline pixel nearest to that angle
    EXPECT_EQ(CountLit(), 1);
    EXPECT_EQ(Pixel(7, 3), 15);
    gfx::cleardevice();
    gfx::arc(4, 4, 10, 11, 3); // too short to hold a pixel: its two ends share one
    EXPECT_EQ(CountLit(), 1);
    EXPECT_EQ(Pixel(7, 3), 15);

    // A whole turn, or more, is the circle.
    for (auto [start, end] : {std::pair{0, 360}, {-90, 270}, {10, 800}, {360, 0}}) {
        SCOPED_TRACE(testing::Message() << start << " to " << end);
        gfx::cleardevice();
        gfx::circle(100, 100, 40);
        const int circle_pixels = CountLit();
        gfx::setcolor(5);
        gfx::arc(100, 100, start, end, 40);
        EXPECT_EQ(CountLit(), circle_pixels);
        EXPECT_EQ(Picture(60, 100, 60, 100), "5\n");
        gfx::setcolor(15);
    }
}

TEST_F(DrawingTest, AnArcAcrossAnEdgeShowsThePartThatIsOnTheScreen) {
    struct Case {
        int x, y, start, end, r;
        int whole_x = 320; // where the same arc lies wholly on the screen
        int whole_y = 240;
    };
    // The arc is drawn whole first, then moved so that one or both of its ends, or all of it,
    // lie off the screen while the rest of its circle crosses the screen.
    const Case cases[] = {
        {5, 5, 170, 200, 47},                 // wholly off the left edge
        {5, 5, 100, 180, 47},                 // both ends off the screen
        {630, 470, 300, 358, 47},             // ends past the right and bottom edges
        {320, 3, 60, 120, 47},                // over the top edge
        {1, 4, 160, 200, 3},                  // a small arc wholly off the left edge
        {-20, 240, 0, 90, 47},                // starts on the screen, ends off it
        {320, 1200, 10, 11, 1000, -665, 414}, // a short arc of a huge circle, off the screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.x << "," << c.y << " " << c.start << "-" << c.end << " r " << c.r);
        gfx::cleardevice();
        gfx::arc(c.whole_x, c.whole_y, c.start, c.end, c.r);
        std::vector<uint8_t> whole(adapter.Pixels(), adapter.Pixels() + 640 * 480);
        ASSERT_GT(CountLit(), 0);
        gfx::cleardevice();
        gfx::arc(c.x, c.y, c.start, c.end, c.r);
        int wrong = 0;
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                const int wx = x - c.x + c.whole_x;
                const int wy = y - c.y + c.whole_y;
                const bool in_whole = wx >= 0 && wx < 640 && wy >= 0 && wy < 480 &&
                                      whole[static_cast<size_t>(wy * 640 + wx)] != 0;
                wrong += in_whole != (Pixel(x, y) != 0) ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(DrawingTest, TheEndPixelOfAnArcIsAPixelOfItsCircle) {
    // An arc of equal angles is the single pixel an arc end adds; it must never stray off the
    // circle's outline, so drawing all of them over the circle adds no pixel.
    std::vector<int> radii = {100, 239};
    for (int radius = 1; radius <= 60; ++radius) {
        radii.push_back(radius);
    }
    for (int radius : radii) {
        SCOPED_TRACE(radius);
        gfx::cleardevice();
        gfx::setcolor(1);
        gfx::circle(320, 240, radius);
        const std::string circle = Picture(320 - radius, 240 - radius, 320 + radius, 240 + radius);
        gfx::setcolor(2);
        for (int angle = 0; angle < 360; ++angle) {
            gfx::arc(320, 240, angle, angle, radius);
        }
        std::string ends = Picture(320 - radius, 240 - radius, 320 + radius, 240 + radius);
        std::replace(ends.begin(), ends.end(), '2', '1');
        ASSERT_EQ(ends, circle);
    }
}

class ArcEndTest : public DrawingTest {
protected:
    // Chebyshev distance from (x, y) to the nearest lit pixel, or limit + 1 beyond `limit`.
    int NearestLit(int x, int y, int limit) const {
        for (int d = 0; d <= limit; ++d) {
            for (int dy = -d; dy <= d; ++dy) {
                for (int dx = -d; dx <= d; ++dx) {
                    const int px = x + dx;
                    const int py = y + dy;
                    if (px >= 0 && px < 640 && py >= 0 && py < 480 && Pixel(px, py) != 0) {
                        return d;
                    }
                }
            }
        }
        return limit + 1;
    }
};

TEST_F(ArcEndTest, TheLastArcsEndPointsLieOnIt) {
    gfx::arc(300, 200, 0, 90, 47);
    gfx::ArcCoords coords;
    gfx::getarccoords(&coords);
    EXPECT_EQ(coords.x, 300);
    EXPECT_EQ(coords.y, 200);
    EXPECT_EQ(coords.xstart, 347);
    EXPECT_EQ(coords.ystart, 200);
    EXPECT_EQ(coords.xend, 300);
    EXPECT_EQ(coords.yend, 153);
    gfx::arc(300, 200, 45, 300, 47);
    gfx::getarccoords(&coords);
    EXPECT_EQ(coords.xstart, 333); // 47 cos 45 = 33.2
    EXPECT_EQ(coords.ystart, 167);
    EXPECT_EQ(coords.xend, 324); // 47 cos 300 = 23.5, 47 sin 300 = -40.7
    EXPECT_EQ(coords.yend, 241);

    // Every end point is on its drawn arc, or next to it, for every radius and angle the saver
    // may use.
    int worst = 0;
    for (int radius = 1; radius <= 60; radius += 1) {
        for (int start = 0; start < 358; start += 7) {
            const int end = start + 1 + (radius * 37 + start) % (358 - start);
            gfx::cleardevice();
            gfx::arc(320, 240, start, end, radius);
            gfx::getarccoords(&coords);
            const int at_start = NearestLit(coords.xstart, coords.ystart, 3);
            const int at_end = NearestLit(coords.xend, coords.yend, 3);
            EXPECT_LE(at_start, 1) << "r " << radius << " start " << start;
            EXPECT_LE(at_end, 1) << "r " << radius << " end " << end;
            worst = std::max({worst, at_start, at_end});
        }
    }
    EXPECT_LE(worst, 1);
}

} // namespace
