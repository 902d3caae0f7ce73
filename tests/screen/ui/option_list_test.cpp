// Option lists: where the rows, marks and labels stand, the bar moved by the keys (wrapping at
// both ends) and by the mouse (a click, a press slid to another row, a release beside the rows,
// a click outside), the keys handed back, and the record's life on the far heap.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "machine/far_heap.h"
#include "toolkit_fixture.h"
#include "ui/keyboard.h"
#include "ui/option_list.h"

namespace {

using ui::KeyCode;

// The expected positions hang together: the first row is the top plus 2 (3 + 2 = 5), the mark
// stands 5 columns in from the left edge (47 + 5 = 52), and the bar stops 3 columns short of both
// sides (47 + 3 = 50, 70 - 3 = 67). Changing one edge means changing the numbers derived from it.
constexpr int kTop = 3;
constexpr int kBottom = 10;
constexpr int kLeft = 47;
constexpr int kRight = 70;
constexpr int kFirstRow = 5; // item i on row 5 + i
constexpr int kMarkColumn = 52;
constexpr int kRegionLeft = 50;
constexpr int kRegionRight = 67;

constexpr uint8_t kFrame = 0x1E;
constexpr uint8_t kInner = 0x1F;
constexpr uint8_t kBar = 0x70;

// A tilde is not drawn; the letter after it gets the hotkey colour. In "F~ourth" that is the o, so
// a hotkey need not be the first letter.
const char* const kLabels[] = {"~First", "~Second", "~Third", "F~ourth"};
constexpr int kItems = 4;

struct Result {
    KeyCode key;
    int selected;
    bool operator==(const Result&) const = default;
};

void PrintTo(const Result& result, std::ostream* os) {
    *os << "{" << result.key << ", " << result.selected << "}";
}

// A four-row list opened at top 3, left 47 with the mark on row 2 and the bar on row 0, run
// again and again; every key it hands back is recorded with the bar's row.
class OptionListTest : public ui_test::ToolkitTest {
protected:
    OptionListTest() {
        Run([this] {
            ui::OptionList list;
            ui::OptionListInit(&list);
            ui::OptionListSetItems(list, kLabels, kItems);
            ui::OptionListOpen(list, kTop, kBottom, kLeft, kRight, kFrame, kInner, kBar, " Pick ");
            ui::OptionListMark(list, 2);
            ui::OptionListSelect(list, 0);
            // The loop has no exit, so after handing a key back the list is run again and a test
            // can type on. Keys that just move the bar stay inside OptionListRun and add nothing
            // to the results.
            for (;;) {
                const KeyCode key = ui::OptionListRun(list);
                results.push_back({key, ui::OptionListSelected(list)});
            }
        });
    }

    // Types `keys`: key names separated by spaces ("Up Down a").
    void Type(std::string_view keys) {
        while (!keys.empty()) {
            // For "Up Down a" the first space is at 2: "Up" is typed and 3 characters go, leaving
            // "Down a". With no space left, the whole rest is the name and is removed by its size,
            // because npos + 1 would be 0 and the loop would never end. The space key itself has
            // to be spelled "Space".
            const size_t space = keys.find(' ');
            harness.TypeKey(keys.substr(0, space));
            keys.remove_prefix(space == std::string_view::npos ? keys.size() : space + 1);
        }
    }

    // The rows whose whole region is in the bar's colour, and whose cells beside it are not.
    std::vector<int> BarRows() const {
        std::vector<int> rows;
        for (int i = 0; i < kItems; ++i) {
            const int row = kFirstRow + i;
            // The cells at columns 49 and 68 must differ from the bar, so a bar drawn too wide
            // counts as unlit, just like one with a gap. Comparing the answer with a one-element
            // list therefore also catches an old row left lit.
            bool lit = harness.Attr(kRegionLeft - 1, row) != kBar &&
                       harness.Attr(kRegionRight + 1, row) != kBar;
            for (int column = kRegionLeft; column <= kRegionRight; ++column) {
                lit = lit && harness.Attr(column, row) == kBar;
            }
            if (lit) {
                rows.push_back(i);
            }
        }
        return rows;
    }

