// The " Selection Bar " dialog: the mode a word opens with, the word Ok builds (bit 8 alone when
// both mode bits were set), the colour from the picker, the mode stepping round, the rows and
// the button under the mouse, and Esc or a click outside leaving the word and the menu alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "config/selection_bar.h"
#include "edit_command_fixture.h"

namespace {

using config_test::Prepare;
using config_test::Session;

// Where Menu setup opens it, on the panel's selection bar.
constexpr int kX = 40;
constexpr int kY = 7;
constexpr int kValueColumn = kX + 13;

struct BarRun : Session {
    void OpenBar(uint16_t word) {
        prepare_ = [word](shell::MenuState& s) {
            s.menu.screenColours.panelSelectionBar.Set(word);
        };
        OpenDialog(
            [](shell::MenuState& s) {
                config::SelectionBarDialog(s, s.menu.screenColours.panelSelectionBar, kX, kY);
            },
            prepare_);
    }
    uint16_t Word() const { return state->menu.screenColours.panelSelectionBar.Get(); }
    std::string Mode() const { return harness.Picture(kY + 3, kY + 3, kValueColumn, kX + 30); }
    std::string MainScreen() const { return Session::MainScreen(prepare_); }

    Prepare prepare_;
};

class SelectionBarTest : public ::testing::Test, public BarRun {};

TEST_F(SelectionBarTest, ShowsTheColourAndModeAndPutsTheScreenBack) {
    OpenBar(0x0230);
    EXPECT_EQ(harness.Picture(7, 15, 38, 76), "  ╔════════ Selection Bar ═════════╗\n"
                                              "══║                                ║═══\n"
                                              "──║   Color:   ♦♦♦♦♦♦♦♦♦♦          ║───\n"
                                              "  ║   Option:  Background Only     ║\n"
                                              "  ║                                ║\n"
                                              "▀▀║               Ok      ▄        ║▀▀▀\n"
                                              "  ║          ▀▀▀▀▀▀▀▀▀▀▀▀▀▀        ║\n"
                                              "▀▀╚════════════════════════════════╝▀▀▀\n"
                                              "              ▄   Q)");
    // The sample in the word's colour, the mode in text2Colour.
    const std::map<uint8_t, char> legend = {
        {0x70, 't'}, {config_test::kLetterColour, 'h'}, {0x71, 'v'}, {0x30, 'c'}};
    EXPECT_EQ(harness.AttrPicture(9, 10, 42, 71, legend), "tthttttttttccccccccccttttttttt\n"
                                                          "ttthtttttttvvvvvvvvvvvvvvvtttt");
    EXPECT_EQ(tk->HotkeyColour, config_test::kLetterColour);
    Type("<Esc>");
    ASSERT_TRUE(finished);
    EXPECT_EQ(tk->HotkeyColour, hotkey_colour_before);
    EXPECT_EQ(harness.Picture(1, 25), MainScreen());
}

TEST_F(SelectionBarTest, OpensWithTheWordsModeAndOkStoresTheWordItBuilt) {
    struct Case {
        uint16_t word;
        const char* mode;
        const char* keys; // "" clicks the Ok button
        uint16_t stored;
    };
    const Case cases[] = {
        {0x0030, "Full Color", "<Enter>", 0x0030},
        {0x0230, "Background Only", "<Alt+O>", 0x0230},
        {0x0130, "Foreground Only", "", 0x0130},
        // Both bits: foreground only, stored with bit 8 alone.
        {0x0330, "Foreground Only", "<Enter>", 0x0130},
        {0x03B0, "Foreground Only", "", 0x01B0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.word) + " " + c.keys);
        BarRun run;
        run.OpenBar(c.word);
        EXPECT_EQ(run.Mode(), c.mode);
        run.Type(c.keys);
        if (c.keys[0] == '\0') {
            run.harness.Click(kX + 16, kY + 5);
        }
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.Word(), c.stored);
        EXPECT_EQ(run.state->menuModified, 1);
    }
}

