// The back history: ten places at most, the oldest dropped first, and no second entry for the
// topic on top.
#include <gtest/gtest.h>

#include <vector>

#include "help/help_history.h"

namespace {

// Lists the topics from the oldest, at index 0, to the newest. Only the first historyCount entries
// are in use, so the rest of the array is not read.
std::vector<int> Topics(const help::HelpHistory& history) {
    std::vector<int> topics;
    topics.reserve(history.historyCount);
    for (int i = 0; i < history.historyCount; ++i) {
        topics.push_back(history.history[static_cast<size_t>(i)].currentTopic);
    }
    return topics;
}

// The fields are topic, top line, cursor column and cursor row. The cursor is the same for each
// place, since the push test looks at topics and top lines only.
help::HelpPosition At(uint8_t topic, uint8_t top = 0) { return {topic, top, 10, 4}; }

TEST(HelpHistoryTest, PushKeepsTenAndSkipsTheSameTopicOnTop) {
    help::HelpHistory history;
    help::HistoryPush(history, At(1));
    help::HistoryPush(history, At(1, 7));
    EXPECT_EQ(Topics(history), (std::vector<int>{1}));
    EXPECT_EQ(history.history[0].topLine, 0) << "the first place of the topic stays";
    help::HistoryPush(history, At(2));
    help::HistoryPush(history, At(1));
    EXPECT_EQ(Topics(history), (std::vector<int>{1, 2, 1})) << "only the top entry counts";

    // Three entries are there already. Topics 10 to 16 fill the history to ten, and 17 is the
    // eleventh push, which drops the first topic 1.
    for (uint8_t t = 10; t < 18; ++t) {
        help::HistoryPush(history, At(t));
    }
    EXPECT_EQ(Topics(history), (std::vector<int>{2, 1, 10, 11, 12, 13, 14, 15, 16, 17}))
        << "the eleventh push dropped the oldest";
}

TEST(HelpHistoryTest, PopTakesTheNewestFirst) {
    help::HelpHistory history;
    help::HelpPosition entry;
    EXPECT_FALSE(help::HistoryPop(history, entry));
    // Four different values, so that two fields swapped on the way through the history would show.
    help::HistoryPush(history, {3, 5, 20, 9});
    help::HistoryPush(history, At(4));
    ASSERT_TRUE(help::HistoryPop(history, entry));
    EXPECT_EQ(entry.currentTopic, 4);
    ASSERT_TRUE(help::HistoryPop(history, entry));
    EXPECT_EQ(entry.currentTopic, 3);
    EXPECT_EQ(entry.topLine, 5);
    EXPECT_EQ(entry.cursorColumn, 20);
    EXPECT_EQ(entry.cursorRow, 9);
    EXPECT_FALSE(help::HistoryPop(history, entry));
}

} // namespace
