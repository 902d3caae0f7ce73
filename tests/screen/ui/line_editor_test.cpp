// The line editor: its set-up rules (width, text length, numbers), its drawing, the editing keys
// in insert and overwrite mode with the field's width limit, the keys that end a run, the cursor
// shapes, and the mouse: clicks and drags inside the field, presses elsewhere.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "machine/far_heap.h"
#include "toolkit_fixture.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/screen_cells.h"

namespace {

using machine::CursorStyle;
using ui_test::ToolkitTest;

// The key the test dialog waits for before it runs the editor again.
constexpr int kResume = ui::kKeyF12;

// The field of most tests: columns 10-19 of row 5, white on blue.
constexpr int kColumn = 10;
constexpr int kRow = 5;
constexpr ui::TextAttr kColour = 0x1F;

// Builds the string from the length field and not from a terminating zero, so it shows what the
// editor counts as its text even where the buffer holds older bytes after that.
std::string TextOf(const ui::LineEditor& editor) {
    return std::string(editor.text.data(), editor.length);
}

// Both ends of the row and column ranges are included, so Paint(1, 25, 1, 80, ...) fills a whole
// 80 by 25 screen. The attribute goes in the high byte of the cell: '.' in 0x07 is written as
// 0x072E.
void Paint(int top, int bottom, int left, int right, uint8_t ch, uint8_t attr) {
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            ui::VideoPokeCell(ui::CellOffset(column, row), static_cast<uint16_t>(attr << 8 | ch));
        }
    }
}

// A dialog around one editor: it runs the editor, records the key handed back, and waits for
// kResume before running it again (while it waits, the mouse is left alone).
class EditorDialog {
public:
    // The program is still running after this constructor has returned, which is why width and
    // text are captured by value. A reference to text would be left dangling when the caller
    // passed a literal.
    EditorDialog(host::headless::Harness& harness, int width, const std::string& text)
        : harness_(harness) {
        harness_.Start([this, width, text] {
            ui::ToolkitScope scope(machine::Pc());
            ui::ToolkitSetUp();
            Paint(1, 25, 1, 80, '.', 0x07);
            // The editor is a local of the program. The loop below never ends, so the pointer
            // handed to the dialog stays good while the test types keys and reads the record.
            ui::LineEditor own;
            ui::EditorCreate(&own, kColumn, kRow, width, kColour, text.c_str());
            editor = &own;
            for (;;) {
                results.push_back(ui::EditorRun(own));
                // Any key other than kResume is dropped here, so a test that wants its next key to
                // reach the editor has to call Resume first.
                while (ui::PollKey() != kResume) {
                }
            }
        });
    }

    void Keys(const std::vector<int>& keys) {
        for (int key : keys) {
            harness_.TypeKey(key);
        }
    }
    void Resume() { harness_.TypeKey(kResume); }
    std::string Text() const { return TextOf(*editor); }
    int Cursor() const { return editor->cursor; }

    // Null until the program has created its editor. Text and Cursor follow the pointer without a
    // check, so they count on Start having run the program up to its first wait.
    ui::LineEditor* editor = nullptr;
    // One entry for each finished run, oldest first; an empty list means that the first run is
    // still going on.
    std::vector<ui::KeyCode> results;

private:
    host::headless::Harness& harness_;
};

// The cast to uint8_t matters for characters above 127: where char is signed, 0xE1 would otherwise
// become the key -31 and not 225.
std::vector<int> Typed(const std::string& text) {
    std::vector<int> keys;
    for (char c : text) {
        keys.push_back(static_cast<uint8_t>(c));
    }
    return keys;
}

