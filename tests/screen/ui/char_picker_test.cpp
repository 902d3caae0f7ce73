// The character picker: its window and grid of 256 characters, the block cursor and the
// "Ascii code:" line, moves that stop at the grid's edges, Enter, Esc, clicks and double clicks,
// clicks outside, F1 through the help hook, and the screen and cursor shape put back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/headless/harness.h"
#include "machine/bios.h"
#include "toolkit_fixture.h"
#include "ui/char_picker.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen_cells.h"
#include "ui/toolkit.h"

namespace {

// The picker's top-left corner: window rows 5..16 and columns 20..57, the grid on rows 7..14
// and columns 23..54, the code line on row 15.
constexpr int kLeft = 20;
constexpr int kTop = 5;
constexpr int kGridLeft = kLeft + 3;
constexpr int kGridTop = kTop + 2;
constexpr int kCodeRow = kTop + 10;
constexpr uint16_t kCallerShape = 0x0507;
constexpr uint8_t kHelpTopic = 68;

int ColumnOf(int code) { return kGridLeft + code % 32; }
int RowOf(int code) { return kGridTop + code / 32; }

// One program that opens the picker once, on a painted screen, when the mouse's left button
// goes down (pressed outside the picker, the press is still in progress when it opens) or a key
// is typed.
struct Session {
    explicit Session(uint8_t start, bool open = true) {
        value = start;
        harness.Start([this] {
            ui::ToolkitScope scope(machine::Pc());
            ui::ToolkitSetUp();
            ui::Tk().CharPickerHelpTopic = kHelpTopic;
            ui::Tk().ShowHelp = [this](uint8_t topic) { help_topics.push_back(topic); };
            ui_test::PaintPattern();
            ui::SetCursorShape(kCallerShape);
            while (ui::PollKey() == ui::KEY_NONE && ui::MouseButtons() == 0) {
            }
            result = ui::CharPicker(&value, kLeft, kTop);
            for (;;) {
                ui::PollKey(); // idles so that the screen can be read
            }
        });
        before = harness.Cells();
        if (open) {
            harness.TypeKey(ui::kKeySpace);
        }
    }

    // The code line from "Ascii code:" on, trailing blanks dropped.
    std::string CodeLine() const { return harness.Picture(kCodeRow, kCodeRow, kLeft + 11, 55); }

    void ExpectCursorOn(int code) const {
        EXPECT_EQ(harness.Cursor().column, ColumnOf(code));
        EXPECT_EQ(harness.Cursor().row, RowOf(code));
        EXPECT_EQ(CodeLine(), "Ascii code: " + std::to_string(code));
    }

    void ExpectClosedAsBefore() const {
        EXPECT_TRUE(harness.Cells() == before) << "the screen is not put back";
        EXPECT_EQ(harness.CursorShape(), kCallerShape);
    }

