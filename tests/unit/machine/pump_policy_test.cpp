// The pump policy alone: when a polling program blocks until the next tick (only at the keyboard
// test that closes a pass of empty polls, or after a long streak of other empty polls), and when
// input, text frames and graphics frames are due.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "machine/pump_policy.h"

namespace {

using machine::Activity;
using machine::PumpPolicy;
using Poll = PumpPolicy::Poll;

// Runs polls written as letters through a policy the way the machine does and answers, for each
// poll, "B" when it blocked and "." when it did not. A poll is "K" (a keyboard test) or "o"
// (another poll); before it, "i" counts an input event, "w" a change drawn and "f" leaves a key
// waiting in the buffer for that poll; "r" after a poll means a block there brings input.
std::string Blocks(const std::string& polls) {
    PumpPolicy policy;
    Activity activity;
    bool key_waits = false;
    std::string blocks;
    for (size_t i = 0; i < polls.size(); ++i) {
        const char c = polls[i];
        if (c == 'r') {
            continue;
        }
        if (c == 'i' || c == 'w' || c == 'f') {
            activity.input += c == 'i' ? 1 : 0;
            activity.work += c == 'w' ? 1 : 0;
            key_waits = key_waits || c == 'f';
            continue;
        }
        const Poll poll = c == 'K' ? Poll::KeyboardTest : Poll::Other;
        const bool block = policy.ShouldBlock(poll, activity, !key_waits);
        if (block && i + 1 < polls.size() && polls[i + 1] == 'r') {
            ++activity.input;
        }
        policy.Polled(poll, activity, block);
        blocks += block ? 'B' : '.';
        key_waits = false;
    }
    return blocks;
}

TEST(PumpPolicyTest, BlocksOnlyAfterAPassOfEmptyPolls) {
    const std::string o62(62, 'o');
    const std::string o63(63, 'o');
    const std::string dots62(62, '.');
    const std::string dots63(63, '.');
    const struct {
        const char* what;
        std::string polls;
        std::string blocks;
    } cases[] = {
        {"a keyboard test after nothing happened", "K", "B"},
        {"a pass that drew", "wK", "."},
        {"a pass that took input", "iK", "."},
        {"a key waiting in the buffer", "fK", "."},
        {"the pass after a busy one", "wKK", ".B"},
        {"other polls inside a pass never block", "wKoooooK", "......B"},
        {"drawing anywhere in the pass keeps it busy", "wKoowoooK", "......."},
        {"input anywhere in the pass keeps it busy", "wKooioooK", "......."},
        {"input a block took belongs to no pass", "KrK", "BB"},
        {"a key a block took waits in the buffer", "KrfK", "B."},
        // After a poll that saw a change, 63 empty polls go on and the 64th blocks.
        {"64 empty polls with no keyboard test", "wo" + o63 + "o", "." + dots63 + "B"},
        {"and again 64 after the block", "wo" + o63 + "o" + o63 + "o",
         "." + dots63 + "B" + dots63 + "B"},
        {"a change restarts the streak", "wo" + o62 + "wo" + o63 + "o",
         "." + dots62 + "." + dots63 + "B"},
        {"a keyboard test restarts the streak", "wo" + o62 + "wK" + o63 + "o",
         "." + dots62 + "." + dots63 + "B"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Blocks(c.polls), c.blocks) << c.what;
    }
}

constexpr uint64_t kMs = 1'000'000;

// How long a block lasts at tick 100: what the pass announced, the polls since ("K" a keyboard
// test, "o" another poll, "B" another poll that blocked), the poll that blocks now and whether
// a mouse button is held.
TEST(PumpPolicyTest, ABlockLastsUntilTheTickThePassAnnounced) {
    constexpr uint64_t kNow = 100;
    constexpr uint64_t kNone = PumpPolicy::kNoDeadline;
    const struct {
        const char* what;
        std::vector<uint64_t> announced;
        std::string polls_since;
        Poll blocking;
        bool button_held;
        uint64_t until;
    } cases[] = {
        {"nothing announced: the next tick", {}, "", Poll::KeyboardTest, false, 101},
        {"a tick ahead", {150}, "", Poll::KeyboardTest, false, 150},
        {"the earliest of several", {150, 120, 130}, "", Poll::KeyboardTest, false, 120},
        {"a tick that is due: the next tick", {100}, "", Poll::KeyboardTest, false, 101},
        {"nothing timed: the longest block",
         {kNone},
         "",
         Poll::KeyboardTest,
         false,
         kNow + PumpPolicy::kMaxIdleTicks},
        {"a tick further than the longest block",
         {5000},
         "",
         Poll::KeyboardTest,
         false,
         kNow + PumpPolicy::kMaxIdleTicks},
        {"nothing timed, then a tick", {kNone, 140}, "", Poll::KeyboardTest, false, 140},
        {"a held button: the next tick", {kNone}, "", Poll::KeyboardTest, true, 101},
        {"a streak of other polls blocks a tick", {150}, "", Poll::Other, false, 101},
        {"other polls in the pass keep it", {150}, "ooo", Poll::KeyboardTest, false, 150},
        {"the keyboard test closing the pass forgets it",
         {150},
         "oK",
         Poll::KeyboardTest,
         false,
         101},
        {"a block forgets it", {150}, "oB", Poll::KeyboardTest, false, 101},
    };
    for (const auto& c : cases) {
        PumpPolicy policy;
        for (const uint64_t tick : c.announced) {
            policy.IdleUntil(tick);
        }
        for (const char poll : c.polls_since) {
            policy.Polled(poll == 'K' ? Poll::KeyboardTest : Poll::Other, {}, poll == 'B');
        }
        EXPECT_EQ(policy.BlockUntilTick(c.blocking, kNow, c.button_held), c.until) << c.what;
    }
}

TEST(PumpPolicyTest, InputAndTextFramesArePaced) {
    PumpPolicy policy;
    policy.InputTaken(10 * kMs);
    EXPECT_FALSE(policy.InputDue(10 * kMs + kMs - 1));
    EXPECT_TRUE(policy.InputDue(11 * kMs)) << "once a millisecond";

    EXPECT_TRUE(policy.TextFrameDue(0, false)) << "no frame on screen yet";
    EXPECT_TRUE(policy.ViewMayHaveChanged(5));
    policy.TextFrameShown(100 * kMs);
    const struct {
        uint64_t now_ns;
        bool force;
        bool due;
    } times[] = {
        {100 * kMs, false, false},
        {116 * kMs - 1, false, false},
        {116 * kMs, false, true},
        {101 * kMs, true, true},
    };
    for (const auto& t : times) {
        EXPECT_EQ(policy.TextFrameDue(t.now_ns, t.force), t.due) << t.now_ns << " " << t.force;
    }
    EXPECT_FALSE(policy.ViewMayHaveChanged(5)) << "nothing drawn, typed or pointed since";
    EXPECT_TRUE(policy.ViewMayHaveChanged(6));
    EXPECT_FALSE(policy.ViewMayHaveChanged(6));
    policy.FrameLost();
    EXPECT_TRUE(policy.TextFrameDue(101 * kMs, false)) << "the host lost the frame";
    EXPECT_TRUE(policy.ViewMayHaveChanged(6));

    EXPECT_FALSE(PumpPolicy::DelayShowsFrameNow(15));
    EXPECT_TRUE(PumpPolicy::DelayShowsFrameNow(16));
}

TEST(PumpPolicyTest, GraphicsFramesKeepAboutThirtyASecond) {
    PumpPolicy policy;
    EXPECT_TRUE(policy.GraphicsPaceAllows(0));
    policy.GraphicsFrameShown(200 * kMs);
    const uint64_t next = 200 * kMs + 33'333'333;
    const struct {
        uint64_t now_ns;
        bool allowed;
        uint64_t retry_ns;
    } times[] = {
        {200 * kMs, false, next},
        {next - 1, false, next},
        {next, true, next + 5 * kMs},
        {next + 40 * kMs, true, next + 45 * kMs},
    };
    for (const auto& t : times) {
        EXPECT_EQ(policy.GraphicsPaceAllows(t.now_ns), t.allowed) << t.now_ns;
        EXPECT_EQ(policy.GraphicsRetryDeadline(t.now_ns), t.retry_ns) << t.now_ns;
    }
}

} // namespace
