// The " Mouse Setup " dialog: what it shows, the pointer modes with the pointer drawn at each
// step, the speed and delay entries with their ranges and their 8- and 16-bit numbers, the
// button exchange, the pickers, Reset, help, and how Ok and Cancel leave the settings, the
// mouse and the screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "config/mouse_setup.h"
#include "edit_command_fixture.h"
#include "machine/bios.h"
#include "menu_model/menu_state.h"
#include "settings_handover/settings_handover.h"
#include "ui/toolkit.h"

namespace {

using config_test::Prepare;
using config_test::Session;

// Values start 24 cells after the labels, which begin at column 8, so 8 + 24 = 32. Columns and
// rows here count from 1.
constexpr int kValueColumn = 32;
constexpr int kCharRow = 5;
constexpr int kSpeedRow = 6;
constexpr int kDelayRow = 7;
constexpr int kSwapRow = 8;
constexpr int kColourRow = 9;
constexpr int kModeRow = 10;

// A cell of the dialog's inner area (black on light grey) where the pointer is put.
constexpr int kPointerColumn = 20;
// Row 3 is the empty line just below the title border. The cell under the pointer is therefore a
// plain blank, and the drawn pointer can be worked out from kInnerBlank.
constexpr int kPointerRow = 3;
constexpr uint16_t kInnerBlank = 0x7020;

// The driver's masks and speed, the toolkit's exchange and interval: what the mouse is doing.
struct MouseView {
    // The driver draws the pointer as (cell AND screen_mask) XOR cursor_mask, with the attribute
    // in the high byte and the character in the low byte.
    uint16_t screen_mask;
    uint16_t cursor_mask;
    // One number stands for both axes; Mouse() checks that the driver holds the same speed for
    // each.
    uint16_t speed;
    uint8_t swap;
    uint16_t delay;
    bool operator==(const MouseView&) const = default;
};

// GoogleTest prints a MouseView through this operator when a comparison fails. The masks are in
// hex, the stream goes back to decimal for the rest, and swap is widened to int because a uint8_t
// would print as a character.
std::ostream& operator<<(std::ostream& out, const MouseView& v) {
    return out << std::hex << "{masks " << v.screen_mask << "/" << v.cursor_mask << std::dec
               << ", speed " << v.speed << ", swap " << int{v.swap} << ", delay " << v.delay << "}";
}

// The settings in effect as after a load, then the dialog; help pages are recorded.
struct MouseRun : Session {
    // Prepares the settings, opens the dialog and then parks the pointer on the blank cell. Tests
    // that read PointerCell() rely on that last move.
    void OpenMouse(const Prepare& prepare = {}) {
        OpenDialog(
            [](shell::MenuState& s) {
                // This has to run before the dialog opens. It gives the driver and the toolkit the
                // prepared values, so a test can tell what the dialog itself changed and what
                // Cancel brought back.
                shell::ApplyMouseSettings(s);
                config::MouseSetup(s);
            },
            prepare);
        harness.MoveMouse(kPointerColumn, kPointerRow);
    }
    // Reads a value up to column 61, which stops short of the buttons on the right.
    std::string Value(int row) const { return harness.Picture(row, row, kValueColumn, 61); }
    // The cell the screen shows under the pointer, pointer drawn.
    uint16_t PointerCell() {
        // The pointer's position is in pixels and a cell is taken as 8 by 8. With 80 columns, x
        // 152 and y 16 give cell 2 * 80 + 19 = 179, counted from 0.
        const host::headless::PointerView pointer = harness.Pointer();
        const machine::Frame frame = harness.Pc().ComposeFrame();
        return frame
            .cells[static_cast<size_t>(pointer.y / 8 * machine::kScreenColumns + pointer.x / 8)];
    }
    // Takes a snapshot of what is in force in the driver and the toolkit, as opposed to
    // Settings(), which is what the dialog has stored. The delay test depends on the two being
    // able to differ.
    MouseView Mouse() {
        const machine::MouseDriver& driver = harness.Pc().Mouse();
        EXPECT_EQ(driver.HorizontalSpeed(), driver.VerticalSpeed());
        return {driver.ScreenMask(), driver.CursorMask(), driver.HorizontalSpeed(), tk->SwapButtons,
                tk->DoubleClickDelay};
    }
    std::vector<uint16_t> Cells() const { return harness.Cells(); }
    shell::MouseSettings& Settings() const { return state->menu.mouseSettings; }
};

// The character, colour, speed and delay here all differ from what Reset gives (0xDB, 0x0E, 8 and
// 1500), so a reset or a missed restore shows up in each of them. The button exchange is left
// alone.
const Prepare kFullColorSlow = [](shell::MenuState& s) {
    s.menu.mouseSettings.cursorChar = 0x02;
    s.menu.mouseSettings.cursorColour = 0x9E; // yellow on blue, bit 7 set
    s.menu.mouseSettings.speed = 3;
    s.menu.mouseSettings.doubleClickDelay.Set(1000);
};

// The fixture is itself a MouseRun for tests that need one dialog. Table tests create a new
// MouseRun for each case instead, so no setting carries over from one case to the next.
class MouseSetupTest : public ::testing::Test, public MouseRun {};

// Checks the dialog as drawn, then closes it and compares the whole screen, attributes included,
// with a main screen that had the same preparation.
TEST_F(MouseSetupTest, ShowsTheSettingsAndClosesOnTheScreenAsItWas) {
    OpenMouse(kFullColorSlow);
    EXPECT_EQ(harness.Picture(2, 13, 4, 78),
              "╔═════════════════════════════ Mouse Setup ═════════════════════════════╗\n"
              "║                                                                       ║╗\n"
              "║                                                          ►   Ok   ◄▄  ║║\n"
              "║   Ascii char. . . . . . . \"☻\", (2)                        ▀▀▀▀▀▀▀▀▀▀  ║║\n"
              "║   Speed . . . . . . . . . 3                               Reset    ▄  ║║\n"
              "║   Double click delay. . . 1000                            ▀▀▀▀▀▀▀▀▀▀  ║║\n"
              "║   Interchange buttons . . No                              Cancel   ▄  ║╝\n"
              "║   Color . . . . . . . . . Yellow on Blue                  ▀▀▀▀▀▀▀▀▀▀  ║──\n"
              "║   Option. . . . . . . . . Full Color                      Help     ▄  ║\n"
              "║                                                           ▀▀▀▀▀▀▀▀▀▀  ║ ▄\n"
              "╚═══════════════════════════════════════════════════════════════════════╝▀▀\n"
              "B)                    ▄   I)                    ▄   P)                    ▄");
    // Labels in text1Colour with their letters in letterColour, values in text2Colour.
    const std::map<uint8_t, char> legend = {
        {0x70, 't'}, {config_test::kLetterColour, 'h'}, {0x71, 'v'}};
    // The value colour covers ten cells although the text shown takes eight. Ten is the width of
    // the longest form, a three-digit code such as "█", (219).
    EXPECT_EQ(harness.AttrPicture(5, 5, 8, 45, legend), "htttttttttttttttttttttttvvvvvvvvvvtttt");
    // The highlighted letter is the p, the second character of Option, which is why the tests type
    // p to change the mode. The value colour is 13 cells wide, the length of "Reverse Video".
    EXPECT_EQ(harness.AttrPicture(10, 10, 8, 45, legend), "thttttttttttttttttttttttvvvvvvvvvvvvvt");
    EXPECT_EQ(PointerCell(), 0x1E02); // bit 7 cleared
    Type("<Esc>");
    ASSERT_TRUE(finished);
    EXPECT_EQ(Cells(), Session::MainScreenCells(kFullColorSlow));
}

// Steps through the modes one full round and one step further, so the fourth step has to repeat
// the first. Each mode brings its own character and colour, and both value rows must follow.
TEST_F(MouseSetupTest, OptionCyclesThePointerModesAndThePointerFollowsAtEachStep) {
    OpenMouse();
    // The default pointer is a yellow block over the cell's own background.
    EXPECT_EQ(Value(kModeRow), "Cameleon");
    // The blank's background 7 stays, the foreground becomes yellow 0xE and the character becomes
    // the block 0xDB: 0x7020 turns into 0x7EDB.
    EXPECT_EQ(PointerCell(), 0x7EDB);
    struct Step {
        const char* mode;
        const char* colour;
        const char* character;
        uint16_t pointer; // over a blank of the inner area
    };
    // Reverse Video swaps the two colour halves and leaves the character: 0x7020 ^ 0x7700 =
    // 0x0720. It shows an empty colour and character 0, the same state the pickers reach when they
    // choose a zero.
    const Step steps[] = {
        {"Reverse Video", "", "\" \", (0)", kInnerBlank ^ 0x7700},
        {"Full Color", "White on Red", "\"♦\", (4)", 0x4F04},
        {"Cameleon", "Yellow", "\"█\", (219)", 0x7EDB},
        {"Reverse Video", "", "\" \", (0)", kInnerBlank ^ 0x7700},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.mode);
        Type("p");
        EXPECT_EQ(Value(kModeRow), step.mode);
        EXPECT_EQ(Value(kColourRow), step.colour);
        EXPECT_EQ(Value(kCharRow), step.character);
        EXPECT_EQ(PointerCell(), step.pointer);
        EXPECT_TRUE(harness.Pointer().visible);
    }
    // Column 30 is still in the label part, left of the value at 32, so the click shows that the
    // label reacts too.
    harness.Click(30, kModeRow); // the row acts as its letter
    EXPECT_EQ(Value(kModeRow), "Full Color");
    // The stored colour keeps bit 7 although the pointer is drawn without it: 0xCF is stored and
    // 0x4F04 appears on the screen.
    EXPECT_EQ(Settings().cursorColour, 0xCF);
    EXPECT_EQ(Settings().cursorChar, 0x04);
}

