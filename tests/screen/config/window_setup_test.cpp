// The " Window Setup " dialog: what it shows, each colour item with its picker's place and the
// redraw it needs, the help colours handed to the help viewer at once, the Selection Bar item,
// Reset with its early inputColour, Ok, Ctrl+Enter and Cancel, and the screen put back.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "config/window_setup.h"
#include "edit_command_fixture.h"
#include "help/help_viewer.h"
#include "machine/machine.h"
#include "menu_model/menu_state.h"
#include "ui/screen_cells.h"

namespace {

using config_test::Prepare;
using config_test::Session;
using shell::WindowColours;

constexpr int kSampleColumn = 41;
constexpr char kMarker = '#';
// A frame cell that only a whole redraw writes again.
constexpr int kMarkerColumn = 14;
constexpr int kMarkerRow = 16;
constexpr uint8_t kHelpTopic = 17;

// The dialog opened on a prepared state; each help page opened is recorded and puts a marker
// on the frame, so that a whole redraw shows.
struct WindowRun : Session {
    void OpenWindow(const Prepare& prepare = {}) {
        Start(
            [this](shell::MenuState& s) {
                viewer = &help::Hv();
                tk->ShowHelp = [this](uint8_t topic) {
                    help_topics.push_back(topic);
                    ui::VideoPokeByte(ui::CellOffset(kMarkerColumn, kMarkerRow), kMarker);
                };
                config::WindowSetup(s);
                finished = true;
            },
            prepare);
    }
    bool Marked() const { return harness.Char(kMarkerColumn, kMarkerRow) == kMarker; }
    uint8_t SampleAttr(int row) const { return harness.Attr(kSampleColumn, row); }
    // A dialog window's top-left corner at (column, row).
    bool WindowAt(int column, int row) const { return harness.Char(column, row) == 0xC9; }

