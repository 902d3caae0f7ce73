// Dialog control lists: how the focus moves between editors and buttons and their groups, the
// keys and clicks handed back to the dialog, clicks on items while another one runs, a run
// entered with the button held, the limits, the item operations and the record's life.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "machine/far_heap.h"
#include "toolkit_fixture.h"
#include "ui/io_list.h"
#include "ui/keyboard.h"
#include "ui/screen_cells.h"

namespace {

using ui::KeyCode;
using ui_test::ToolkitTest;

// The key the test dialog waits for before it runs the list again.
constexpr int kResume = ui::kKeyF12;
constexpr uint8_t kLeftMark = 16; // ► of the default button style

// Items E0 E1 E2 B3 B4: three editors, the middle one closing its group, then two buttons.
struct Place {
    // Both count from 1, as on the harness's screen: an editor at column 10 starts at index 9 of
    // the row's text.
    int column;
    int row;
};
constexpr Place kEditors[] = {{10, 4}, {10, 6}, {10, 8}};
constexpr Place kButtons[] = {{50, 4}, {50, 7}};
constexpr int kEditorWidth = 20;
// The face covers this many cells and the shadow takes the next one, so a button at column 50
// fills 50 to 59 and has its shadow character, 220, at column 60.
constexpr int kButtonWidth = 10;
const char* const kTexts[] = {"alpha", "beta", "gamma"};

void AddEditor(ui::IOList& list, int column, int row, const char* text, int end_of_group) {
    ui::LineEditor editor;
    ui::EditorCreate(&editor, column, row, kEditorWidth, 0x1F, text);
    ui::IOListAddEditor(list, editor, end_of_group);
    // The list has made its own copy by now, so the local editor's region has to be given back
    // here.
    ui::RegionFree(editor.region);
}

void AddButton(ui::IOList& list, int column, int row, const char* label) {
    ui::PushButton button;
    ui::ButtonCreate(&button, column, row, kButtonWidth, label, 1);
    ui::IOListAddButton(list, button);
}

// The order of adding fixes the item numbers, so buttons[0] is item 3 and buttons[1] is item 4.
// The groups are {E0, E1}, {E2} and {B3, B4}: E2 needs no end mark, because the change to buttons
// closes its group.
void BuildFive(ui::IOList& list) {
    for (int i = 0; i < 3; ++i) {
        AddEditor(list, kEditors[i].column, kEditors[i].row, kTexts[i], i == 1 ? 1 : 0);
    }
    // The ~ is not drawn. It marks the letter after it, which gets a colour of its own.
    AddButton(list, kButtons[0].column, kButtons[0].row, "~Ok");
    AddButton(list, kButtons[1].column, kButtons[1].row, "Cancel");
}

// A dialog around a list on a machine of its own: it runs the list (from `start` the first
// time, at once or after kResume), records the key handed back, and waits for kResume before
// running it again.
class ListDialog {
public:
    explicit ListDialog(int start, std::function<void(ui::IOList&)> build = BuildFive,
                        bool wait_first = false) {
        // The builder is moved into the program's closure, because the constructor's parameter is
        // gone while the program still runs.
        harness.Start([this, start, build = std::move(build), wait_first] {
            ui::ToolkitScope scope(machine::Pc());
            ui::ToolkitSetUp();
            ui::IOList own;
            ui::IOListInit(&own);
            build(own);
            ui::IOListDraw(own);
            // Published before the first wait or run, so the test can inspect or change the list
            // before IOListRun sees it.
            list = &own;
            // Gives the test a chance to hold a mouse button or set the current item before the
            // first run begins.
            if (wait_first) {
                WaitForResume();
            }
            int next = start;
            for (;;) {
                results.push_back(ui::IOListRun(own, next));
                // -1 tells later runs to keep the current item; passing start again would throw
                // the focus back.
                next = -1;
                WaitForResume();
            }
        });
    }

    // Meant for the time between runs, when the program sits in WaitForResume. During a run the
    // key would go to the list instead.
    void Resume() { harness.TypeKey(kResume); }

    // The buttons showing focus marks, by item number: "3", "34" or "".
    std::string MarkedButtons() const {
        std::string marked;
        for (int b = 0; b < 2; ++b) {
            // A focused button shows its mark in the first cell of its face, so that one cell
            // decides. The digits assume the layout of BuildFive, where the first button is item
            // 3.
            if (harness.Char(kButtons[b].column, kButtons[b].row) == kLeftMark) {
                marked += static_cast<char>('3' + b);
            }
        }
        return marked;
    }