    std::vector<Result> results;
};

TEST_F(OptionListTest, RowsMarksAndLabelsStandFourColumnsInTwoRowsDown) {
    EXPECT_EQ(harness.Picture(kFirstRow, kFirstRow + kItems - 1, 51, 62), "( ) First\n"
                                                                          "( ) Second\n"
                                                                          "(*) Third\n"
                                                                          "( ) Fourth");
    EXPECT_EQ(harness.Char(51, 5), '(');
    EXPECT_EQ(harness.Char(55, 5), 'F');
    // Read on the second row because the bar lies on the first and covers its hotkey colour.
    EXPECT_EQ(harness.Attr(55, 6), tk->HotkeyColour) << "the S of Second";
    EXPECT_EQ(harness.Attr(56, 6), kInner);
    EXPECT_EQ(harness.Attr(kLeft, kTop), kFrame);
    EXPECT_EQ(BarRows(), std::vector<int>{0});
    const host::headless::CursorView cursor = harness.Cursor();
    EXPECT_EQ(cursor.column, kMarkColumn);
    EXPECT_EQ(cursor.row, kFirstRow);
    EXPECT_TRUE(results.empty());
}

struct KeyCase {
    const char* name;
    const char* keys;
    std::vector<Result> results;
    int bar; // the bar's row afterwards
};

class OptionListKeyTest : public OptionListTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(OptionListKeyTest, MovesTheBarOrHandsTheKeyBack) {
    Type(GetParam().keys);
    EXPECT_EQ(results, GetParam().results);
    EXPECT_EQ(BarRows(), std::vector<int>{GetParam().bar});
    EXPECT_EQ(harness.Cursor().row, kFirstRow + GetParam().bar);
    EXPECT_EQ(harness.Cursor().column, kMarkColumn);
}

// The bar starts on row 0, so "End Down" goes 0, 3, 0 and "Up s" goes 0, 3 and then hands back 's'
// with row 3: typing a hotkey letter does not move the bar to Second. The names become part of the
// test names, so they may hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Keys, OptionListKeyTest,
    ::testing::Values(KeyCase{"UpOnTheFirstRowGoesToTheLast", "Up", {}, 3},
                      KeyCase{"DownOnTheLastRowGoesToTheFirst", "End Down", {}, 0},
                      KeyCase{"DownStepsOneRow", "Down Down", {}, 2},
                      KeyCase{"HomeGoesToTheFirst", "Down Down Home", {}, 0},
                      KeyCase{"EnterComesBackWithoutMoving", "Down Enter", {{13, 1}}, 1},
                      KeyCase{"EscComesBack", "Esc", {{27, 0}}, 0},
                      KeyCase{"ALetterComesBackAsTyped", "Up s", {{'s', 3}}, 3},
                      KeyCase{"OtherKeysComeBack",
                              "Space PgDn Tab F10",
                              {{32, 0}, {ui::kKeyPgDn, 0}, {9, 0}, {ui::kKeyF10, 0}},
                              0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(OptionListTest, AClickOnTheThirdRowComesBackAsASpaceWithTheBarThere) {
    harness.Click(60, kFirstRow + 2);
    EXPECT_EQ(results, (std::vector<Result>{{32, 2}}));
    EXPECT_EQ(BarRows(), std::vector<int>{2});
    EXPECT_EQ(harness.Cursor().row, kFirstRow + 2);
}

TEST_F(OptionListTest, AClickOutsideTheWindowComesBackAsEscAndLeavesTheBar) {
    // Moving to row 1 first shows that the Esc answer (27) neither resets the bar nor moves it.
    harness.TypeKey("Down");
    harness.Click(10, 20);
    EXPECT_EQ(results, (std::vector<Result>{{27, 1}}));
    EXPECT_EQ(BarRows(), std::vector<int>{1});
}

TEST_F(OptionListTest, APressSlidToAnotherRowChoosesTheRowOfTheRelease) {
    harness.MoveMouse(55, kFirstRow);
    harness.PressMouse();
    harness.MoveMouse(55, kFirstRow + 1);
    harness.MoveMouse(55, kFirstRow + 3);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(BarRows(), std::vector<int>{3}) << "the row under the held button lights up";
    harness.ReleaseMouse();
    EXPECT_EQ(results, (std::vector<Result>{{32, 3}}));
    EXPECT_EQ(BarRows(), std::vector<int>{3});
}

TEST_F(OptionListTest, AReleaseBesideEveryRowKeepsTheOldRowAndTheRunGoesOn) {
    harness.TypeKey("Down");
    // The press lands on the last row, so the bar must later return from there to row 1, where it
    // was before the press.
    harness.MoveMouse(55, kFirstRow + 3);
    harness.PressMouse();
    harness.MoveMouse(55, kBottom - 1); // inside the window, below the rows
    harness.ReleaseMouse();
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(BarRows(), std::vector<int>{1});
    // Enter proves that the same run is still waiting, and its result shows that the selected row
    // agrees with the bar on the screen.
    harness.TypeKey("Enter");
    EXPECT_EQ(results, (std::vector<Result>{{13, 1}}));
}

// A fixture of its own, since the constructor of OptionListTest already starts a program with an
// open list.
class OptionListRecordTest : public ui_test::ToolkitTest {};

TEST_F(OptionListRecordTest, AListAllocatedByInitIsReleasedWithItsWindowAndRows) {
    size_t used_open = 0;
    size_t used_after = 0;
    Run([&] {
        machine::FarHeap& heap = machine::Pc().Far();
        ui::OptionList* list = ui::OptionListInit(nullptr);
        ASSERT_NE(list, nullptr);
        ui::OptionListSetItems(*list, nullptr, 3); // the owner writes the labels
        ui::OptionListOpen(*list, 4, 10, 10, 30, kFrame, kInner, kBar, " T ");
        ui::OptionListSelect(*list, 1);
        // Measured while the window is open; after the close and the free the memory would no
        // longer show.
        used_open = heap.Used();
        ui::OptionListClose(*list);
        ui::OptionListFree(list, 1);
        used_after = heap.Used();
        machine::Pc().Exit(0);
    });
    // More than the record's own size must be in use, which shows that opening took memory beyond
    // what Init allocated.
    EXPECT_GT(used_open, sizeof(ui::OptionList));
    EXPECT_EQ(used_after, 0U);
    // Rows 4 to 11 are eight blank lines joined by seven line breaks. The area reaches one row
    // below and two columns right of the window, so remains beside it would show too.
    EXPECT_EQ(harness.Picture(4, 11, 10, 32), std::string(7, '\n'))
        << "the screen under the window is back";
}

} // namespace