// Lets a case put command keys in front of typed text: std::vector{ins} + Typed("XY") gives Ins,
// 'X', 'Y'. The left side is taken by value, so it can grow without changing the caller's vector.
std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(LineEditorRecord, DefaultsAndSetupRules) {
    ui::LineEditor editor;
    // Gives the fields values unlike the defaults first, so the checks below show that
    // EditorInitDefault really overwrites a used record.
    ui::EditorSetup(editor, 3, 4, 20, 0x4E, "xyz");
    ui::EditorInitDefault(editor);
    EXPECT_EQ(editor.region.flags, ui::REGION_INERT);
    EXPECT_EQ(editor.column, 10);
    EXPECT_EQ(editor.row, 10);
    EXPECT_EQ(editor.width, 10);
    EXPECT_EQ(editor.colour, 0x1F);
    EXPECT_EQ(editor.length, 0);
    EXPECT_EQ(editor.cursor, 0);

    struct Case {
        const char* name;
        int width;
        std::string text;
        int expected_width;
        std::string expected_text;
    };
    // 79 characters is the longest text that is taken. One more and the whole text is refused, not
    // cut to fit.
    const std::string long79(79, 'q');
    const Case cases[] = {
        {"an ordinary field", 12, "abc", 12, "abc"},
        {"wider than the screen", 100, "abc", 80, "abc"},
        {"exactly 80 wide", 80, "", 80, ""},
        {"a text of 79 characters", 80, long79, 80, long79},
        {"a text of 80 characters", 80, std::string(80, 'q'), 80, ""},
        {"a text far too long", 10, std::string(300, 'q'), 10, ""},
        {"a negative width", -3, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the record between cases. A refused text leaves the old one standing, so without
        // this the 80-character case would show the 79 'q' of the case before it and not "".
        ui::EditorInitDefault(editor);
        ui::EditorSetup(editor, 7, 12, c.width, 0x30, c.text.c_str());
        EXPECT_EQ(editor.width, c.expected_width);
        EXPECT_EQ(TextOf(editor), c.expected_text);
        EXPECT_EQ(editor.cursor, editor.length) << "the cursor stands at the end";
        EXPECT_EQ(editor.column, 7);
        EXPECT_EQ(editor.row, 12);
        EXPECT_EQ(editor.colour, 0x30);
        EXPECT_EQ(editor.region.top, 12);
        EXPECT_EQ(editor.region.bottom, 12);
        EXPECT_EQ(editor.region.left, 7);
        // The right edge is the last column inside the field: width 12 at column 7 ends at 18. A
        // negative width counts as 0 and puts the right edge at 6, one column left of the left
        // edge.
        EXPECT_EQ(editor.region.right, 7 + c.expected_width - 1);
        EXPECT_EQ(editor.region.flags, 0x340);
        EXPECT_EQ(editor.region.colour, 0);
    }
}

TEST(LineEditorRecord, SetTextAndSetNumberKeepTheOldTextWhenTooLong) {
    struct Case {
        const char* name;
        std::string text;      // given to EditorSetText unless `number` is used
        const int32_t* number; // given to EditorSetNumber
        std::string expected;
    };
    const int32_t minus_one = -1;
    const int32_t fifteen_hundred = 1500;
    const int32_t zero = 0;
    // Eleven characters with the sign, and the one value whose positive counterpart does not fit
    // in 32 bits, so turning it into text by negating it first would go wrong.
    const int32_t lowest = INT32_MIN;
    const std::string long79(79, 'w');
    const Case cases[] = {
        {"79 characters are taken", long79, nullptr, long79},
        {"80 characters are refused", std::string(80, 'w'), nullptr, "old"},
        {"the empty text", "", nullptr, ""},
        {"minus one", "", &minus_one, "-1"},
        {"1500", "", &fifteen_hundred, "1500"},
        {"zero", "", &zero, "0"},
        {"the lowest number", "", &lowest, "-2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::LineEditor editor;
        ui::EditorSetup(editor, 1, 1, 5, 0x1F, "old"); // the width plays no part
        // Moves the cursor off the end of "old", from 3 to 1, so a refused text can be told from
        // an accepted one: refusal leaves the cursor at 1, acceptance puts it at the end of the
        // new text.
        editor.cursor = 1;
        // The pointer chooses the call: when it is set, the case's text is ignored and the number
        // is written instead. A pointer is used so that zero can be a test value too.
        if (c.number != nullptr) {
            ui::EditorSetNumber(editor, *c.number);
        } else {
            ui::EditorSetText(editor, c.text.c_str());
        }
        EXPECT_EQ(TextOf(editor), c.expected);
        EXPECT_EQ(editor.cursor, c.expected == "old" ? 1 : editor.length);
        EXPECT_STREQ(ui::EditorGetText(editor), c.expected.c_str());
    }
}

TEST(LineEditorRecord, GetTextEndsTheTextAtItsLength) {
    ui::LineEditor editor;
    ui::EditorSetup(editor, 1, 1, 20, 0x1F, "abcdef");
    // Shortens the text by its length alone and leaves "def" in the buffer. EditorGetText
    // therefore has to put the terminator at index 3 itself before it returns the pointer.
    editor.length = 3;
    const char* text = ui::EditorGetText(editor);
    EXPECT_EQ(text, editor.text.data()) << "the editor's own buffer";
    EXPECT_STREQ(text, "abc");
}

class LineEditorTest : public ToolkitTest {};

TEST_F(LineEditorTest, DrawWritesTheTextThenZerosInTheFieldColour) {
    int hide_before = 0;
    int hide_after = 0;
    Run([&] {
        Paint(1, 25, 1, 80, 'x', 0x07);
        // Parks the text cursor far from the field, so that the check for column 1, row 20 would
        // notice a draw that moved it.
        machine::Pc().Con().GotoXY(1, 20);
        ui::LineEditor editor;
        ui::EditorCreate(&editor, kColumn, kRow, 10, 0x4E, "abc");
        // The hide level is read on both sides of the draw. Equal values mean that whatever hiding
        // the draw does is undone again, so repeated draws cannot leave the pointer hidden.
        hide_before = machine::Pc().Mouse().HideLevel();
        ui::EditorDraw(editor);
        hide_after = machine::Pc().Mouse().HideLevel();
        machine::Pc().Exit(0);
    });
    EXPECT_EQ(harness.Picture(kRow, kRow, 9, 20), "xabc       x");
    // The picture shows a zero as a blank, just like a space, so the seven cells after "abc" are
    // checked by their character code as well.
    for (int column = 13; column <= 19; ++column) {
        EXPECT_EQ(harness.Char(column, kRow), 0) << "column " << column;
    }
    // The rows above and below are in the picture too, to show that the colour stays within
    // columns 10-19 of the one row.
    const std::map<uint8_t, char> legend{{0x07, '.'}, {0x4E, 'F'}};
    EXPECT_EQ(harness.AttrPicture(kRow - 1, kRow + 1, 9, 20, legend), "............\n"
                                                                      ".FFFFFFFFFF.\n"
                                                                      "............");
    EXPECT_EQ(harness.Cursor().column, 1) << "drawing leaves the text cursor alone";
    EXPECT_EQ(harness.Cursor().row, 20);
    EXPECT_EQ(hide_after, hide_before);
}

TEST_F(LineEditorTest, ATextLongerThanTheFieldIsKeptWholeAndShownOnlyInTheField) {
    const std::string path = "/home/someone/projects/a long directory/notes.txt";
    std::string got;
    Run([&] {
        Paint(1, 25, 1, 80, 'x', 0x07);
        ui::LineEditor editor;
        ui::EditorCreate(&editor, kColumn, kRow, 10, 0x4E, "");
        ui::EditorSetText(editor, path.c_str());
        ui::EditorDraw(editor);
        // Has to come before the run: no key is typed in this test, so EditorRun is still waiting
        // when the checks are made and nothing after it has happened yet.
        got = ui::EditorGetText(editor);
        ui::EditorRun(editor); // shows the cursor until a key
        machine::Pc().Exit(0);
    });
    harness.Advance(100);
    EXPECT_EQ(harness.Picture(kRow, kRow, 9, 21), "x/home/somexx");
    // The cursor's place in the text is at its end, far beyond ten cells, yet on the screen it is
    // held at column 19.
    EXPECT_EQ(harness.Cursor().column, kColumn + 9) << "the cursor stays in the field's last cell";
    EXPECT_EQ(got, path);
}

struct EditCase {
    const char* name;
    int width;
    std::string text;
    std::vector<int> keys;
    std::string expected;
    // The place in the text, counted from 0; on the screen it stands at kColumn plus this value.
    int cursor;
};

// Typing stops at one character less than the width: width 10 takes "abcdefghi" and drops the 'j',
// and width 1 takes nothing. For "overwrite runs over the end", Left moves from 3 to 2, X replaces
// the 'c', and Y and Z are appended, which gives "abXYZ" with the cursor at 5.
TEST(LineEditorKeys, EditingInInsertAndOverwriteMode) {
    using namespace ui;
    // A plain int, like the int{...} around other keys below, so that std::vector{...} deduces a
    // vector of int, which is what operator+ takes.
    const int ins = kKeyIns;
    const EditCase cases[] = {
        {"width 10 takes nine characters", 10, "", Typed("abcdefghij"), "abcdefghi", 9},
        {"width 10 in overwrite mode too", 10, "", std::vector{ins} + Typed("abcdefghij"),
         "abcdefghi", 9},
        {"width 1 takes none", 1, "", Typed("ab"), "", 0},
        {"width 1 in overwrite mode neither", 1, "", std::vector{ins} + Typed("ab"), "", 0},
        {"a full field refuses overwriting as well", 4, "abc",
         std::vector{ins, int{kKeyHome}} + Typed("X"), "abc", 0},
        {"insert moves the rest right", 10, "abcd",
         std::vector{int{kKeyHome}, int{kKeyRight}} + Typed("XY"), "aXYbcd", 3},
        {"overwrite replaces", 10, "abcd", std::vector{ins, int{kKeyHome}} + Typed("XY"), "XYcd",
         2},
        {"overwrite appends at the end", 10, "ab", std::vector{ins} + Typed("cd"), "abcd", 4},
        {"overwrite runs over the end", 10, "abc", std::vector{ins, int{kKeyLeft}} + Typed("XYZ"),
         "abXYZ", 5},
        {"Ins twice is insert again", 10, "ab", std::vector{ins, ins, int{kKeyHome}} + Typed("X"),
         "Xab", 1},
        {"Backspace deletes before the cursor", 10, "abc", {kKeyLeft, kKeyBackspace}, "ac", 1},
        {"Backspace at the start does nothing", 10, "abc", {kKeyHome, kKeyBackspace}, "abc", 0},
        {"Del deletes under the cursor", 10, "abc", {kKeyHome, kKeyDel}, "bc", 0},
        {"Del at the end does nothing", 10, "abc", {kKeyDel}, "abc", 3},
        {"Left stops at the start", 10, "ab", {kKeyLeft, kKeyLeft, kKeyLeft}, "ab", 0},
        {"Right stops at the end", 10, "ab", {kKeyHome, kKeyRight, kKeyRight, kKeyRight}, "ab", 2},
        {"End", 10, "abc", {kKeyHome, kKeyEnd}, "abc", 3},
        {"Ctrl+Y erases everything", 10, "abc", {kKeyLeft, kKeyCtrlY}, "", 0},
        {"characters above 127 are characters", 10, "", {0xE1, 0xFF, 0x80}, "\xE1\xFF\x80", 3},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh machine for each case, so neither the mode nor the text of one case can leak
        // into the next.
        host::headless::Harness harness;
        EditorDialog dialog(harness, c.width, c.text);
        dialog.Keys(c.keys);
        EXPECT_EQ(dialog.Text(), c.expected);
        EXPECT_EQ(dialog.Cursor(), c.cursor);
        EXPECT_TRUE(dialog.results.empty()) << "editing keys do not end the run";
        EXPECT_EQ(harness.Cursor().column, kColumn + c.cursor);
        EXPECT_EQ(harness.Cursor().row, kRow);
        for (size_t k = 0; k < c.expected.size(); ++k) {
            EXPECT_EQ(harness.Char(kColumn + static_cast<int>(k), kRow),
                      static_cast<uint8_t>(c.expected[k]))
                << "the field shows the text, cell " << k;
        }
        // The cell after the text must be zero, which shows that a deletion also wiped the old
        // last character from the screen. The condition keeps the check from looking beyond the
        // field.
        if (c.width > static_cast<int>(c.expected.size())) {
            EXPECT_EQ(harness.Char(kColumn + static_cast<int>(c.expected.size()), kRow), 0);
        }
    }
}

TEST_F(LineEditorTest, KeysItDoesNotHandleEndTheRunAndAreHandedBack) {
    EditorDialog dialog(harness, 10, "abc");
    const std::vector<int> keys = {
        ui::kKeyEnter,
        ui::kKeyEsc,
        ui::kKeyTab,
        ui::kKeyCtrlEnter,
        ui::kKeyUp,
        ui::kKeyDown,
        ui::kKeyPgUp,
        ui::kKeyPgDn,
        ui::kKeyShiftTab,
        ui::kKeyF1,
        ui::kKeyAltX,
        ui::kKeyAltO,
        1,
        31,
    };
    // The two calls belong together: the key ends the run, and Resume starts the next one. Without
    // Resume, the following key would be swallowed by the dialog's waiting loop and never
    // recorded.
    for (int key : keys) {
        harness.TypeKey(key);
        dialog.Resume();
    }
    EXPECT_EQ(dialog.results, std::vector<ui::KeyCode>(keys.begin(), keys.end()));
    EXPECT_EQ(dialog.Text(), "abc");
    EXPECT_EQ(dialog.Cursor(), 3);
}

// Esc hands back its code without bringing "hello" back, so a caller that wants to cancel an edit
// has to keep the old text itself.
TEST_F(LineEditorTest, CtrlYThenEscReturnsEscWithTheFieldEmpty) {
    EditorDialog dialog(harness, 10, "hello");
    harness.TypeKey(ui::kKeyCtrlY);
    harness.TypeKey(ui::kKeyEsc);
    EXPECT_EQ(dialog.results, std::vector<ui::KeyCode>{27});
    EXPECT_EQ(dialog.Text(), "");
    EXPECT_EQ(dialog.Cursor(), 0);
    EXPECT_EQ(harness.Char(kColumn, kRow), 0) << "the field is drawn empty";
}

TEST_F(LineEditorTest, CursorShapesFollowTheModeAndInsertComesBackEachRun) {
    EditorDialog dialog(harness, 10, "ab");
    EXPECT_EQ(harness.Cursor().style, CursorStyle::Underline);
    EXPECT_TRUE(harness.Pointer().visible);
    harness.TypeKey(ui::kKeyIns);
    EXPECT_EQ(harness.Cursor().style, CursorStyle::Block);
    harness.TypeKey(ui::kKeyHome);
    // Ends the run while overwrite mode is on, so the underline cursor after Resume shows that the
    // mode belongs to the run, while the cursor's place is kept in the record.
    harness.TypeKey(ui::kKeyEnter);
    EXPECT_EQ(harness.Cursor().style, CursorStyle::Hidden) << "hidden after the run";
    EXPECT_EQ(dialog.Cursor(), 0) << "the cursor is kept between runs";

    dialog.Resume();
    EXPECT_EQ(harness.Cursor().style, CursorStyle::Underline);
    EXPECT_EQ(harness.Cursor().column, kColumn);
    // In overwrite mode this would have given "Xb"; "Xab" proves that the mode itself went back to
    // insert, and not just the cursor shape.
    harness.TypeKey('X');
    EXPECT_EQ(dialog.Text(), "Xab") << "a new run inserts";
}

TEST_F(LineEditorTest, AClickInTheFieldPutsTheCursorUnderThePointer) {
    EditorDialog dialog(harness, 10, "ab");
    // The cell clicked has index 4, but the text has two characters, so the cursor goes to the
    // smaller of the two, 2.
    harness.Click(kColumn + 4, kRow); // the fifth cell
    EXPECT_EQ(dialog.Cursor(), 2) << "lowered to the end of the text";
    harness.Click(kColumn + 1, kRow);
    EXPECT_EQ(dialog.Cursor(), 1);
    EXPECT_EQ(harness.Cursor().column, kColumn + 1);
    harness.Click(kColumn, kRow);
    EXPECT_EQ(dialog.Cursor(), 0);
    harness.TypeKey('X');
    EXPECT_EQ(dialog.Text(), "Xab");
    EXPECT_TRUE(dialog.results.empty());
}

TEST_F(LineEditorTest, HoldingTheButtonInsideTheFieldMovesTheCursorAlong) {
    EditorDialog dialog(harness, 10, "abcdef");
    harness.MoveMouse(kColumn + 1, kRow);
    harness.PressMouse();
    EXPECT_EQ(dialog.Cursor(), 1);
    harness.MoveMouse(kColumn + 4, kRow);
    EXPECT_EQ(dialog.Cursor(), 4);
    EXPECT_EQ(harness.Cursor().column, kColumn + 4);
    // Index 9 is past the six characters, so the cursor stops at 6. Dragging follows the same
    // limit as a click.
    harness.MoveMouse(kColumn + 9, kRow); // the free last cell
    EXPECT_EQ(dialog.Cursor(), 6);
    harness.ReleaseMouse();
    EXPECT_TRUE(dialog.results.empty());

    // The earlier release did not end the run, so no Resume is needed before this second press.
    harness.MoveMouse(kColumn + 2, kRow);
    harness.PressMouse();
    // Column 22 lies past the field's last column, 19. Leaving the field with the button down ends
    // the run with -1, and the cursor keeps the place it had inside, 2.
    harness.MoveMouse(kColumn + 12, kRow); // dragged out of the field
    EXPECT_EQ(dialog.results, std::vector<ui::KeyCode>{-1});
    EXPECT_EQ(dialog.Cursor(), 2);
}

TEST_F(LineEditorTest, APressElsewhereEndsTheRunWithMinusOne) {
    EditorDialog dialog(harness, 10, "abc");
    harness.MoveMouse(kColumn - 3, kRow);
    harness.PressMouse();
    EXPECT_EQ(dialog.results, std::vector<ui::KeyCode>{-1});

    harness.MoveMouse(kColumn + 1, kRow); // held, dragged onto the field
    // The new run starts with the button already held and the pointer on the field. It ends at
    // once with -1 instead of taking the held button for a click at index 1.
    dialog.Resume();
    EXPECT_EQ(dialog.results, (std::vector<ui::KeyCode>{-1, -1}))
        << "a press that began outside never places the cursor";
    EXPECT_EQ(dialog.Cursor(), 3);
    // The button has to be up before the next run, or that run would end on the old press and the
    // right button would never be tried.
    harness.ReleaseMouse();

    dialog.Resume();
    harness.PressMouse(machine::kMouseRight); // the right button, inside the field
    EXPECT_EQ(dialog.results, (std::vector<ui::KeyCode>{-1, -1, -1}));
    EXPECT_EQ(dialog.Cursor(), 3);
}

// A null first argument makes EditorCreate take the record from the far heap. The caller then owns
// it and gives it back with FarDelete; the pointer is compared with null afterwards but not
// followed.
TEST_F(LineEditorTest, CreateWithoutStorageTakesARecordFromTheFarHeap) {
    ui::LineEditor* editor = nullptr;
    size_t used_with = 0;
    size_t used_after = 0;
    Run([&] {
        machine::FarHeap& heap = machine::Pc().Far();
        const size_t before = heap.Used();
        editor = ui::EditorCreate(nullptr, 4, 6, 12, 0x2F, "text");
        used_with = heap.Used() - before;
        machine::FarDelete(heap, editor);
        used_after = heap.Used() - before;
    });
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(used_with, sizeof(ui::LineEditor));
    EXPECT_EQ(used_after, 0u);
}

class LineEditorNoRoomTest : public ToolkitTest {
protected:
    LineEditorNoRoomTest() : ToolkitTest(Options()) {}
    // Static because it is called to build the base class's argument, before this object's own
    // part exists.
    static host::headless::HarnessOptions Options() {
        host::headless::HarnessOptions options;
        // One byte less than a record needs, so the allocation has to fail however the size of
        // LineEditor changes.
        options.machine.far_heap_bytes = sizeof(ui::LineEditor) - 1;
        return options;
    }
};

TEST_F(LineEditorNoRoomTest, CreateWithoutRoomGivesNothing) {
    // Starts as true so that the test also fails if the program never gets as far as the
    // assignment.
    bool created = true;
    Run([&] { created = ui::EditorCreate(nullptr, 4, 6, 12, 0x2F, "text") != nullptr; });
    EXPECT_FALSE(created);
}

} // namespace
