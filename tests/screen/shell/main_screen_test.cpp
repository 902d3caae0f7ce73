// The main screen of a fresh state: the frame, the centred title, the message lines or the date,
// the panel with its click regions, the separator and 21 empty commands.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "main_screen/main_screen.h"
#include "settings_handover/settings_handover.h"
#include "shell_fixture.h"
#include "ui/keyboard.h"

namespace {

using shell_test::ShellTest;

// Colours of the default set: frame and title bar, body and boxes, panel text, panel letters,
// separator and shadows, commands.
const std::map<uint8_t, char> kLegend = {{0x71, 'f'}, {0x7F, '.'}, {0x70, 't'},
                                         {0x74, 'h'}, {0x78, 's'}, {0x1F, 'c'}};

// The program under test is a loop that draws the screen again after a key, so a test edits
// `state->menu` in place, calls Redraw() and reads the cells. The fixed date makes the last
// message row predictable; the weekday is passed with it, and 5 shows as "Friday".
class MainScreenTest : public ShellTest {
protected:
    MainScreenTest() : ShellTest(shell_test::OnDate(1991, 10, 4, 5)) {}

    // The welcome menu of a first start, drawn again at every key.
    void SetUp() override {
        Run([](shell::MenuState& s) {
            // The menu is loaded once, before the loop. Loading it again at a key would replace
            // what a test has just put into the state.
            shell::LoadMenu(s);
            shell::DrawMainScreen(s);
            for (;;) {
                // Without a key nothing is drawn, so the screen stays still while a test reads it.
                // The loop has no exit: the tests work while it is running.
                if (ui::PollKey() != ui::KEY_NONE) {
                    shell::DrawMainScreen(s);
                }
            }
        });
    }

    // The loop does not look at which key came, so Enter stands for no particular command here.
    void Redraw() { harness.TypeKey("Enter"); }
};

// No key is sent: this is the drawing SetUp left, checked for text, colours, click regions and
// pointer.
TEST_F(MainScreenTest, AFreshStateShowsTheWelcomeMenuWithTheDateAndEmptyCommands) {
    EXPECT_EQ(harness.Picture(1, 25),
              R"(╔══════════════════════════════════════════════════════════════════════════════╗
║                              Welcome to Ombrelin                             ║
║  ╔════════════════════════════════════════════════════╗  ╔════════════════╗  ║
║  ║ If you are not familiar with Ombrelin,             ║  ║ Configure      ║  ║
║  ║ press «F1» key to get some help.                   ║  ║ DOS shell      ║  ║
║  ║ Thanks for using Ombrelin.                         ║  ║ Help           ║  ║
║  ║ Friday, October 4, 1991.                           ║  ║ Quit           ║  ║
║  ╚════════════════════════════════════════════════════╝  ╚════════════════╝  ║
║──────────────────────────────────────────────────────────────────────────────║
║                                                                              ║
║  A)                    ▄   H)                    ▄   O)                    ▄ ║
║  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀ ║
║  B)                    ▄   I)                    ▄   P)                    ▄ ║
║  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀ ║
║  C)                    ▄   J)                    ▄   Q)                    ▄ ║
║  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀ ║
║  D)                    ▄   K)                    ▄   R)                    ▄ ║
║  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀ ║
║  E)                    ▄   L)                    ▄   S)                    ▄ ║
║  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀ ║
║  F)                    ▄   M)                    ▄   T)                    ▄ ║
║  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀ ║
║  G)                    ▄   N)                    ▄   U)                    ▄ ║
║  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀ ║
╚══════════════════════════════════════════════════════════════════════════════╝)");
    // Thirteen rows are enough for the colours: 11 to 13 hold a command row, its shadow and the
    // next command row, and the rows below repeat that pair.
    EXPECT_EQ(harness.AttrPicture(1, 13, 1, 80, kLegend),
              R"(ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff
ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff
f..............................................................................f
f............................................................htttttttt.........f
f............................................................htttttttt.........f
f............................................................httt..............f
f............................................................httt..............f
f..............................................................................f
fssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssf
f..............................................................................f
f.cccccccccccccccccccccccs..cccccccccccccccccccccccs..cccccccccccccccccccccccs.f
f..sssssssssssssssssssssss...sssssssssssssssssssssss...sssssssssssssssssssssss.f
f.cccccccccccccccccccccccs..cccccccccccccccccccccccs..cccccccccccccccccccccccs.f)");

    // Each region is one row high and as wide as the inside of the panel, not as its label:
    // columns 61 to 76 are 16 cells, while the label starts at column 62. For k = 0 the row is 4,
    // "Configure"; for k = 3 it is 7, "Quit".
    for (int k = 0; k < 4; ++k) {
        const ui::ScreenRegion& region = state->panelButtons[static_cast<size_t>(k)];
        EXPECT_EQ(region.top, 4 + k) << "panel button " << k;
        EXPECT_EQ(region.bottom, 4 + k) << "panel button " << k;
        EXPECT_EQ(region.left, 61) << "panel button " << k;
        EXPECT_EQ(region.right, 76) << "panel button " << k;
        EXPECT_EQ(region.flags, ui::REGION_HIGHLIGHT) << "panel button " << k;
        EXPECT_EQ(region.colour, 0x0220) << "panel button " << k;
    }
    EXPECT_EQ(tk->HotkeyColour, 0x74);
    EXPECT_EQ(harness.Cursor().style, machine::CursorStyle::Hidden);
    EXPECT_TRUE(harness.Pointer().visible);
}

