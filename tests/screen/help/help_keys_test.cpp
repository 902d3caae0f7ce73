// The help window's keys: moving the cursor and the page, keywords by cursor and Tab, following
// them, help on help, the index and the back history, within a request and across requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/help_viewer.h"
#include "help_fixture.h"
#include "sample_help.h"

namespace {

using help_test::HelpFileBuilder;
using help_test::kLegend;

// Presses keys in an open help window and compares three things after them: the first line shown,
// the cursor's cell, and the text or colours painted. Every test calls OpenHelp first, since that
// binds the viewer which the place and the history are read from. Steps build on each other:
// cursor, page, history and the text typed in the index carry over from one key to the next, so a
// key added in the middle shifts the expectations after it. Only the table of cursor and page keys
// starts afresh for each row.
class HelpKeysTest : public help_test::HelpTest {
protected:
    // The top is a line index from 0, while column and row are screen cells counted from 1. Text
    // starts at row 4, so the cursor's line is top + row - 4. Column 10 is the cell just left of
    // the text, where Home goes.
    struct Place {
        int top;
        int column;
        int row;
        bool operator==(const Place&) const = default;
    };

    // Takes the top line from the viewer but the cursor from the machine's screen, so a cursor
    // kept right internally and placed wrongly still fails.
    Place Now() const { return {hv->topLine, harness.Cursor().column, harness.Cursor().row}; }

    void Type(const std::vector<std::string>& keys) {
        for (const std::string& key : keys) {
            harness.TypeKey(key);
        }
    }