    int Current() const { return ui::IOListCurrent(*list); }

    // Points into the program's own stack frame, which lasts because the loop in the constructor
    // has no end.
    ui::IOList* list = nullptr;
    // Grows by one when a run returns, so an empty vector means that the first run is still going
    // on.
    std::vector<KeyCode> results;
    // Last, so that the program stops before the records it fills go.
    host::headless::Harness harness;

private:
    static void WaitForResume() {
        // Any other key typed during the wait is read and dropped, so it cannot leak into the next
        // run.
        while (ui::PollKey() != kResume) {
        }
    }
};

class IOListRecordTest : public ToolkitTest {};

struct FocusCase {
    const char* name;
    int start;
    int key;
    int current;                   // after the key
    std::optional<KeyCode> result; // the key handed back, or nothing while the run goes on
};

TEST(IOListFocus, TabArrowsAndEnterMoveThroughTheGroups) {
    using namespace ui;
    // Tab goes to the first item of the next group and Shift+Tab to the last item of the previous
    // one, both wrapping round: Shift+Tab from B4 gives E2, and from E0 gives B4. Arrows stay
    // inside a group and are handed back at its edge, except Up on E0, which is swallowed. Enter
    // in E0 moves on as Down does, but on a button it ends the run. Alt+O comes back to the dialog
    // with the focus still on B4, so the list does not act on marked letters itself.
    const FocusCase cases[] = {
        {"Tab from E0 jumps over its group to E2", 0, kKeyTab, 2, {}},
        {"Tab from E1 to E2", 1, kKeyTab, 2, {}},
        {"Tab from E2 to B3", 2, kKeyTab, 3, {}},
        {"Tab from B3 wraps past B4 to E0", 3, kKeyTab, 0, {}},
        {"Tab from B4 wraps to E0", 4, kKeyTab, 0, {}},
        {"Shift+Tab from B4 to E2", 4, kKeyShiftTab, 2, {}},
        {"Shift+Tab from E2 to E1", 2, kKeyShiftTab, 1, {}},
        {"Shift+Tab from E1 wraps to B4", 1, kKeyShiftTab, 4, {}},
        {"Shift+Tab from E0 wraps to B4", 0, kKeyShiftTab, 4, {}},
        {"Down from E0 to E1", 0, kKeyDown, 1, {}},
        {"Down from E1 ends its group", 1, kKeyDown, 1, kKeyDown},
        {"Down from E2 ends its group", 2, kKeyDown, 2, kKeyDown},
        {"Down from B3 to B4", 3, kKeyDown, 4, {}},
        {"Down from B4 is handed back", 4, kKeyDown, 4, kKeyDown},
        {"Up from E0 does nothing", 0, kKeyUp, 0, {}},
        {"Up from E1 to E0", 1, kKeyUp, 0, {}},
        {"Up from E2 is handed back", 2, kKeyUp, 2, kKeyUp},
        {"Up from B3 is handed back", 3, kKeyUp, 3, kKeyUp},
        {"Up from B4 to B3", 4, kKeyUp, 3, {}},
        {"Enter in E0 to E1", 0, kKeyEnter, 1, {}},
        {"Enter in E1 is handed back", 1, kKeyEnter, 1, kKeyEnter},
        {"Enter on B3 presses it", 3, kKeyEnter, 3, kKeyEnter},
        {"Enter on B4 presses it", 4, kKeyEnter, 4, kKeyEnter},
        {"Esc in an editor", 0, kKeyEsc, 0, kKeyEsc},
        {"a letter on a button", 3, 'x', 3, KeyCode{'x'}},
        {"Alt+O on a button", 4, kKeyAltO, 4, kKeyAltO},
        {"a letter in an editor is typed", 2, 'x', 2, {}},
    };
    for (const FocusCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh dialog for each row, so text, focus and results from one case cannot affect the
        // next.
        ListDialog t(c.start);
        ASSERT_EQ(t.Current(), c.start);
        t.harness.TypeKey(c.key);
        EXPECT_EQ(t.Current(), c.current);
        // A key handed back ends the run, and the program then waits for kResume. Without a result
        // the run is still active, so the focus must be visible on the screen.
        if (c.result) {
            EXPECT_EQ(t.results, std::vector<KeyCode>{*c.result});
            EXPECT_EQ(t.MarkedButtons(), "") << "no button keeps its marks after the run";
            continue;
        }
        EXPECT_TRUE(t.results.empty());
        if (c.current >= 3) {
            EXPECT_EQ(t.MarkedButtons(), std::string(1, static_cast<char>('0' + c.current)));
        } else {
            EXPECT_EQ(t.MarkedButtons(), "");
            // The current number alone would not prove that the editor is running; the text cursor
            // standing in its row does.
            EXPECT_EQ(t.harness.Cursor().row, kEditors[c.current].row) << "that editor runs";
            EXPECT_EQ(t.harness.Cursor().style, machine::CursorStyle::Underline);
        }
    }
}

TEST(IOListRun, EachRunGoesOnWhereTheFocusWas) {
    ListDialog d(0);
    // The cursor of a new editor stands after its text, so the digit is appended and gives alpha1.
    d.harness.TypeText("1");
    d.harness.TypeKey(ui::kKeyDown);
    d.harness.TypeText("2");
    d.harness.TypeKey(ui::kKeyDown); // E1 closes its group
    EXPECT_EQ(d.results, std::vector<KeyCode>{ui::kKeyDown});
    EXPECT_STREQ(ui::IOListGetText(*d.list, 0), "alpha1");
    EXPECT_STREQ(ui::IOListGetText(*d.list, 1), "beta2");
    // The second run gets -1 as its start, so it re-enters E1 rather than E0, and the 3 lands
    // behind the 2 typed earlier.
    d.Resume();
    d.harness.TypeText("3");
    EXPECT_STREQ(ui::IOListGetText(*d.list, 1), "beta23") << "E1 again, its cursor kept";
}

TEST(IOListRun, EnterOnTheOnlyEditorIsHandedBack) {
    // The editor is added without an end-of-group mark, but the end of the list closes its group
    // as well, so Enter has nowhere to move.
    ListDialog d(0, [](ui::IOList& l) { AddEditor(l, 10, 4, "one", 0); });
    d.harness.TypeText("x");
    d.harness.TypeKey(ui::kKeyEnter);
    EXPECT_EQ(d.results, std::vector<KeyCode>{ui::kKeyEnter});
    EXPECT_EQ(d.Current(), 0);
    EXPECT_STREQ(ui::IOListGetText(*d.list, 0), "onex");
}

TEST(IOListRun, AButtonFlashesOnEnterAndLosesItsMarks) {
    ListDialog d(3);
    EXPECT_EQ(d.MarkedButtons(), "3");
    const int before = d.harness.Waits();
    d.harness.TypeKey(ui::kKeyEnter);
    EXPECT_EQ(d.results, std::vector<KeyCode>{ui::kKeyEnter});
    // The flash has to stay visible for a moment, so handling the key must make the machine wait
    // at least once more.
    EXPECT_GT(d.harness.Waits(), before);
    EXPECT_EQ(d.harness.Char(kButtons[0].column, kButtons[0].row), 0) << "raised, without marks";
    // The shadow is back beside the face, which shows that the button was raised again after the
    // flash.
    EXPECT_EQ(d.harness.Char(kButtons[0].column + kButtonWidth, kButtons[0].row), 220);
}

TEST(IOListRun, AClickOnAButtonWhileAnEditorRunsPressesIt) {
    ListDialog d(0);
    d.harness.MoveMouse(kButtons[1].column + 3, kButtons[1].row);
    d.harness.PressMouse();
    EXPECT_TRUE(d.results.empty()) << "the button is tracked until the release";
    // The result comes with the release, and it is the same Enter code that the keyboard gives, so
    // a dialog can treat both alike.
    d.harness.ReleaseMouse();
    EXPECT_EQ(d.results, std::vector<KeyCode>{ui::kKeyEnter});
    EXPECT_EQ(d.Current(), 4);
    EXPECT_EQ(d.MarkedButtons(), "");
}

TEST(IOListRun, AClickOnAnotherEditorMovesTheFocusAndTheCursor) {
    ListDialog d(0);
    // Column 13 lies 3 cells into an editor that starts at column 10, so the cursor goes to 3 and
    // the ! splits gamma into gam and ma.
    d.harness.Click(kEditors[2].column + 3, kEditors[2].row);
    EXPECT_TRUE(d.results.empty()) << "the run goes on in E2";
    EXPECT_EQ(d.Current(), 2);
    EXPECT_EQ(d.list->editors[2].cursor, 3);
    EXPECT_EQ(d.harness.Cursor().column, kEditors[2].column + 3);
    EXPECT_EQ(d.harness.Cursor().row, kEditors[2].row);
    d.harness.TypeText("!");
    EXPECT_STREQ(ui::IOListGetText(*d.list, 2), "gam!ma");
}

TEST(IOListRun, AClickOnEmptySpaceIsHandedBack) {
    ListDialog d(3);
    // This cell belongs to no item. The run therefore ends at the press with -1, without waiting
    // for the release, and the focus stays where it was.
    d.harness.MoveMouse(30, 20);
    d.harness.PressMouse();
    EXPECT_EQ(d.results, std::vector<KeyCode>{-1});
    EXPECT_EQ(d.Current(), 3);
    EXPECT_EQ(d.MarkedButtons(), "") << "the focused button is drawn without its marks";
    d.harness.ReleaseMouse();
}

TEST(IOListRun, ARunEnteredWithTheButtonHeldOverAButtonTracksIt) {
    ListDialog d(0, BuildFive, true);
    d.harness.MoveMouse(kButtons[0].column + 4, kButtons[0].row);
    // Pressed while the dialog is still waiting, so the list does not see the press begin and has
    // to find the button already down.
    d.harness.PressMouse();
    d.Resume(); // the dialog runs the list with the button down
    EXPECT_TRUE(d.results.empty()) << "tracking the press";
    // A button that is being tracked shows no focus marks. Its pressed face covers the cell where
    // the shadow stood, so 220 is gone from there.
    EXPECT_EQ(d.harness.Char(kButtons[0].column, kButtons[0].row), 0);
    EXPECT_NE(d.harness.Char(kButtons[0].column + kButtonWidth, kButtons[0].row), 220)
        << "the face is pressed over its end";
    d.harness.ReleaseMouse();
    EXPECT_EQ(d.results, std::vector<KeyCode>{ui::kKeyEnter});
    EXPECT_EQ(d.Current(), 3);
}

TEST(IOListRun, ARunEnteredWithTheButtonHeldOverAnEditorFocusesIt) {
    ListDialog d(0, BuildFive, true);
    d.harness.MoveMouse(kEditors[1].column + 2, kEditors[1].row);
    d.harness.PressMouse();
    d.Resume();
    d.harness.ReleaseMouse();
    EXPECT_TRUE(d.results.empty());
    EXPECT_EQ(d.Current(), 1);
    // The held button also places the cursor: column 12 minus the editor's column 10 gives 2.
    EXPECT_EQ(d.list->editors[1].cursor, 2);

    d.harness.MoveMouse(70, 20); // then held elsewhere: handed back at once
    d.harness.PressMouse();
    EXPECT_EQ(d.results, std::vector<KeyCode>{-1});
    // The button is still down over empty space, so the new run returns -1 again without a new
    // press.
    d.Resume();
    EXPECT_EQ(d.results, (std::vector<KeyCode>{-1, -1}));
    d.harness.ReleaseMouse();
}

TEST(IOListRun, SetCurrentBeyondTheLastItemSelectsIt) {
    // Starting with -1 makes the run keep the current item, so the value set below is not
    // overwritten.
    ListDialog d(-1, BuildFive, true);
    ui::IOListSetCurrent(*d.list, 7);
    EXPECT_EQ(d.Current(), 4);
    // The setter limits values above the item count: with five items, 7 becomes 4. The count
    // itself, 5, passes unchanged and is brought down to 4 when the run starts.
    ui::IOListSetCurrent(*d.list, 5); // the item count itself waits for the run
    EXPECT_EQ(d.Current(), 5);
    d.Resume();
    EXPECT_EQ(d.Current(), 4);
    EXPECT_EQ(d.MarkedButtons(), "4");
}

TEST_F(IOListRecordTest, ItemOperationsActOnlyOnEditors) {
    std::vector<bool> nulls;
    std::string gamma;
    std::string delta;
    uint8_t before_drawing = 0;
    std::string label;
    int cursor = 0;
    Run([&] {
        ui::IOList l;
        ui::IOListInit(&l);
        BuildFive(l);
        ui::IOListDraw(l);
        // Copied into a string, because the record and its text end with the program while the
        // checks come later.
        gamma = ui::IOListGetText(l, 2);
        // 3 and 4 are buttons, 5 is the first number past the items in use, 19 is the last
        // possible item, and 20 and -1 lie outside the limits. Getting must give null for all six,
        // and the other operations must change nothing.
        for (int i : {3, 4, 5, 19, 20, -1}) {
            nulls.push_back(ui::IOListGetText(l, i) == nullptr);
            ui::IOListSetText(l, i, "no");
            ui::IOListSetEditorColour(l, i, 0x4E);
            ui::IOListDrawItem(l, i);
        }
        label = l.buttons[0].label;
        ui::IOListSetText(l, 1, "delta");
        ui::IOListSetEditorColour(l, 1, 0x4E);
        // Read between setting and drawing: the screen must still show the b of beta, since
        // setting a text does not draw it.
        before_drawing = ui::VideoPeekByte(ui::CellOffset(kEditors[1].column, kEditors[1].row));
        ui::IOListDrawItem(l, 1);
        delta = ui::IOListGetText(l, 1);
        cursor = l.editors[1].cursor;
        machine::Pc().Exit(0);
    });
    EXPECT_EQ(gamma, "gamma");
    EXPECT_EQ(nulls, std::vector<bool>(6, true)) << "buttons and indexes out of range";
    EXPECT_EQ(label, "~Ok");
    // Columns 50 to 60 hold the ten cells of the face and one of shadow, and each button has a
    // second shadow row below it.
    EXPECT_EQ(harness.Picture(4, 8, 50, 60), "    Ok    ▄\n"
                                             " ▀▀▀▀▀▀▀▀▀▀\n"
                                             "\n"
                                             "  Cancel  ▄\n"
                                             " ▀▀▀▀▀▀▀▀▀▀")
        << "the buttons are untouched";
    EXPECT_EQ(before_drawing, 'b') << "a new text shows at the next drawing";
    EXPECT_EQ(delta, "delta");
    // Setting a text moves the cursor to its end, here 5 for the five letters of delta.
    EXPECT_EQ(cursor, 5);
    EXPECT_EQ(harness.Row(kEditors[1].row).substr(9), "delta");
    EXPECT_EQ(harness.Attr(kEditors[1].column, kEditors[1].row), 0x4E);
    EXPECT_EQ(harness.Attr(kEditors[0].column, kEditors[0].row), 0x1F);
}

TEST_F(IOListRecordTest, TheListKeepsItsOwnCopies) {
    ui::LineEditor editor;
    ui::PushButton button;
    ui::IOList* list = nullptr;
    Run([&] {
        ui::IOList own;
        ui::IOListInit(&own);
        ui::EditorCreate(&editor, 10, 4, kEditorWidth, 0x1F, "mine");
        // Changed before adding, so the copy must carry the 2 and not the position EditorCreate
        // gave.
        editor.cursor = 2;
        ui::IOListAddEditor(own, editor, 1);
        ui::ButtonCreate(&button, 50, 4, kButtonWidth, "~Ok", 1);
        ui::IOListAddButton(own, button);
        // From here on the originals are changed, and the checks below must still find the values
        // from the moment of adding.
        ui::EditorSetText(editor, "changed");
        editor.region.left = 60;
        button.column = 70;
        list = &own;
        for (;;) {
            ui::PollKey();
        }
    });
    const ui::LineEditor& copy = list->editors[0];
    EXPECT_EQ(std::string(copy.text.data(), copy.length), "mine");
    EXPECT_EQ(copy.cursor, 2);
    EXPECT_EQ(copy.region.left, 10);
    EXPECT_EQ(copy.region.flags, 0x340);
    EXPECT_EQ(list->buttons[0].column, 50);
    EXPECT_EQ(list->buttons[0].textColour, tk->ButtonTextColour);
    // The low bits tell the kind of item, 1 for an editor and 2 for a button, and the end-of-group
    // flag is stored in the same byte.
    EXPECT_EQ(list->items[0], 0x01 | ui::GROUP_END);
    EXPECT_EQ(list->items[1], 0x02);
}

TEST_F(IOListRecordTest, AddingStopsAtTenEditorsTenButtonsAndTwentyItems) {
    std::vector<int> counts;
    Run([&] {
        ui::IOList own;
        ui::IOListInit(&own);
        // One more than the limit of ten, so the last call must be refused without changing either
        // count.
        for (int i = 0; i < 11; ++i) {
            AddEditor(own, 1, i + 1, "e", 0);
        }
        counts.push_back(own.editorCount);
        counts.push_back(own.itemCount);
        for (int i = 0; i < 11; ++i) {
            AddButton(own, 60, i + 1, "b");
        }
        counts.push_back(own.buttonCount);
        counts.push_back(own.itemCount);
        counts.push_back(own.items[19]);
        // Initialising the same storage again empties it. The second round adds buttons first, so
        // the last item is an editor this time and both kinds are seen at index 19.
        ui::IOListInit(&own);
        for (int i = 0; i < 10; ++i) {
            AddButton(own, 60, i + 1, "b");
        }
        AddButton(own, 60, 12, "b");
        for (int i = 0; i < 11; ++i) {
            AddEditor(own, 1, i + 1, "e", 0);
        }
        counts.push_back(own.buttonCount);
        counts.push_back(own.editorCount);
        counts.push_back(own.itemCount);
        counts.push_back(own.items[19]);
        // The record lies on the stack, so the flag is 0: the list is closed but its memory is not
        // handed to the far heap.
        ui::IOListDestroy(&own, 0);
    });
    EXPECT_EQ(counts, (std::vector<int>{10, 10, 10, 20, 0x92, 10, 10, 20, 0x91}));
}

TEST_F(IOListRecordTest, RestyleRecoloursAndRedrawsEveryButton) {
    Run([&] {
        ui::IOList l;
        ui::IOListInit(&l);
        BuildFive(l);
        // The list has not been drawn before, so whatever the checks find on the screen was put
        // there by this call.
        ui::IOListRestyleButtons(l, 0x70, 0x74, 0x01, 0x0280);
        machine::Pc().Exit(0);
    });
    for (const Place& b : kButtons) {
        EXPECT_EQ(harness.Attr(b.column + 1, b.row), 0x70);
        EXPECT_EQ(harness.Char(b.column, b.row), '[') << "the new style's brackets";
        EXPECT_EQ(harness.Char(b.column + kButtonWidth, b.row), 220) << "drawn";
    }
    // The two letters are centred in ten cells, (10 - 2) / 2 = 4, so the O stands four cells after
    // the button's first column.
    EXPECT_EQ(harness.Attr(kButtons[0].column + 4, kButtons[0].row), 0x74) << "the O of ~Ok";
}

TEST_F(IOListRecordTest, InitWithoutStorageTakesTheRecordFromTheFarHeapAndDestroyGivesItBack) {
    std::vector<size_t> used;
    bool created = false;
    Run([&] {
        machine::FarHeap& heap = machine::Pc().Far();
        // The toolkit may already hold far memory, so the checks compare against this starting
        // level instead of zero.
        const size_t base = heap.Used();
        ui::IOList* own = ui::IOListInit(nullptr);
        created = own != nullptr;
        BuildFive(*own);
        // Exactly the size of the record: adding five items takes nothing more from the far heap.
        used.push_back(heap.Used() - base);
        // With 0 the record itself stays allocated, so the second call may still use the pointer.
        // With 1 the memory goes back and own must not be used again.
        ui::IOListDestroy(own, 0);
        used.push_back(heap.Used() - base);
        ui::IOListDestroy(own, 1);
        used.push_back(heap.Used() - base);
        // Destroying a null list must be accepted and do nothing.
        ui::IOListDestroy(nullptr, 1);
    });
    ASSERT_TRUE(created);
    EXPECT_EQ(used, (std::vector<size_t>{sizeof(ui::IOList), sizeof(ui::IOList), 0}));
}

class IOListNoRoomTest : public ToolkitTest {
protected:
    IOListNoRoomTest() : ToolkitTest(Options()) {}
    // Static, since it is called to build the base class's argument before this object exists.
    static host::headless::HarnessOptions Options() {
        host::headless::HarnessOptions options;
        // One byte less than the record needs, so the allocation fails at the exact boundary.
        options.machine.far_heap_bytes = sizeof(ui::IOList) - 1;
        return options;
    }
};

TEST_F(IOListNoRoomTest, InitWithoutRoomGivesNothing) {
    // Starts as true, so the test also fails if the program does not get as far as the call.
    bool created = true;
    Run([&] { created = ui::IOListInit(nullptr) != nullptr; });
    EXPECT_FALSE(created);
}

} // namespace
