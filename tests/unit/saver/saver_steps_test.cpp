// The savers' steps on an offscreen machine: the Kaleidoscope's patterns and background, the
// runs and bounces of GraphicDemo1, the cycle lengths of the other demos, GraphicDemo5's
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
    return std::all_of(pixels, pixels + machine::kVgaWidth * machine::kVgaHeight,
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

struct BackgroundCase {
    int value;    // the random background value
    int expected; // the background after the step, from 5
};

void PrintTo(const BackgroundCase& c, std::ostream* out) { *out << "value " << c.value; }

TEST(KaleidoscopeTest, ARandomBackgroundOfSixteenKeepsTheBackgroundAndHigherOnesGiveBlack) {
    for (const BackgroundCase& c : {BackgroundCase{0, 0}, BackgroundCase{9, 9},
                                    BackgroundCase{15, 15}, BackgroundCase{16, 5},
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

struct CycleCase {
    int saver;
    int figures; // steps of one cycle
};

void PrintTo(const CycleCase& c, std::ostream* out) { *out << "saver " << c.saver; }

TEST(GraphicDemosTest, ACycleEndsAfterItsFiguresOnACleanScreen) {
    for (const CycleCase& c : {CycleCase{2, 502}, CycleCase{4, 1002}, CycleCase{5, 1002},
                               CycleCase{6, 102}}) {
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