    const help::HelpViewer* viewer = nullptr;
};

class WindowSetupTest : public ::testing::Test, public WindowRun {};

TEST_F(WindowSetupTest, ShowsTheItemsWithTheirSamples) {
    OpenWindow();
    EXPECT_EQ(harness.Picture(3, 17, 14, 66),
              "╔═════════════════ Window Setup ══════════════════╗══\n"
              "║                                                 ║fi\n"
              "║                                    ►   Ok   ◄▄  ║ s\n"
              "║   Border. . . . . . . .  ♦♦♦♦       ▀▀▀▀▀▀▀▀▀▀  ║p\n"
              "║   Text1 . . . . . . . .  ♦♦♦♦       Reset    ▄  ║t\n"
              "║   Text2 . . . . . . . .  ♦♦♦♦       ▀▀▀▀▀▀▀▀▀▀  ║══\n"
              "║   First Letter. . . . .  ♦♦♦♦       Cancel   ▄  ║──\n"
              "║   Help.Border . . . . .  ♦♦♦♦       ▀▀▀▀▀▀▀▀▀▀  ║\n"
              "║   Help.Text . . . . . .  ♦♦♦♦       Help     ▄  ║\n"
              "║   Help.Keyword. . . . .  ♦♦♦♦       ▀▀▀▀▀▀▀▀▀▀  ║▀▀\n"
              "║   Help.Current Keyword.  ♦♦♦♦                   ║\n"
              "║   Selection Bar ►                               ║▀▀\n"
              "║                                                 ║\n"
              "╚═════════════════════════════════════════════════╝▀▀\n"
              "            ▄   K)                    ▄   R)");
    // Frame in borderColour, labels in text1Colour with letterColour hotkeys, each sample in
    // its own colour.
    const std::map<uint8_t, char> legend = {
        {0x4F, 'b'}, {0x70, 't'}, {config_test::kLetterColour, 'h'},
        {0x71, 'v'}, {0x30, 'e'}, {0x3F, 'k'}};
    EXPECT_EQ(harness.AttrPicture(6, 6, 14, 46, legend), "bbtthttttttttttttttttttttttbbbbtt");
    EXPECT_EQ(harness.AttrPicture(7, 7, 14, 46, legend), "bbtttttthtttttttttttttttttttttttt");
    EXPECT_EQ(harness.AttrPicture(14, 14, 14, 46, legend), "bbtthtttttttttttttttttttttttttttt");
    for (const auto& [row, attr] : std::map<int, uint8_t>{{8, 0x71},
                                                          {9, config_test::kLetterColour},
                                                          {10, 0x4F},
                                                          {11, 0x30},
                                                          {12, 0x3F},
                                                          {13, 0x4F}}) {
        EXPECT_EQ(SampleAttr(row), attr) << "row " << row;
    }
    EXPECT_EQ(tk->HotkeyColour, config_test::kLetterColour);
    Type("<F1>");
    EXPECT_EQ(help_topics, std::vector<uint8_t>{kHelpTopic});
    EXPECT_FALSE(finished);
}

TEST_F(WindowSetupTest, EachColourItemOpensThePickerWhereItBelongsAndRedrawsWhatItNeeds) {
    struct Case {
        const char* keys;
        int click_row; // 0: the key; else a click on the row
        uint8_t WindowColours::*field;
        int sample_row;
        int picker_top; // the picker's window opens at column 40
        bool whole;     // the whole dialog is redrawn, not only the help samples
    };
    const Case cases[] = {
        {"b", 0, &WindowColours::borderColour, 6, 8, true},
        {"1", 0, &WindowColours::text1Colour, 7, 8, true},
        {"", 8, &WindowColours::text2Colour, 8, 8, true},
        {"f", 0, &WindowColours::letterColour, 9, 9, true},
        {"h", 0, &WindowColours::helpBorderColour, 10, 9, false},
        {"E", 0, &WindowColours::helpTextColour, 11, 10, false},
        {"", 12, &WindowColours::helpKeywordColour, 12, 10, false},
        {"p", 0, &WindowColours::helpCurrentColour, 13, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.sample_row));
        WindowRun run;
        run.OpenWindow();
        const uint8_t stored = run.state->menu.windowColours.*c.field;
        const auto chosen = static_cast<uint8_t>(stored + 1);
        run.Type("<F1>"); // the marker
        run.Type(c.keys);
        if (c.click_row != 0) {
            run.harness.Click(30, c.click_row);
        }
        ASSERT_TRUE(run.WindowAt(40, c.picker_top));
        run.Type("<Right><Enter>");
        EXPECT_EQ(run.SampleAttr(c.sample_row), chosen);
        EXPECT_EQ(run.Marked(), !c.whole);
        // The help viewer already has the working copy's help colours.
        const WindowColours& colours = run.state->menu.windowColours;
        const uint8_t help_border = c.sample_row == 10 ? chosen : colours.helpBorderColour;
        EXPECT_EQ(run.viewer->borderAttr, help_border);
        EXPECT_EQ(run.state->menu.windowColours.*c.field, stored);
        run.Type("<Alt+O>");
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.state->menu.windowColours.*c.field, chosen);
        EXPECT_EQ(run.state->menuModified, 1);
    }
}

TEST_F(WindowSetupTest, ACancelledPickerRedrawsNothing) {
    OpenWindow();
    Type("<F1>b<Right><Esc>");
    EXPECT_TRUE(Marked());
    EXPECT_EQ(SampleAttr(6), 0x4F);
}

TEST_F(WindowSetupTest, ANewBorderShowsAtOnceAndCancelPutsBackTheStoredColoursEverywhere) {
    const Prepare prepare = [](shell::MenuState& s) { s.menu.windowColours.helpTextColour = 0x1E; };
    const std::vector<uint16_t> main_screen = Session::MainScreenCells(prepare);
    OpenWindow(prepare);
    Type("b<Right><Enter>");
    EXPECT_EQ(harness.Attr(14, 3), 0x50);
    EXPECT_EQ(harness.Attr(64, 16), 0x50);
    EXPECT_EQ(harness.Attr(20, 4), 0x70); // the inner area keeps text1Colour
    Type("e<Up><Enter>");
    EXPECT_EQ(viewer->pageAttr, 0x0E);
    Type("<Esc>");
    ASSERT_TRUE(finished);
    EXPECT_EQ(state->menu.windowColours.borderColour, 0x4F);
    EXPECT_EQ(state->menuModified, 0);
    EXPECT_EQ(viewer->pageAttr, 0x1E);
    EXPECT_EQ(tk->DialogFrameColour, 0x4F);
    EXPECT_EQ(tk->HotkeyColour, hotkey_colour_before);
    EXPECT_EQ(harness.Cells(), main_screen);
}

