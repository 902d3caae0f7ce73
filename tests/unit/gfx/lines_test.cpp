// Lines, pixels and box outlines: exact pixels, clipping of lines from far outside, and one
// notice to the machine per operation that drew.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "gfx/graphics.h"
#include "gfx_fixture.h"

namespace {

using gfx_test::DrawingTest;

TEST_F(DrawingTest, LinePixelsAndClippingAtTheCorner) {
    gfx::line(1, 1, 6, 3);
    EXPECT_EQ(Picture(0, 0, 7, 4), "........\n"
                                   ".##.....\n"
                                   "...##...\n"
                                   ".....##.\n"
                                   "........\n");
    gfx::cleardevice();
    // Of (-3,-1) (-2,-1) (-1,0) (0,0) (1,1) (2,1) (3,2) (4,2) the screen shows the last five.
    gfx::setcolor(2);
    gfx::line(-3, -1, 4, 2);
    EXPECT_EQ(Picture(0, 0, 5, 3), "2.....\n"
                                   ".22...\n"
                                   "...22.\n"
                                   "......\n");
    EXPECT_EQ(CountLit(), 5);
}

// The pixels a line would put on the screen if nothing were clipped: a plain Bresenham walk
// over every step, halves rounded up.
std::vector<uint8_t> UnclippedLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    std::vector<uint8_t> screen(machine::kVgaPixels, 0);
    const int64_t dx = x2 > x1 ? x2 - x1 : x1 - x2;
    const int64_t dy = y2 > y1 ? y2 - y1 : y1 - y2;
    const int64_t sx = x2 >= x1 ? 1 : -1;
    const int64_t sy = y2 >= y1 ? 1 : -1;
    const bool x_major = dx >= dy;
    const int64_t n = x_major ? dx : dy;
    const int64_t m = x_major ? dy : dx;
    int64_t x = x1;
    int64_t y = y1;
    int64_t decision = 2 * m - n;
    for (int64_t i = 0; i <= n; ++i) {
        if (x >= 0 && x < machine::kVgaWidth && y >= 0 && y < machine::kVgaHeight) {
            screen[static_cast<size_t>(y * machine::kVgaWidth + x)] = 15;
        }
        if (decision >= 0) {
            (x_major ? y : x) += x_major ? sy : sx;
            decision -= 2 * n;
        }
        (x_major ? x : y) += x_major ? sx : sy;
        decision += 2 * m;
    }
    return screen;
}

TEST_F(DrawingTest, LinesFromFarOutsideShowTheirUnclippedPixels) {
    struct Case {
        int x1, y1, x2, y2;
    };
    // Each crosses the screen; their ends lie up to a million pixels away. They leave the
    // screen across either axis, and some meet halves in their steps.
    const Case cases[] = {
        {-10000, 5, 2000, 300},
        {20, 30000, 600, -10000},
        {-699680, 300240, 700320, -299760},
        {5, -1000000, 634, 1000000},
        {-300000, 479, 900000, 0},
        {639, -5, -1000, 2000},
        {100, 100, 100, -900000},
        {-900000, 17, 900000, 17},
        {-999680, -899760, 1000320, 900240}, // leaves at the top and bottom
        {900050, -999760, -899950, 1000240}, // leaves at the left
        {-1000, -500, 1000, 500},            // through the corner, halves every other step
        {1000, 500, -1000, -500},
        {-999600, -599900, 1000400, 600100}, // comes in at the top
        {-599900, -999600, 600100, 1000400}, // comes in at the left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
        gfx::cleardevice();
        gfx::line(c.x1, c.y1, c.x2, c.y2);
        const std::vector<uint8_t> expected = UnclippedLine(c.x1, c.y1, c.x2, c.y2);
        const uint8_t* pixels = adapter.Pixels();
        int lit = 0;
        int wrong = 0;
        for (size_t i = 0; i < expected.size(); ++i) {
            lit += expected[i] != 0 ? 1 : 0;
            wrong += expected[i] != pixels[i] ? 1 : 0;
        }
        EXPECT_GT(lit, 0);
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(DrawingTest, LinesBetweenTheEndsOfTheIntRange) {
    gfx::line(INT_MIN, INT_MIN, INT_MAX, INT_MAX); // through (0,0) at 45 degrees
    for (int k = 0; k < machine::kVgaHeight; ++k) {
        EXPECT_EQ(Pixel(k, k), 15) << k;
    }
    EXPECT_EQ(CountLit(), machine::kVgaHeight);
    gfx::cleardevice();
    // Half way across it steps from row 0 to row 1, just left of column 0.
    gfx::line(INT_MIN, 0, INT_MAX, 1);
    EXPECT_EQ(CountLit(), machine::kVgaWidth);
    EXPECT_EQ(Pixel(0, 1), 15);
    EXPECT_EQ(Pixel(639, 1), 15);
    gfx::cleardevice();
    gfx::line(INT_MAX, INT_MIN, INT_MAX, INT_MAX);
    gfx::line(INT_MIN, INT_MIN, INT_MIN + 5, INT_MAX);
    gfx::line(-10000, 5, 20, 30000); // reaches x = 0 only far below the screen
    EXPECT_EQ(CountLit(), 0);
}

TEST_F(DrawingTest, OneNoticeToTheMachinePerOperationThatDrew) {
    uint64_t before = Serial();
    gfx::line(0, 0, 639, 479);
    EXPECT_EQ(Serial(), before + 1);
    before = Serial();
    gfx::line(-50, -50, -10, 900); // nothing on the screen
    gfx::putpixel(640, 0, 3);
    gfx::circle(-100, -100, 20);
    gfx::bar(700, 0, 800, 10);
    EXPECT_EQ(Serial(), before);
    gfx::rectangle(10, 10, 20, 20);
    gfx::fillpoly(3, std::vector<int>{0, 0, 50, 0, 0, 50}.data());
    EXPECT_EQ(Serial(), before + 2);
}

TEST_F(DrawingTest, PixelsAndBoxOutlines) {
    gfx::putpixel(0, 0, 4);
    gfx::putpixel(639, 479, 20); // colours are taken modulo 16
    for (auto [x, y] : {std::pair{-1, 0}, {640, 0}, {0, -1}, {0, 480}, {INT_MIN, INT_MAX}}) {
        gfx::putpixel(x, y, 7);
        EXPECT_EQ(gfx::getpixel(x, y), 0);
    }
    EXPECT_EQ(gfx::getpixel(0, 0), 4);
    EXPECT_EQ(gfx::getpixel(639, 479), 4);
    EXPECT_EQ(CountLit(), 2);
    gfx::cleardevice();

    gfx::setcolor(3);
    gfx::rectangle(4, 3, 1, 1); // corners in any order
    gfx::rectangle(-5, 5, 2, 100);
    EXPECT_EQ(Picture(0, 0, 5, 6), "......\n"
                                   ".3333.\n"
                                   ".3..3.\n"
                                   ".3333.\n"
                                   "......\n"
                                   "333...\n"
                                   "..3...\n");
}

} // namespace
