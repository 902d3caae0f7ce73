// The savers' steps on an offscreen machine: the Kaleidoscope's patterns, lines and background,
// the runs and bounce limits of GraphicDemo1, the cycle lengths of the other demos, GraphicDemo5's
// angles, and the hand-over between savers in alternate mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>

#include "gfx/graphics.h"
#include "saver/savers.h"
#include "screen/saver/velsor_fixture.h"

namespace {

using saver_test::OffscreenVelsor;

// A seed whose generator first yields Random(15) == 0 and then Random(100) == v: the draws a
// new Kaleidoscope pattern starts with.
uint32_t SeedForBackgroundValue(int v) {
    for (uint32_t seed = 0;; ++seed) {
        saver::SaverRandom random;
        random.Seed(seed);
        if (random.Random(15) == 0 && random.Random(100) == v) {
            return seed;
        }
    }
}

bool ScreenIsBlank(const machine::Machine& pc) {
    const uint8_t* pixels = pc.Graphics().Pixels();
    return std::all_of(pixels, pixels + machine::kVgaPixels,
                       [](uint8_t pixel) { return pixel == 0; });
}

TEST(KaleidoscopeTest, AFreshStartBeginsAPatternOnItsFirstStep) {
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        OffscreenVelsor velsor;
        ASSERT_EQ(velsor.Run({}, 0, seed), std::nullopt);
        saver::SaverState& s = velsor.state;
        EXPECT_EQ(s.stepCounter, saver::kFreshStartCounter);
        s.patternLength = 49; // the longest a pattern can be
        saver::Kaleidoscope(s);
        EXPECT_EQ(s.stepCounter, 0) << "seed " << seed;
        EXPECT_TRUE(s.patternLength == 20 || (s.patternLength >= 10 && s.patternLength <= 49));
        EXPECT_TRUE(s.stepX >= -15 && s.stepX <= 14 && s.stepY >= -15 && s.stepY <= 14);
        EXPECT_TRUE(s.offsetX >= 0 && s.offsetX < s.centreX && s.originY >= 0 &&
                    s.originY < s.centreY);
        // A pattern draws patternLength + 2 figures; the next step starts another.
        const int16_t length = s.patternLength;
        for (int step = 1; step <= length + 1; ++step) {
            saver::Kaleidoscope(s);
            ASSERT_EQ(s.stepCounter, step) << "seed " << seed;
        }
        saver::Kaleidoscope(s);
        EXPECT_EQ(s.stepCounter, 0) << "seed " << seed;
    }
}

// One Kaleidoscope step by hand: centre (320, 240), near ends 10 and 20 from it, offsets 30
// and 40, steps 3 and -2, the counter at 4 so that the step draws with j = 5. The first set
// runs from (cx +- 10, cy) to (cx +- 45, cy +- 30); the second set swaps the steps but not the
// offsets and runs from (cx, cy +- 20) to (cx +- 20, cy +- 55).
struct LinePoint {
    int x;
    int y;
};
constexpr LinePoint kFirstSetEnds[] = {{365, 270}, {365, 210}, {275, 270},
                                       {275, 210}, {330, 240}, {310, 240}};
constexpr LinePoint kSecondSetEnds[] = {{340, 295}, {300, 295}, {300, 185},
                                        {340, 185}, {320, 260}, {320, 220}};

struct ModeCase {
    int16_t mode;
    bool first_set;
    bool second_set;
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << "pattern mode " << c.mode; }

TEST(KaleidoscopeTest, EachPatternModeDrawsItsSetsOfLinesToTheirEnds) {
    constexpr int kColour = 14;
    for (const ModeCase& c : {ModeCase{0, true, true}, ModeCase{1, false, true},
                              ModeCase{2, true, false}, ModeCase{3, true, true}}) {
        OffscreenVelsor velsor;
        velsor.Run({}, 0);
        saver::SaverState& s = velsor.state;
        s.stepCounter = 4;
        s.patternLength = 20;
        s.patternMode = c.mode;
        s.originX = 10;
        s.originY = 20;
        s.offsetX = 30;
        s.offsetY = 40;
        s.stepX = 3;
        s.stepY = -2;
        gfx::cleardevice();
        gfx::setcolor(kColour);
        saver::Kaleidoscope(s);
        EXPECT_EQ(s.stepCounter, 5);
        for (const LinePoint& p : kFirstSetEnds) {
            EXPECT_EQ(gfx::getpixel(p.x, p.y), c.first_set ? kColour : 0)
                << ::testing::PrintToString(c) << ", first set at " << p.x << "," << p.y;
        }
        for (const LinePoint& p : kSecondSetEnds) {
            EXPECT_EQ(gfx::getpixel(p.x, p.y), c.second_set ? kColour : 0)
                << ::testing::PrintToString(c) << ", second set at " << p.x << "," << p.y;
        }
    }
}

struct BackgroundCase {
    int value;    // the random background value
    int expected; // the background after the step, from 5
};

void PrintTo(const BackgroundCase& c, std::ostream* out) { *out << "value " << c.value; }

