// A run with a step limit that holds: the saver stops drawing at the limit, keeps the picture
// the offscreen run of the same seed and steps makes, and ends as it always does on a key, or
// on the mouse when the mouse ends it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/png/png_file.h"
#include "velsor_fixture.h"

namespace {

constexpr uint32_t kSteps = 300;

struct HoldCase {
    const char* name;
    std::vector<std::string> options;
    std::function<void(host::headless::Harness&)> end;
};

TEST(VelsorHoldTest, AtTheLimitThePictureStaysUntilTheSaverIsEnded) {
    const std::vector<HoldCase> cases = {
        {"a key", {"/3"}, [](host::headless::Harness& h) { h.TypeKey("x"); }},
        {"an extended key", {"/3"}, [](host::headless::Harness& h) { h.TypeKey("F5"); }},
        {"the mouse", {"/3"}, [](host::headless::Harness& h) { h.MoveMouse(10, 20); }},
    };
    saver_test::OffscreenVelsor offscreen;
    ASSERT_FALSE(offscreen.Run({"/3"}, kSteps));
    const host::png::RgbImage expected = host::png::CaptureScreen(offscreen.Pc().Graphics());

    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        saver::SaverState state;
        host::headless::Harness harness(saver_test::VelsorHarnessOptions());
        harness.Start([&state, &c] {
            saver::VelsorRun run{.seed = saver_test::kSeed, .step_limit = kSteps};
            run.hold_at_limit = true;
            saver::RunVelsor(saver_test::VelsorArgs(c.options), run, state);
        });
        harness.Advance(60000);
        ASSERT_FALSE(harness.Ended()) << "did not hold the picture";
        EXPECT_EQ(state.steps_drawn, kSteps);
        EXPECT_TRUE(host::png::CaptureScreen(harness.Pc().Graphics()) == expected)
            << "not the offscreen picture of the same seed and steps";

        c.end(harness);
        harness.Advance(100); // the mouse is looked at after each of the hold's waits
        ASSERT_TRUE(harness.Ended());
        EXPECT_EQ(harness.ExitStatus(), 0);
        EXPECT_EQ(state.steps_drawn, kSteps);
        EXPECT_FALSE(harness.Pc().GraphicsMode());
        EXPECT_EQ(harness.Pc().PeekWord(machine::kBiosDataSegment, machine::kBdaKeyboardHead),
                  harness.Pc().PeekWord(machine::kBiosDataSegment, machine::kBdaKeyboardTail))
            << "the key was left in the buffer";
    }
}

} // namespace