// The typed number is cut to 8 bits before its range is checked, and a result outside 1 to 20
// becomes the default 8. The outcome must reach the setting, the shown value and the driver while
// the dialog is still open.
TEST_F(MouseSetupTest, TheSpeedKeepsItsLowByteAndOnlyOneToTwentyAndTakesEffectAtOnce) {
    struct Case {
        const char* keys; // after S, the field emptied
        uint8_t speed;
    };
    // 268 - 256 = 12 and -244 + 256 = 12, so both are accepted as 12. 25 fits a byte but is over
    // 20, and abc yields no usable number, so both give 8. Tab accepts like Enter, while Esc keeps
    // the old 3.
    const Case cases[] = {
        {"12<Enter>", 12},  {"0<Enter>", 8},   {"25<Enter>", 8},    {"20<Tab>", 20},
        {"268<Enter>", 12}, {"abc<Enter>", 8}, {"-244<Enter>", 12}, {"12<Esc>", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        MouseRun run;
        run.OpenMouse(kFullColorSlow);
        // The field starts with the single digit 3. The further backspaces meet an empty field and
        // change nothing.
        run.Type("s<Backspace><Backspace><Backspace><Backspace>");
        run.Type(c.keys);
        EXPECT_EQ(run.Value(kSpeedRow), std::to_string(c.speed));
        EXPECT_EQ(run.Settings().speed, c.speed);
        EXPECT_EQ(run.Mouse().speed, c.speed);
        // Enter and Esc in the field end the entry alone; the dialog itself must still be open.
        EXPECT_FALSE(run.finished);
    }
}

// Here the number is cut to 16 bits, and a value that is out of range becomes 1500. Unlike the
// speed, the new delay is stored without reaching the toolkit, even after Ok.
TEST_F(MouseSetupTest, TheDelayIsStoredInRangeButTheOldIntervalStaysInForce) {
    struct Case {
        const char* keys; // after D, the field emptied
        uint16_t delay;
    };
    // 67536 - 65536 = 2000 is accepted, while -1 wraps to 65535 and is refused. 500 is the lowest
    // value allowed, 3001 is just too high, and " 2500x" shows that a leading blank and a trailing
    // letter do not spoil the number.
    const Case cases[] = {
        {"2000<Enter>", 2000},  {"100<Enter>", 1500}, {"3001<Enter>", 1500},   {"500<Enter>", 500},
        {"67536<Enter>", 2000}, {"-1<Enter>", 1500},  {" 2500x<Enter>", 2500}, {"2000<Esc>", 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        MouseRun run;
        run.OpenMouse(kFullColorSlow);
        run.Type("d<Backspace><Backspace><Backspace><Backspace>");
        run.Type(c.keys);
        EXPECT_EQ(run.Value(kDelayRow), std::to_string(c.delay));
        run.Type("<Alt+O>");
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.Settings().doubleClickDelay.Get(), c.delay);
        // 1000 is the interval that OpenMouse put in force from the prepared settings, whatever
        // was typed since.
        EXPECT_EQ(run.Mouse().delay, 1000);
    }
}

// The exchange works on the dialog's own clicks as soon as it is switched on. The click that
// switches it off again must therefore come from the right button, and it lands on the value
// itself.
TEST_F(MouseSetupTest, InterchangeSwitchesTheButtonsAtOnce) {
    OpenMouse();
    Type("i");
    EXPECT_EQ(Value(kSwapRow), "Yes");
    EXPECT_EQ(Mouse().swap, 1);
    harness.Click(40, kSwapRow, machine::kMouseRight); // the right button is now the left
    EXPECT_EQ(Value(kSwapRow), "No");
    EXPECT_EQ(Mouse().swap, 0);
    EXPECT_EQ(Settings().swapButtons, 0);
}

// Checks what the two pickers store and how the mode follows from it. A character or colour of 0
// reads as Reverse Video with an empty colour text, and the other field keeps its value.
TEST_F(MouseSetupTest, ThePickersChangeThePointerAndColourZeroGivesTheDriversOwn) {
    struct Case {
        const char* name;
        Prepare prepare;
        const char* keys;
        uint8_t character;
        uint8_t colour;
        const char* mode;
        const char* colour_text;
        uint16_t pointer;
    };
    // Right moves one colour on: 0x0E becomes 0x0F in Cameleon, and 0x9E becomes 0x9F in Full
    // Color, drawn as 0x1F. In the last case the colour 0x0E was still stored beside character 0,
    // so choosing a character is enough to return to Cameleon.
    const Case cases[] = {
        {"a character", {}, "a<End><Enter>", 0xFF, 0x0E, "Cameleon", "Yellow", 0x7EFF},
        {"character 0",
         {},
         "a<Home><Enter>",
         0x00,
         0x0E,
         "Reverse Video",
         "",
         kInnerBlank ^ 0x7700},
        {"a cancelled character", {}, "a<End><Esc>", 0xDB, 0x0E, "Cameleon", "Yellow", 0x7EDB},
        {"colour 0", {}, "c<Home><Enter>", 0xDB, 0x00, "Reverse Video", "", kInnerBlank ^ 0x7700},
        {"a Cameleon colour", {}, "c<Right><Enter>", 0xDB, 0x0F, "Cameleon", "White", 0x7FDB},
        {"a Full Color colour", kFullColorSlow, "c<Right><Enter>", 0x02, 0x9F, "Full Color",
         "White on Blue", 0x1F02},
        {"a cancelled colour", kFullColorSlow, "c<Right><Esc>", 0x02, 0x9E, "Full Color",
         "Yellow on Blue", 0x1E02},
        {"a character after character 0",
         [](shell::MenuState& s) { s.menu.mouseSettings.cursorChar = 0; }, "a<End><Enter>", 0xFF,
         0x0E, "Cameleon", "Yellow", 0x7EFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MouseRun run;
        run.OpenMouse(c.prepare);
        run.Type(c.keys);
        EXPECT_EQ(run.Settings().cursorChar, c.character);
        EXPECT_EQ(run.Settings().cursorColour, c.colour);
        EXPECT_EQ(run.Value(kModeRow), c.mode);
        EXPECT_EQ(run.Value(kColourRow), c.colour_text);
        EXPECT_EQ(run.PointerCell(), c.pointer);
        EXPECT_FALSE(run.finished);
    }
}

TEST_F(MouseSetupTest, ResetAppliesTheDefaults) {
    OpenMouse(kFullColorSlow);
    Type("<Alt+R>");
    EXPECT_EQ(Value(kModeRow), "Cameleon");
    EXPECT_EQ(Value(kSpeedRow), "8");
    EXPECT_EQ(Value(kDelayRow), "1500");
    EXPECT_EQ(PointerCell(), 0x7EDB);
    // With these masks the blank comes out as (0x7020 & 0x7000) ^ 0x0EDB = 0x7EDB, the pointer
    // checked above. Reset puts its delay in force at once, which typing a delay does not do.
    EXPECT_EQ(Mouse(), (MouseView{0x7000, 0x0EDB, 8, 0, 1500}));
    EXPECT_FALSE(finished);
}

// Makes changes that reach the driver and the toolkit straight away, then leaves the dialog in
// four ways. Ok and Enter keep them and mark the menu block as modified; Esc and a click outside
// must undo the settings and the live mouse state alike.
TEST_F(MouseSetupTest, OkKeepsTheChangesAndCancelPutsTheMouseBackAsItWas) {
    // The masks follow from kFullColorSlow: a screen mask of 0 drops the cell underneath, and
    // 0x1E02 is colour 0x9E without bit 7 plus character 2.
    const MouseView before{0x0000, 0x1E02, 3, 0, 1000};
    struct Case {
        const char* name;
        const char* keys;
        int outside_column; // a click there, 0 for none
        bool kept;
    };
    const Case cases[] = {
        {"Ok", "<Alt+O>", 0, true},
        {"Enter", "<Enter>", 0, true},
        {"Esc", "<Esc>", 0, false},
        {"a click outside", "", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MouseRun run;
        run.OpenMouse(kFullColorSlow);
        ASSERT_EQ(run.Mouse(), before);
        // Sets speed 12, exchanges the buttons and steps from Full Color through Cameleon to
        // Reverse Video. Reset then returns to Cameleon with the defaults, and the last p goes to
        // Reverse Video once more.
        run.Type("s<Backspace>12<Enter>ipp<Alt+R>p");
        ASSERT_EQ(run.PointerCell(), kInnerBlank ^ 0x7700);
        // Reset has replaced the interval of 1000 in the toolkit, so the cancelled cases really
        // have something to put back.
        ASSERT_EQ(run.tk->DoubleClickDelay, 1500);
        // Reset undid the first speed and exchange, so both are made again. One backspace is
        // enough to clear the 8.
        run.Type("s<Backspace>12<Enter>i");
        run.Type(c.keys);
        if (c.outside_column != 0) {
            // The buttons are exchanged by then: the right one acts as the left.
            run.harness.Click(c.outside_column, 20, machine::kMouseRight);
        }
        ASSERT_TRUE(run.finished);
        // A cancelled dialog must leave the flag at 0 even though the settings were changed for a
        // while.
        EXPECT_EQ(run.state->menuModified, c.kept ? 1 : 0);
        EXPECT_EQ(run.Cells(), Session::MainScreenCells(kFullColorSlow));
        if (c.kept) {
            EXPECT_EQ(run.Settings().cursorChar, 0);
            EXPECT_EQ(run.Settings().speed, 12);
            EXPECT_EQ(run.Settings().swapButtons, 1);
            continue;
        }
        EXPECT_EQ(run.Settings().cursorChar, 0x02);
        EXPECT_EQ(run.Settings().cursorColour, 0x9E);
        EXPECT_EQ(run.Settings().speed, 3);
        EXPECT_EQ(run.Settings().swapButtons, 0);
        EXPECT_EQ(run.Settings().doubleClickDelay.Get(), 1000);
        EXPECT_EQ(run.Mouse(), before);
        // The low byte is the character, so this checks that the prepared pointer character is
        // drawn again on the main screen.
        EXPECT_EQ(run.PointerCell() & 0xFF, 0x02);
    }
}

// F1 and the Help button must each ask for topic 18, and the title in row 2 shows that the dialog
// is still there afterwards.
TEST_F(MouseSetupTest, HelpOpensItsTopicAndLeavesTheDialogOpen) {
    OpenMouse();
    Type("<F1>");
    harness.Click(68, 10); // the Help button
    EXPECT_EQ(help_topics, (std::vector<uint8_t>{18, 18}));
    EXPECT_FALSE(finished);
    EXPECT_NE(harness.Row(2).find(" Mouse Setup "), std::string::npos);
}

} // namespace