TEST(KaleidoscopeTest, ARandomBackgroundOfSixteenKeepsTheBackgroundAndHigherOnesGiveBlack) {
    for (const BackgroundCase& c :
         {BackgroundCase{0, 0}, BackgroundCase{9, 9}, BackgroundCase{15, 15}, BackgroundCase{16, 5},
          BackgroundCase{17, 0}, BackgroundCase{99, 0}}) {
        OffscreenVelsor velsor;
        velsor.Run({}, 0, SeedForBackgroundValue(c.value));
        gfx::setbkcolor(5);
        saver::Kaleidoscope(velsor.state);
        EXPECT_EQ(gfx::getbkcolor(), c.expected) << ::testing::PrintToString(c);
        EXPECT_EQ(velsor.state.current, 0);
    }
}

TEST(GraphicDemo1Test, RunsNeverStepByZeroAndShapesStayInsideOnceInside) {
    OffscreenVelsor velsor;
    velsor.Run({"/1"}, 0);
    saver::SaverState& s = velsor.state;
    int runs = 0;
    bool inside = false;
    for (int step = 0; step < 30000; ++step) {
        saver::GraphicDemo1(s);
        if (s.stepCounter == 0) { // a run started
            ++runs;
            inside = false;
            ASSERT_TRUE(s.shapeKind >= 0 && s.shapeKind <= 3);
            const bool circle = s.shapeKind <= 1;
            EXPECT_EQ(s.minX, circle ? s.shapeWidth + 1 : 0);
            if (circle) {
                EXPECT_EQ(s.shapeHeight, s.shapeWidth) << "both hold the radius";
            }
        }
        ASSERT_NE(s.stepX, 0) << "step " << step;
        ASSERT_NE(s.stepY, 0) << "step " << step;
        ASSERT_LE(std::abs(s.stepX), 10);
        ASSERT_LE(std::abs(s.stepY), 10);
        // Bounced at the near limit and before the far side reaches the edge.
        const bool now_inside = s.posX > s.minX && s.posX + s.shapeWidth < s.maxX &&
                                s.posY > s.minY && s.posY + s.shapeHeight < s.maxY;
        ASSERT_TRUE(now_inside || !inside) << "left the screen at step " << step;
        inside = inside || now_inside;
    }
    EXPECT_GE(runs, 5);
}

// GraphicDemo1's bounce limits on a 640x480 screen, step by step: a box turns at 0 and when
// its far side would reach 639 or 479; a circle (radius 20) when its centre would come to 21 or
// its far edge reach the limit. A box is 50 wide and 30 high, so a mix-up of the two sizes
// shows.
constexpr int16_t kAnySpeed = 0; // a bounce at the near limit: 1 to 10

struct BounceCase {
    const char* what;
    int16_t kind; // shapeKind: 0 circle, 3 box outline
    int16_t x;
    int16_t y;
    int16_t step_x;
    int16_t step_y;
    int16_t expected_x; // the steps after the bounce, or kAnySpeed
    int16_t expected_y;
};

void PrintTo(const BounceCase& c, std::ostream* out) { *out << c.what; }

TEST(GraphicDemo1Test, ShapesTurnExactlyAtTheirLimits) {
    const BounceCase cases[] = {
        {"box right side reaches 639", 3, 586, 200, 3, 1, -3, 1},
        {"box right side one short", 3, 585, 200, 3, 1, 3, 1},
        {"box left side reaches 0", 3, 3, 200, -3, 1, kAnySpeed, 1},
        {"box left side one short", 3, 4, 200, -3, 1, -3, 1},
        {"box bottom reaches 479", 3, 300, 446, 1, 3, 1, -3},
        {"box bottom one short", 3, 300, 445, 1, 3, 1, 3},
        {"box top reaches 0", 3, 300, 2, 1, -2, 1, kAnySpeed},
        {"circle right edge reaches 639", 0, 616, 200, 3, 1, -3, 1},
        {"circle right edge one short", 0, 615, 200, 3, 1, 3, 1},
        {"circle centre comes to 21", 0, 24, 200, -3, 1, kAnySpeed, 1},
        {"circle centre stays at 22", 0, 25, 200, -3, 1, -3, 1},
        {"circle bottom edge reaches 479", 0, 300, 456, 1, 3, 1, -3},
        {"circle top: centre comes to 21", 0, 300, 23, 1, -2, 1, kAnySpeed},
        {"circle top: centre stays at 22", 0, 300, 24, 1, -2, 1, -2},
    };
    for (const BounceCase& c : cases) {
        OffscreenVelsor velsor;
        velsor.Run({"/1"}, 0);
        saver::SaverState& s = velsor.state;
        s.stepCounter = 0; // in the middle of a run
        s.shapeKind = c.kind;
        const bool circle = c.kind == 0;
        s.shapeWidth = circle ? 20 : 50;
        s.shapeHeight = circle ? 20 : 30;
        s.minX = s.minY = circle ? 21 : 0;
        s.posX = c.x;
        s.posY = c.y;
        s.stepX = c.step_x;
        s.stepY = c.step_y;
        saver::GraphicDemo1(s);
        const auto matches = [](int16_t step, int16_t expected) {
            return expected == kAnySpeed ? step >= 1 && step <= 10 : step == expected;
        };
        EXPECT_TRUE(matches(s.stepX, c.expected_x))
            << ::testing::PrintToString(c) << ": stepX " << s.stepX;
        EXPECT_TRUE(matches(s.stepY, c.expected_y))
            << ::testing::PrintToString(c) << ": stepY " << s.stepY;
        EXPECT_EQ(s.posX, c.x + s.stepX) << ::testing::PrintToString(c);
        EXPECT_EQ(s.posY, c.y + s.stepY) << ::testing::PrintToString(c);
    }
}