TEST_F(MainScreenTest, TheTitleIsCentredOnAFullBar) {
    const std::string bar(78, ' ');
    struct Case {
        std::string title;
        std::string row;
    };
    // The bar is 78 cells wide between the borders. "X" leaves 77 blanks, 39 before it and 38
    // after, so the odd blank goes to the left; 20 characters leave 58, which is 29 on each side;
    // 78 characters leave none.
    const Case cases[] = {
        {"", "║" + bar + "║"},
        {"X", "║" + bar.substr(0, 39) + "X" + bar.substr(0, 38) + "║"},
        {"Twenty characters!!!",
         "║" + bar.substr(0, 29) + "Twenty characters!!!" + bar.substr(0, 29) + "║"},
        {std::string(78, 'T'), "║" + std::string(78, 'T') + "║"},
    };
    // The empty title comes first, straight after the welcome text, so letters of the old title
    // left on the bar would fail the first case.
    for (const Case& c : cases) {
        state->menu.title.Set(c.title);
        Redraw();
        EXPECT_EQ(harness.Row(2), c.row) << "title \"" << c.title << "\"";
        // The frame and the title bar share one attribute, which is why the borders count as 'f'
        // too and all 80 cells must match.
        EXPECT_EQ(harness.AttrPicture(2, 2, 1, 80, kLegend), std::string(80, 'f'))
            << "title \"" << c.title << "\"";
    }
}

TEST_F(MainScreenTest, ADamagedTitleWithoutItsZeroStaysInsideTheFrame) {
    // Filling the array directly leaves no terminating zero in the field. The drawing has to stop
    // by the field's size and the bar's width; one cell more would overwrite the right border.
    state->menu.title.bytes.fill('T');
    Redraw();
    EXPECT_EQ(harness.Row(2), "║" + std::string(78, 'T') + "║");
}

TEST_F(MainScreenTest, AFourthMessageLineTakesThePlaceOfTheDate) {
    state->menu.messageLines[3].Set(" Line four");
    // A different attribute for each line shows at once if a row takes its neighbour's colour.
    state->menu.screenColours.messageColours = {0x1E, 0x2E, 0x3E, 0x4E};
    Redraw();
    EXPECT_EQ(harness.Picture(4, 7, 5, 56), R"( If you are not familiar with Ombrelin,
 press «F1» key to get some help.
 Thanks for using Ombrelin.
 Line four)");
    const std::map<uint8_t, char> legend = {{0x1E, '1'}, {0x2E, '2'}, {0x3E, '3'}, {0x4E, '4'}};
    // Picture leaves out the blanks at the end of a row, so only this check shows that each colour
    // fills the whole window, columns 5 to 56, and not just the text.
    EXPECT_EQ(harness.AttrPicture(4, 7, 5, 56, legend),
              std::string(52, '1') + "\n" + std::string(52, '2') + "\n" + std::string(52, '3') +
                  "\n" + std::string(52, '4'));
}

TEST_F(MainScreenTest, ALineAsWideAsItsFieldStaysInsideTheMessageBox) {
    // 53 characters, the most a line holds; the window is 52 wide.
    const std::string line = std::string(52, 'x') + "y";
    // The 'y' is the character that must be cut: it would fall on column 57, the right border. The
    // first and last lines are both overfull, and the rows between and the bottom border must show
    // that nothing wrapped.
    state->menu.messageLines[0].Set(line);
    state->menu.messageLines[3].Set(line);
    Redraw();
    EXPECT_EQ(harness.Picture(4, 8, 4, 57), "║" + std::string(52, 'x') + R"(║
║ press «F1» key to get some help.                   ║
║ Thanks for using Ombrelin.                         ║
║)" + std::string(52, 'x') + R"(║
╚════════════════════════════════════════════════════╝)");
}

TEST_F(MainScreenTest, ControlCharactersInAMessageLineShowAsTheirGlyphs) {
    // Each of the four control codes must take one cell, like a letter. Treated as text output,
    // they would move the cursor or sound the bell, hence the check for tones as well.
    state->menu.messageLines[1].Set("a\nb\rc\ad\be");
    Redraw();
    EXPECT_EQ(harness.Picture(4, 6, 5, 56), R"( If you are not familiar with Ombrelin,
a◙b♪c•d◘e
 Thanks for using Ombrelin.)");
    EXPECT_TRUE(harness.Tones().empty());
}

TEST_F(MainScreenTest, DrawingTheScreenLeavesNoCommandSelected) {
    // Both values are set by hand as if a marker were showing. Drawing has to reset the index
    // together with the flag; otherwise the next cursor key would bring the marker back at the old
    // command.
    state->selected = 5;
    state->selectionShown = 1;
    Redraw();
    EXPECT_EQ(state->selected, 0);
    EXPECT_EQ(state->selectionShown, 0);
}

} // namespace
