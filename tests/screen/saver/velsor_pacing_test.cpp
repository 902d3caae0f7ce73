// The saver's pace on the virtual clock: a key during a saver's wait ends the saver at once with
// no step after it; at delay 0 a saver draws its budget of steps for each picture presented and
// waits in between; "+" and "-" still set the delay from there.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "saver/saver_state.h"
#include "velsor_fixture.h"

namespace {

using saver_test::VelsorProgramTest;

// Far more steps than a test runs when the saver keeps its pace: the run stops there if it
// does not.
constexpr uint32_t kRunaway = 2'000'000;

std::string SaverOption(int n) { return n == 0 ? "/K" : "/" + std::to_string(n); }

TEST(KeyStopsTheSaverTest, AKeyDuringTheWaitEndsItAtOnceWithNoStepAfterIt) {
    for (int n = 0; n < saver::kSaverCount; ++n) {
        SCOPED_TRACE(SaverOption(n));
        saver::SaverState state;
        host::headless::Harness harness(saver_test::VelsorHarnessOptions());
        harness.Start([&state, n] {
            saver::RunVelsor(saver_test::VelsorArgs({SaverOption(n)}),
                             {.seed = 1, .step_limit = std::nullopt}, state);
        });
        harness.Advance(500); // well into the run, waiting after a step
        ASSERT_FALSE(harness.Ended());
        ASSERT_GT(state.steps_drawn, 0u);
        const uint32_t steps = state.steps_drawn;
        const uint64_t now_ms = harness.NowMs();

        harness.TypeKey("x");
        ASSERT_TRUE(harness.Ended());
        EXPECT_EQ(harness.ExitStatus(), 0);
        EXPECT_EQ(harness.NowMs(), now_ms) << "the rest of the wait was not waited";
        EXPECT_EQ(state.steps_drawn, steps) << "a step was drawn after the key";
    }
}

TEST_F(VelsorProgramTest, WithTheMouseLeftOutMovingItDoesNotHurryTheSteps) {
    StartVelsor({"/2", "/NOMOUSE"}, kRunaway);
    harness.Advance(100);
    const uint32_t steps = state.steps_drawn;
    for (int i = 0; i < 60; ++i) {
        harness.MoveMouse(1 + i, 10);
        harness.Advance(5);
    }
    ASSERT_FALSE(harness.Ended());
    EXPECT_NEAR(state.steps_drawn - steps, 300 / 15, 1) << "a step each 15 ms";
}

TEST(DelayZeroPaceTest, EverySaverDrawsItsBudgetForEachPicture) {
    for (int n = 0; n < saver::kSaverCount; ++n) {
        SCOPED_TRACE(SaverOption(n));
        saver::SaverState state;
        host::headless::Harness harness(saver_test::VelsorHarnessOptions());
        harness.Start([&state, n] {
            saver::RunVelsor(saver_test::VelsorArgs({SaverOption(n), "/DELAY=0", "/NOMOUSE"}),
                             {.seed = 1, .step_limit = kRunaway}, state);
        });
        ASSERT_FALSE(harness.Ended()) << "ran on without waiting";
        harness.Advance(100); // past the first picture, which went out at the first step
        const uint32_t budget = saver::kStepsPerFrame[static_cast<size_t>(n)];
        const uint32_t steps = state.steps_drawn;
        const int presents = harness.GraphicsPresents();

        harness.Advance(1000);
        ASSERT_FALSE(harness.Ended()) << "ran on without waiting";
        // A picture about every 33 ms, each with one budget of steps in it.
        const int pictures = harness.GraphicsPresents() - presents;
        EXPECT_GE(pictures, 29);
        EXPECT_LE(pictures, 31);
        EXPECT_EQ(state.steps_drawn - steps, budget * static_cast<uint32_t>(pictures));
    }
}

TEST(WakeUpsTest, EverySaverWakesOnlyToDrawAStepOrPresentAPicture) {
    for (int n = 0; n < saver::kSaverCount; ++n) {
        SCOPED_TRACE(SaverOption(n));
        saver::SaverState state;
        host::headless::Harness harness(saver_test::VelsorHarnessOptions());
        harness.Start([&state, n] {
            saver::RunVelsor(saver_test::VelsorArgs({SaverOption(n)}),
                             {.seed = 1, .step_limit = kRunaway}, state);
        });
        harness.Advance(100);
        const int waits = harness.Waits();
        const uint32_t steps = state.steps_drawn;
        const int presents = harness.GraphicsPresents();
        harness.Advance(1000);
        const int woken = harness.Waits() - waits;
        const auto stepped = static_cast<int>(state.steps_drawn - steps);
        const int pictures = harness.GraphicsPresents() - presents;
        EXPECT_GE(pictures, 20) << "pictures keep coming";
        if (state.stepDelay == 0) {
            EXPECT_LE(woken, pictures + 1); // a budget of steps and its picture each time
        } else if (state.stepDelay <= 16) {
            EXPECT_LE(woken, stepped + 1); // a picture due goes out with the next step
        } else {
            EXPECT_LE(woken, stepped + pictures);
            EXPECT_LT(woken, stepped + pictures / 2) << "most pictures go out with a step";
        }
    }
}

TEST(DelayZeroPaceTest, GraphicDemo3DrawsAboutTwentyThousandStepsASecond) {
    saver::SaverState state;
    host::headless::Harness harness(saver_test::VelsorHarnessOptions());
    harness.Start([&state] {
        saver::RunVelsor(saver_test::VelsorArgs({"/3"}), {.seed = 1, .step_limit = kRunaway},
                         state);
    });
    EXPECT_EQ(state.stepDelay, 0) << "its default";
    const uint32_t steps = state.steps_drawn;
    harness.Advance(1000);
    EXPECT_GE(state.steps_drawn - steps, 19'000u);
    EXPECT_LE(state.steps_drawn - steps, 21'000u);
}

TEST_F(VelsorProgramTest, PlusAndMinusStillSetTheDelayFromZero) {
    StartVelsor({"/3", "/NOMOUSE"}, kRunaway);
    ASSERT_FALSE(harness.Ended());
    const auto steps_in = [this](uint32_t ms) {
        const uint32_t before = state.steps_drawn;
        harness.Advance(ms);
        return state.steps_drawn - before;
    };
    harness.TypeKey("-");
    EXPECT_EQ(state.stepDelay, 1);
    EXPECT_NEAR(steps_in(100), 100, 2) << "a step each millisecond";
    harness.TypeKey("+");
    EXPECT_EQ(state.stepDelay, 1) << "\"+\" stops at one";
    for (int i = 0; i < 4; ++i) {
        harness.TypeKey("-");
    }
    EXPECT_EQ(state.stepDelay, 5);
    EXPECT_NEAR(steps_in(100), 20, 1) << "a step each 5 ms";
    EXPECT_FALSE(harness.Ended());
}

} // namespace