TEST_F(SelectionBarTest, TheModeStepsRoundByKeyAndByTheOptionRow) {
    const std::vector<std::string> modes = {"Full Color", "Background Only", "Foreground Only"};
    const uint16_t bits[] = {0x0000, 0x0200, 0x0100};
    for (size_t first = 0; first < modes.size(); ++first) {
        SCOPED_TRACE(modes[first]);
        BarRun run;
        run.OpenBar(static_cast<uint16_t>(0x4E | bits[first]));
        run.Type("p");
        EXPECT_EQ(run.Mode(), modes[(first + 1) % 3]);
        run.Type("<Alt+P>");
        EXPECT_EQ(run.Mode(), modes[(first + 2) % 3]);
        run.harness.Click(kX + 20, kY + 3);
        EXPECT_EQ(run.Mode(), modes[first]);
        run.Type("P<Enter>");
        EXPECT_EQ(run.Word(), 0x4E | bits[(first + 1) % 3]);
    }
}

TEST_F(SelectionBarTest, TheColourComesFromThePickerAndTheRowsShowTheBuiltWord) {
    for (const char* open : {"c", "<Alt+C>", "click"}) {
        SCOPED_TRACE(open);
        BarRun run;
        run.OpenBar(0x0230);
        if (std::string(open) == "click") {
            run.harness.Click(kX + 20, kY + 2);
        } else {
            run.Type(open);
        }
        // The picker opens above the sample; Right moves one foreground.
        EXPECT_EQ(run.harness.Char(kX + 13, kY - 1), 0xC9);
        run.Type("<Right><Enter>");
        EXPECT_EQ(run.harness.Attr(kValueColumn, kY + 2), 0x31);
        EXPECT_EQ(run.harness.Attr(kValueColumn + 9, kY + 2), 0x31);
        run.Type("<Enter>");
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.Word(), 0x0231);
    }
    // Pressing on a row lights it as the word being built would; the release is the row's
    // click, so the Color row opens the picker (left with Esc) and the Option row steps on.
    struct Press {
        int row;
        uint8_t lit; // the label cell on grey 70h
        const char* mode_after;
    };
    const Press presses[] = {
        {kY + 2, 0x7E, "Foreground Only"},
        {kY + 3, 0x7E, "Full Color"},
        {kY + 3, 0x4E, "Background Only"},
        {kY + 2, 0x40, "Background Only"},
    };
    OpenBar(0x014E);
    for (const Press& press : presses) {
        SCOPED_TRACE(press.mode_after);
        harness.MoveMouse(kX + 6, press.row);
        harness.PressMouse();
        EXPECT_EQ(harness.Attr(kX + 6, press.row), press.lit);
        harness.ReleaseMouse();
        if (press.row == kY + 2) {
            EXPECT_EQ(harness.Char(kX + 13, kY - 1), 0xC9);
            Type("<Esc>");
        }
        EXPECT_EQ(Mode(), press.mode_after);
        EXPECT_EQ(harness.Attr(kX + 6, press.row), 0x70);
    }
    EXPECT_FALSE(finished);
}

TEST_F(SelectionBarTest, EscOrAClickOutsideLeavesTheWordAndTheMenu) {
    for (const bool click : {false, true}) {
        SCOPED_TRACE(click ? "a click outside" : "Esc");
        BarRun run;
        run.OpenBar(0x0330);
        run.Type("c<Right><Enter>p");
        if (click) {
            run.harness.Click(10, 20);
        } else {
            run.Type("<Esc>");
        }
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.Word(), 0x0330);
        EXPECT_EQ(run.state->menuModified, 0);
        EXPECT_EQ(run.harness.Picture(1, 25), run.MainScreen());
    }
}

TEST_F(SelectionBarTest, HelpOpensTopicThirteenAndTheDialogStays) {
    OpenBar(0x0230);
    Type("<F1>x");
    EXPECT_EQ(help_topics, (std::vector<uint8_t>{13}));
    EXPECT_FALSE(finished);
    Type("<Esc>");
    EXPECT_TRUE(finished);
}

} // namespace