TEST_F(WindowSetupTest, ResetShowsTheDefaultsOfTheVideoModeAndStoresThemOnlyOnOk) {
    struct Case {
        const char* name;
        uint8_t video_mode;
        const char* closing;
        uint8_t border_after_reset; // the mode's default
        uint8_t input_colour;       // the mode's default, even after Cancel
    };
    const Case cases[] = {
        {"Color, Cancel", shell::kVideoColor, "<Esc>", 0x4F, 0x1F},
        {"Color, Ok", shell::kVideoColor, "<Alt+O>", 0x4F, 0x1F},
        {"LCD, Ok", shell::kVideoLcd, "<Alt+O>", 0x0F, 0x0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowRun run;
        run.OpenWindow([&c](shell::MenuState& s) {
            s.menu.videoMode = c.video_mode;
            s.menu.windowColours.borderColour = 0x2A;
            s.menu.windowColours.helpBorderColour = 0x2B;
            s.menu.inputColour = 0x55;
        });
        EXPECT_EQ(run.harness.Attr(14, 3), 0x2A);
        run.Type("<Alt+R>");
        EXPECT_EQ(run.harness.Attr(14, 3), c.border_after_reset);
        EXPECT_EQ(run.SampleAttr(6), c.border_after_reset);
        EXPECT_EQ(run.SampleAttr(10), c.border_after_reset); // the help border's default
        EXPECT_EQ(run.state->menu.inputColour, c.input_colour);
        EXPECT_EQ(run.state->menu.windowColours.borderColour, 0x2A);
        run.Type(c.closing);
        ASSERT_TRUE(run.finished);
        const bool ok = std::string(c.closing) == "<Alt+O>";
        EXPECT_EQ(run.state->menu.windowColours.borderColour, ok ? c.border_after_reset : 0x2A);
        EXPECT_EQ(run.state->menu.inputColour, c.input_colour);
        EXPECT_EQ(run.state->menuModified, 1) << "the input colour in effect is saved";
    }
}

// The stored bar is a full-colour word; in the Selection Bar dialog Option turns it into
// background only, and the dialog's rows take the new word at once.
TEST_F(WindowSetupTest, TheSelectionBarItemOpensItsDialogAndCtrlEnterStores) {
    struct Case {
        const char* name;
        const char* keys;
        int click_row;
    };
    const Case cases[] = {{"S", "s", 0}, {"a click on its row", "", 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowRun run;
        run.OpenWindow([](shell::MenuState& s) {
            s.menu.windowColours.text1Colour = 0x71;
            s.menu.windowColours.selectionBar.Set(0x0040);
        });
        run.Type(c.keys);
        if (c.click_row != 0) {
            run.harness.Click(30, c.click_row);
        }
        ASSERT_TRUE(run.WindowAt(27, 13));
        EXPECT_NE(run.harness.Row(13).find(" Selection Bar "), std::string::npos);
        run.Type("p<Enter>");
        EXPECT_FALSE(run.WindowAt(27, 13));
        run.harness.MoveMouse(30, 6);
        run.harness.PressMouse();
        EXPECT_EQ(run.harness.Attr(30, 6), 0x41); // the background only
        run.harness.ReleaseMouse();               // a click on Border: the picker
        run.Type("<Esc><Ctrl+Enter>");
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.state->menu.windowColours.selectionBar.Get(), 0x0240);
        EXPECT_EQ(run.state->menuModified, 1);
    }
}

} // namespace