struct CycleCase {
    int saver;
    int figures; // steps of one cycle
};

void PrintTo(const CycleCase& c, std::ostream* out) { *out << "saver " << c.saver; }

TEST(GraphicDemosTest, ACycleEndsAfterItsFiguresOnACleanScreen) {
    for (const CycleCase& c :
         {CycleCase{2, 502}, CycleCase{4, 1002}, CycleCase{5, 1002}, CycleCase{6, 102}}) {
        OffscreenVelsor velsor;
        velsor.Run({"/" + std::to_string(c.saver)}, 0);
        for (int step = 1; step < c.figures; ++step) {
            saver::RunSaverStep(velsor.state);
            ASSERT_EQ(velsor.state.stepCounter, step) << ::testing::PrintToString(c);
        }
        EXPECT_FALSE(ScreenIsBlank(velsor.Pc())) << ::testing::PrintToString(c);
        saver::RunSaverStep(velsor.state);
        EXPECT_EQ(velsor.state.stepCounter, 0) << ::testing::PrintToString(c);
        EXPECT_TRUE(ScreenIsBlank(velsor.Pc())) << ::testing::PrintToString(c);
        EXPECT_EQ(velsor.state.current, c.saver) << "not in alternate mode";
    }
}

TEST(GraphicDemo5Test, SlicesEndAtOneTo358DegreesAndStartBelowTheEnd) {
    saver::SaverRandom random;
    int lowest_end = 360;
    int highest_end = 0;
    int lowest_start = 360;
    for (int i = 0; i < 200000; ++i) {
        const saver::SliceAngles angles = saver::PickSliceAngles(random);
        ASSERT_GE(angles.start, 0);
        ASSERT_LT(angles.start, angles.end);
        lowest_end = std::min(lowest_end, angles.end);
        highest_end = std::max(highest_end, angles.end);
        lowest_start = std::min(lowest_start, angles.start);
    }
    EXPECT_EQ(lowest_end, 1);
    EXPECT_EQ(highest_end, 358);
    EXPECT_EQ(lowest_start, 0);
}

TEST(AlternateModeTest, GraphicDemo3NeverHandsOverWhileTheOthersDo) {
    OffscreenVelsor stays;
    EXPECT_EQ(stays.Run({"/3", "/A"}, 30000), std::nullopt);
    EXPECT_EQ(stays.state.current, 3);
    // GraphicDemo2 hands over after one of its cycles, to saver 3, which then keeps the screen.
    OffscreenVelsor moves;
    moves.Run({"/2", "/A"}, 80000);
    EXPECT_EQ(moves.state.current, 3);
    EXPECT_EQ(moves.state.stepDelay, 0);
}

TEST(AlternateModeTest, EndCycleWrapsFromTheLastSaverToTheKaleidoscope) {
    // The seed's first draw, Random(20), is 0: the one-in-twenty hand-over.
    uint32_t seed = 0;
    for (saver::SaverRandom random;; ++seed) {
        random.Seed(seed);
        if (random.Random(20) == 0) {
            break;
        }
    }
    OffscreenVelsor velsor;
    velsor.Run({"/6", "/A", "/DELAY=44"}, 0, seed);
    EXPECT_EQ(velsor.state.stepDelay, 44);
    EXPECT_TRUE(saver::EndCycle(velsor.state));
    EXPECT_EQ(velsor.state.current, 0);
    EXPECT_EQ(velsor.state.stepDelay, 20) << "the new saver's default, not the given delay";
    EXPECT_EQ(velsor.state.stepCounter, saver::kFreshStartCounter);
}

TEST(RandomTest, SpreadsOverZeroToNMinusOne) {
    saver::SaverRandom random;
    random.Seed(12345);
    EXPECT_EQ(random.Random(0), 0);
    int counts[7] = {};
    for (int i = 0; i < 70000; ++i) {
        const int r = random.Random(7);
        ASSERT_TRUE(r >= 0 && r < 7);
        ++counts[r];
    }
    for (int count : counts) {
        EXPECT_NEAR(count, 10000, 500);
    }
}

TEST(OffscreenVelsorTest, WithoutAMouseDriverTheMouseCheckStaysOff) {
    OffscreenVelsor velsor;
    velsor.Run({}, 0);
    EXPECT_EQ(velsor.state.mouseCheck, 0);
    EXPECT_EQ(velsor.state.maxX, 639);
    EXPECT_EQ(velsor.state.centreY, 240);
    EXPECT_EQ(velsor.state.stepX, 10);
}

} // namespace