    host::headless::Harness harness;
    int result = -1;
    uint8_t value = 0;
    std::vector<uint16_t> before;
    std::vector<uint8_t> help_topics;
};

TEST(CharPickerTest, TheWindowShowsAllCharactersInItsInnerColour) {
    Session s('A');
    const host::headless::Harness& h = s.harness;
    EXPECT_EQ(h.Picture(kTop, kTop, kLeft, kLeft + 37), "╔══════════════ Ascii ═══════════════╗");
    EXPECT_EQ(h.Attr(kLeft, kTop), 0x4F);
    for (int code = 0; code < 256; ++code) {
        EXPECT_EQ(h.Char(ColumnOf(code), RowOf(code)), code);
        EXPECT_EQ(h.Attr(ColumnOf(code), RowOf(code)), 0x70) << "code " << code;
    }
    EXPECT_EQ(h.Attr(kLeft + 11, kCodeRow), 0x70);
    EXPECT_EQ(h.Attr(kLeft + 23, kCodeRow), 0x70);
    // 'A' stands in column left + 4 of row top + 4.
    EXPECT_EQ(ColumnOf('A'), kLeft + 4);
    EXPECT_EQ(RowOf('A'), kTop + 4);
    s.ExpectCursorOn('A');
    EXPECT_EQ(h.Cursor().style, machine::CursorStyle::Block);
    EXPECT_TRUE(h.Pointer().visible);
    EXPECT_EQ(s.result, -1);
}

TEST(CharPickerTest, KeysMoveWithinTheGridAndConfirmOrCancel) {
    const struct {
        uint8_t start;
        std::vector<ui::KeyCode> moves;
        int shown; // the code under the cursor after the moves
        ui::KeyCode last;
        int result;
        uint8_t stored;
    } cases[] = {
        {65, {}, 65, ui::kKeyEnter, 1, 65},
        {65, {ui::kKeyDown, ui::kKeyRight}, 98, ui::kKeyEnter, 1, 98},
        {31, {ui::kKeyRight}, 31, ui::kKeyEnter, 1, 31}, // no wrap to the next row
        {32, {ui::kKeyLeft}, 32, ui::kKeyEnter, 1, 32},
        {255, {ui::kKeyDown, ui::kKeyRight}, 255, ui::kKeyEnter, 1, 255},
        {0, {ui::kKeyUp, ui::kKeyLeft}, 0, ui::kKeyEnter, 1, 0},
        {65, {ui::kKeyEnd}, 255, ui::kKeyEnter, 1, 255},
        {200, {ui::kKeyHome}, 0, ui::kKeyEnter, 1, 0},
        {100, {ui::kKeyLeft}, 99, ui::kKeyEnter, 1, 99}, // no digit of 100 left over
        {9, {ui::kKeyRight}, 10, ui::kKeyEnter, 1, 10},
        {65, {ui::kKeyAltO, 'x', ui::kKeyPgDn}, 65, ui::kKeyEnter, 1, 65},
        {65, {ui::kKeyDown}, 97, ui::kKeyEsc, 0, 65},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << int{c.start} << ", " << c.moves.size()
                                        << " moves, then " << c.last);
        Session s(c.start);
        for (ui::KeyCode key : c.moves) {
            s.harness.TypeKey(key);
        }
        s.ExpectCursorOn(c.shown);
        EXPECT_EQ(s.result, -1) << "still open";
        s.harness.TypeKey(c.last);
        EXPECT_EQ(s.result, c.result);
        EXPECT_EQ(s.value, c.stored);
        s.ExpectClosedAsBefore();
    }
}

TEST(CharPickerTest, ASingleClickMovesTheCursorAndADoubleClickConfirms) {
    Session s('A');
    s.harness.Advance(2000); // well past any earlier press
    s.harness.Click(ColumnOf('z'), RowOf('z'));
    s.ExpectCursorOn('z');
    EXPECT_EQ(s.result, -1) << "a single click only moves";
    s.harness.Advance(2000);
    s.harness.Click(ColumnOf(200), RowOf(200));
    s.harness.PressMouse();
    EXPECT_EQ(s.result, -1) << "the picker waits for the button to come up";
    s.harness.ReleaseMouse();
    EXPECT_EQ(s.result, 1);
    EXPECT_EQ(s.value, 200);
    s.ExpectClosedAsBefore();
}

TEST(CharPickerTest, AClickOutsideCancelsButNotThePressThatOpenedIt) {
    Session s('A', false);
    s.harness.MoveMouse(1, 1);
    s.harness.PressMouse(); // opens the picker with the button still down
    s.harness.ReleaseMouse();
    EXPECT_EQ(s.result, -1) << "still open";
    s.harness.TypeKey(ui::kKeyRight);
    s.ExpectCursorOn('B');
    s.harness.Click(kLeft + 38, kTop + 3); // on the shadow
    EXPECT_EQ(s.result, 0);
    EXPECT_EQ(s.value, 'A');
    s.ExpectClosedAsBefore();
}

TEST(CharPickerTest, F1OpensItsHelpPageAndKeepsThePickerOpen) {
    Session s('A');
    s.harness.TypeKey("F1");
    EXPECT_EQ(s.help_topics, std::vector<uint8_t>{kHelpTopic});
    EXPECT_EQ(s.result, -1);
    s.harness.TypeKey(ui::kKeyEnter);
    EXPECT_EQ(s.result, 1);
}

} // namespace
