// The modes libvterm keeps to itself, followed over the child's output in any split.
#include <gtest/gtest.h>

#include <string>

#include "host/window/mode_tracker.h"

namespace {

using host::window::ModeTracker;

// Checks that the modes the tracker reports depend on the bytes fed, not on where they are cut,
// and that Feed returns how many bytes it consumed. Feed may stop early, right after a picture, so
// this helper hands it the remainder until nothing is left.
void FeedAll(ModeTracker& tracker, std::string_view bytes) {
    while (!bytes.empty()) {
        bytes.remove_prefix(tracker.Feed(bytes));
    }
}

TEST(ModeTrackerTest, ModesSetAndResetInEverySplit) {
    const std::string stream =
        "\x1b[?1;2004h\x1b=\x1b[?80h\x1bP0;1;0q\x1b=#1~\x1b\\\x1b]0;[?1l\x07";
    // The end values 0 and size() leave one part empty, which makes no Feed call.
    for (size_t split = 0; split <= stream.size(); ++split) {
        ModeTracker tracker;
        FeedAll(tracker, std::string_view(stream).substr(0, split));
        FeedAll(tracker, std::string_view(stream).substr(split));
        EXPECT_TRUE(tracker.CursorKeysApplication()) << split; // a title, not a mode
        EXPECT_TRUE(tracker.KeypadApplication()) << split;
        EXPECT_TRUE(tracker.BracketedPaste()) << split;
        EXPECT_TRUE(tracker.SixelDisplayMode()) << split;
    }
    // The first literal is split because "\x1bc" would read c as a further hex digit.
    const struct {
        const char* reset;
    } resets[] = {{"\x1b"
                   "c"},
                  {"\x1b[!p"},
                  {"\x1b[?1;2004;80l\x1b>"}};
    for (const auto& r : resets) {
        ModeTracker tracker;
        FeedAll(tracker, stream);
        FeedAll(tracker, r.reset);
        // Adding 1 skips the ESC, so a failure prints readable text.
        EXPECT_FALSE(tracker.CursorKeysApplication()) << r.reset + 1;
        EXPECT_FALSE(tracker.KeypadApplication()) << r.reset + 1;
        EXPECT_FALSE(tracker.BracketedPaste()) << r.reset + 1;
        EXPECT_FALSE(tracker.SixelDisplayMode()) << r.reset + 1;
    }
}

TEST(ModeTrackerTest, FinalBytesOfOtherEscapesAreNoModes) {
    ModeTracker tracker;
    // ESC c and ESC = act only without an intermediate byte such as ( or #.
    tracker.Feed("\x1b[?2004h\x1b(c\x1b(=\x1b#=");
    EXPECT_TRUE(tracker.BracketedPaste()); // no reset came between
    EXPECT_FALSE(tracker.KeypadApplication());
}

TEST(ModeTrackerTest, StopsAfterEachPictureAndTellsWhereStringsBegin) {
    ModeTracker tracker;
    const std::string_view two = "ab\x1bPq~\x1b\\cd\x1bPq~\x1b\\";
    EXPECT_EQ(tracker.Feed(two), 8U);
    EXPECT_EQ(tracker.Feed(two.substr(8)), 8U);
    EXPECT_EQ(tracker.Feed("xy\x1bPq~~"), 7U);
    EXPECT_TRUE(tracker.InString());
    EXPECT_EQ(tracker.StringStart(), 2U);
    EXPECT_EQ(tracker.Feed("~~"), 2U);
    // The string began in an earlier Feed, so this one has no start offset.
    EXPECT_EQ(tracker.StringStart(), std::string_view::npos);
    EXPECT_EQ(tracker.Feed("\x1b\\z"), 2U);
    EXPECT_FALSE(tracker.InString());
}

} // namespace