    // The attributes of the two keywords of topic 1's second row.
    std::string KeywordColours() const { return harness.AttrPicture(5, 5, 15, 32, kLegend); }
};

std::string Joined(const std::vector<std::string>& keys) {
    std::string out;
    for (const std::string& key : keys) {
        out += key + ' ';
    }
    return out;
}

// The 18 text rows make a page step 17 lines, keeping one line in view. The first PgDn only takes
// the cursor to row 21; the next give top 17, then 34, held at 25.
TEST_F(HelpKeysTest, CursorAndPageKeys) {
    OpenHelp(help_test::SampleFile(), 1); // 40 lines: the last page starts at line 25
    const struct {
        std::vector<std::string> keys;
        int top;
        int column;
        int row;
    } cases[] = {
        {{}, 0, 10, 4},
        {{"Up"}, 0, 10, 4},
        {{"Left"}, 0, 10, 4},
        {{"Right", "Right"}, 0, 12, 4},
        {{"End"}, 0, 71, 4},
        {{"End", "Right"}, 0, 71, 4},
        {{"End", "Home"}, 0, 10, 4},
        {{"Down", "Down"}, 0, 10, 6},
        {{"PgDn"}, 0, 10, 21},
        {{"PgDn", "Down"}, 1, 10, 21},
        {{"PgDn", "PgDn"}, 17, 10, 21},
        {{"PgDn", "PgDn", "PgDn"}, 25, 10, 21},
        {{"PgDn", "PgDn", "PgUp"}, 17, 10, 4},
        {{"PgDn", "PgDn", "PgUp", "PgUp"}, 0, 10, 4},
        {{"PgDn", "PgDn", "PgUp", "Up"}, 16, 10, 4},
        {{"Down", "Ctrl+End"}, 25, 10, 5},
        {{"Ctrl+PgDn"}, 25, 10, 4},
        {{"Ctrl+End", "Down", "Ctrl+Home"}, 0, 10, 5},
        {{"Ctrl+PgDn", "Ctrl+PgUp"}, 0, 10, 4},
    };
    for (const auto& c : cases) {
        // Opening topic 1 again starts it at the top with the cursor at its first cell, so no row
        // depends on the keys of the one before.
        Reopen(1);
        Type(c.keys);
        EXPECT_EQ(Now(), (Place{c.top, c.column, c.row})) << Joined(c.keys);
    }
}

TEST_F(HelpKeysTest, CtrlEndShowsTheLastLineOnTheFifteenthRow) {
    OpenHelp(help_test::SampleFile(), 1);
    harness.TypeKey("Ctrl+End");
    EXPECT_EQ(harness.Picture(17, 21, 11, 71), "Line 39\nLine 40\n\n\n");
    harness.TypeKey("Ctrl+Home");
    EXPECT_EQ(harness.Picture(4, 4, 11, 71), "First line.");
}

// The keywords fill columns 15 to 20 and 26 to 32 of row 5, with five plain cells between, which
// gives the 18 letters of each colour string.
TEST_F(HelpKeysTest, TabWalksTheKeywordsAndTheCursorLightsThem) {
    OpenHelp(help_test::SampleFile(), 1);
    EXPECT_EQ(KeywordColours(), "kkkkkkpppppkkkkkkk");
    harness.TypeKey("Tab");
    EXPECT_EQ(Now(), (Place{0, 15, 5}));
    EXPECT_EQ(KeywordColours(), "ccccccpppppkkkkkkk");
    harness.TypeKey("Tab");
    EXPECT_EQ(Now(), (Place{0, 26, 5}));
    EXPECT_EQ(KeywordColours(), "kkkkkkpppppccccccc");
    harness.TypeKey("Tab");
    EXPECT_EQ(Now(), (Place{0, 15, 5})) << "from the last to the first";
    harness.TypeKey("Shift+Tab");
    EXPECT_EQ(Now(), (Place{0, 26, 5})) << "and back";
    // Column 27 is still inside the second keyword; two steps left reach 25, the first plain cell
    // before it.
    harness.TypeKey("Right");
    EXPECT_EQ(KeywordColours(), "kkkkkkpppppccccccc") << "still on it";
    harness.TypeKey("Left");
    harness.TypeKey("Left");
    EXPECT_EQ(KeywordColours(), "kkkkkkpppppkkkkkkk") << "off it";
    // Five steps from column 25 end on 20, the first keyword's last cell: any of its cells lights
    // it, not just the one Tab picks.
    harness.TypeKey("Left");
    harness.TypeKey("Left");
    harness.TypeKey("Left");
    harness.TypeKey("Left");
    harness.TypeKey("Left");
    EXPECT_EQ(KeywordColours(), "ccccccpppppkkkkkkk") << "the cursor moved onto the first";

    // The first Tab after a page change goes to the first keyword.
    Type({"Tab", "Ctrl+PgDn", "Home", "Ctrl+PgUp", "Tab"});
    EXPECT_EQ(Now(), (Place{0, 15, 5}));
    // A page without keywords.
    Type({"Ctrl+PgDn", "Home", "Tab"});
    // With no keyword to go to, Tab leaves the cursor where Home put it.
    EXPECT_EQ(Now(), (Place{25, 10, 5}));
}

TEST_F(HelpKeysTest, EnterFollowsAKeywordAndAltF1ComesBack) {
    OpenHelp(help_test::SampleFile(), 1);
    harness.TypeKey("Enter");
    EXPECT_EQ(hv->currentTopic, 1) << "no keyword lit";
    Type({"Tab", "Tab", "Enter"});
    EXPECT_EQ(harness.Picture(4, 5, 11, 71), "Topic three.\n");
    EXPECT_EQ(Now(), (Place{0, 10, 4}));
    harness.TypeKey("Alt+F1");
    EXPECT_EQ(hv->currentTopic, 1);
    // The history restores the cursor as well as the topic, so the keyword that was followed is
    // lit again and Enter would follow it once more.
    EXPECT_EQ(Now(), (Place{0, 26, 5}));
    EXPECT_EQ(KeywordColours(), "kkkkkkpppppccccccc");
    harness.TypeKey("Alt+F1");
    EXPECT_EQ(hv->currentTopic, 1) << "an empty history";
}

TEST_F(HelpKeysTest, HelpOnHelpAndTheIndex) {
    OpenHelp(help_test::SampleFile(), 1);
    harness.TypeKey("Down");
    harness.TypeKey("F1");
    EXPECT_EQ(harness.Picture(4, 5, 11, 71), "Help on help.\nKeys and the mouse.");
    // A second entry for the same page would make the two Alt+F1 presses below end on help on help
    // instead of topic 1.
    harness.TypeKey("F1");
    EXPECT_EQ(hv->historyCount, 1) << "F1 on help on help does nothing";
    harness.TypeKey("Shift+F1");
    EXPECT_EQ(harness.Picture(4, 7, 11, 71), "Index of help\n\n Apple\n Banana");
    // The index opens with the cursor on the blank row above Apple, in the column where the
    // entries' names begin.
    EXPECT_EQ(Now(), (Place{0, 12, 5}));
    harness.TypeKey("Alt+F1");
    harness.TypeKey("Alt+F1");
    EXPECT_EQ(hv->currentTopic, 1);
    EXPECT_EQ(Now(), (Place{0, 10, 5}));
}

TEST_F(HelpKeysTest, AltF1AfterReopeningComesBackToWhereHelpWasLeft) {
    OpenHelp(help_test::SampleFile(), 1);
    Type({"PgDn", "PgDn", "Right"});
    // The new topic must be set before F2, because the program reads it when that key makes it
    // open help again. Esc has by then put the place in topic 1 into the history.
    topic = 3;
    harness.TypeKey("Esc");
    harness.TypeKey("F2");
    EXPECT_EQ(hv->currentTopic, 3);
    harness.TypeKey("Alt+F1");
    EXPECT_EQ(hv->currentTopic, 1);
    EXPECT_EQ(Now(), (Place{17, 11, 21}));
    EXPECT_EQ(harness.Picture(4, 4, 11, 71), "Line 18");
}

TEST_F(HelpKeysTest, TheHistoryKeepsTenPlaces) {
    HelpFileBuilder file;
    for (int t = 1; t <= 12; ++t) {
        // Each topic holds one keyword leading to the next, and 12 % 12 + 1 leads topic 12 back to
        // 1, so Tab and Enter are enough to walk on.
        file.Topic(t, "Topic " + std::to_string(t) + " " +
                          help_test::Keyword(4, t % 12 + 1, "next") + "$");
    }
    OpenHelp(file.Build(), 1);
    // Eleven jumps leave topics 1 to 11 behind, one more than the history holds; the oldest goes,
    // and 11 down to 2 remain.
    for (int i = 0; i < 11; ++i) {
        Type({"Tab", "Enter"}); // topic 1 to 12
    }
    ASSERT_EQ(hv->currentTopic, 12);
    EXPECT_EQ(hv->historyCount, 10);
    for (int t = 11; t >= 2; --t) {
        harness.TypeKey("Alt+F1");
        EXPECT_EQ(hv->currentTopic, t);
    }
    harness.TypeKey("Alt+F1");
    EXPECT_EQ(hv->currentTopic, 2) << "topic 1 was dropped";
}

TEST_F(HelpKeysTest, TheIndexSearchesAsYouType) {
    OpenHelp(help_test::SampleFile(), 255);
    const struct {
        const char* key;
        Place place;
        const char* lit; // the entry under the cursor
    } steps[] = {
        {"b", {0, 13, 7}, "Banana"}, // just after its first letter
        {"e", {0, 14, 8}, "Berry"},  //
        {"Backspace", {0, 13, 7}, "Banana"},
        {"Backspace", {0, 12, 6}, "Apple"}, // an empty text: the first entry
        {"d", {0, 13, 10}, "Date"},
    };
    // Typed letters add up to one search text, and the cursor stands after the matched part:
    // column 12 plus its length. So "b" gives 13 and "be" gives 14 on Berry.
    for (const auto& step : steps) {
        harness.TypeKey(step.key);
        EXPECT_EQ(Now(), step.place) << step.key;
        const int row = step.place.row;
        const std::string name = step.lit;
        EXPECT_EQ(harness.Picture(row, row, 12, 11 + static_cast<int>(name.size())), name);
        EXPECT_EQ(harness.Attr(12, row), help_test::kCurrent) << step.key << ": lit";
    }
    // The last search text was "d"; had it been kept, this would look for "dc" and not find
    // Cherry.
    harness.TypeKey("Right");
    harness.TypeKey("c");
    EXPECT_EQ(Now(), (Place{0, 13, 9})) << "another key started a new search";

    // An entry on the first or last row of the text, or off the page, scrolls it to the top.
    Type({"Home", "y"});
    EXPECT_EQ(Now(), (Place{13, 13, 18})) << "Yam, on the last page";
    Type({"Home", "b"});
    EXPECT_EQ(Now(), (Place{1, 13, 6})) << "Banana, the page from the second line";
    EXPECT_EQ(harness.Picture(6, 6, 12, 17), "Banana");
    Type({"Ctrl+PgUp", "p"});
    EXPECT_EQ(Now(), (Place{13, 13, 7})) << "Peach, from the last row";
    EXPECT_EQ(harness.Picture(7, 7, 12, 16), "Peach");
    Type({"Backspace"});
    EXPECT_EQ(Now(), (Place{0, 12, 6}));
    // No entry matches, so the column stays at 12 however many letters are typed.
    Type({"z", "z", "z"});
    EXPECT_EQ(Now(), (Place{13, 12, 20})) << "past the last entry: the row after it";
}

TEST_F(HelpKeysTest, TheIndexSecondPageFindsTheRightRow) {
    OpenHelp(help_test::SampleFile(), 255);
    for (int i = 0; i < 17; ++i) {
        harness.TypeKey("Down"); // from row 5 to 21, then one line down
    }
    ASSERT_EQ(hv->topLine, 1);
    EXPECT_EQ(harness.Picture(4, 6, 11, 71), "\n Apple\n Banana");
    harness.TypeKey("c");
    EXPECT_EQ(Now(), (Place{1, 13, 8}));
    EXPECT_EQ(harness.Picture(8, 8, 12, 17), "Cherry");
    EXPECT_EQ(harness.Attr(12, 8), help_test::kCurrent);
    // The search alone lights the entry, so Enter follows it without a Tab.
    harness.TypeKey("Enter");
    EXPECT_EQ(hv->currentTopic, 1) << "Cherry leads to topic 1";
}

TEST_F(HelpKeysTest, SearchKeysDoNothingInATopic) {
    OpenHelp(help_test::SampleFile(), 1);
    const std::string page = TextArea();
    // Covers a letter, a space, a deletion and a symbol, each of which could be taken for search
    // input; neither the cursor nor the text may change.
    Type({"b", "Space", "Backspace", "~"});
    EXPECT_EQ(Now(), (Place{0, 10, 4}));
    EXPECT_EQ(TextArea(), page);
}

} // namespace
