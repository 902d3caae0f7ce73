// The VGA's blink on a virtual clock: 60 frames a second, text a cycle of 32 frames and the
// cursor of 16, half on and half off, in whole nanoseconds that never drift.
#include "host/window/blink_clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace host::window {
namespace {

constexpr uint64_t kMs = 1'000'000;
constexpr uint64_t kHour = 3600 * 1000 * kMs;

TEST(BlinkClockTest, PhasesAtTimes) {
    const struct {
        uint64_t ns;
        bool text_on;
        bool cursor_on;
    } cases[] = {
        {0, true, true},
        {133'333'333, true, true},  // the last nanosecond of frame 7
        {133'333'334, true, false}, // frame 8: the cursor goes off
        {266'666'666, true, false},
        {266'666'667, false, true},  // frame 16: text off, cursor on again
        {400'000'000, false, false}, // frame 24
        {533'333'333, false, false},
        {533'333'334, true, true}, // frame 32: the cycle again
        {kHour, true, true},       // 216,000 frames: whole cycles
        {kHour + 133'333'334, true, false},
        {10 * 365 * 24 * kHour + 266'666'667, false, true}, // ten years on, still on the frame
    };
    for (const auto& test : cases) {
        EXPECT_EQ(BlinkAt(test.ns), (BlinkPhase{test.text_on, test.cursor_on})) << test.ns;
    }
}

TEST(BlinkClockTest, NextChangeIsTheExactFirstNanosecondOfTheNewPhase) {
    const struct {
        uint64_t ns;
        uint64_t next;
    } cases[] = {
        {0, 133'333'334},           {133'333'333, 133'333'334},   {133'333'334, 266'666'667},
        {500'000'000, 533'333'334}, {kHour, kHour + 133'333'334},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(NextBlinkChange(test.ns), test.next) << test.ns;
    }
    // Walking from change to change: the phase holds until the change and differs at it, the
    // text changing every other step (266.7 ms) and the cursor every step (133.3 ms).
    uint64_t now = 7 * kMs;
    int text_changes = 0;
    int cursor_changes = 0;
    while (now < 60 * 1000 * kMs) {
        const uint64_t next = NextBlinkChange(now);
        ASSERT_GT(next, now);
        ASSERT_EQ(BlinkAt(next - 1), BlinkAt(now)) << now;
        ASSERT_NE(BlinkAt(next), BlinkAt(now)) << now;
        text_changes += BlinkAt(next).text_on != BlinkAt(now).text_on ? 1 : 0;
        cursor_changes += BlinkAt(next).cursor_on != BlinkAt(now).cursor_on ? 1 : 0;
        now = next;
    }
    // 60 s: 3,600 frames, a text change every 16 and a cursor change every 8.
    EXPECT_EQ(text_changes, 3600 / 16);
    EXPECT_EQ(cursor_changes, 3600 / 8);
}

TEST(BlinkClockTest, TheLastTimesSaturateInsteadOfWrapping) {
    const uint64_t last = std::numeric_limits<uint64_t>::max();
    EXPECT_GT(NextBlinkChange(last - 1), last - 1);
    EXPECT_EQ(NextBlinkChange(last), last) << "saturated: no later time to wait for";
}

} // namespace
} // namespace host::window
