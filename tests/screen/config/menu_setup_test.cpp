// Menu setup: the model of the main screen, the areas picked with a right-button press or the
// keyboard cursor and the dialogs they open, the working copy that only Ok stores, Reset and
// Cancel, and the sample names of commands A, B and C that never stay in the menu.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/menu_setup.h"
#include "edit_command_fixture.h"
#include "support/menu_files.h"
#include "ui/push_button.h"
#include "ui/screen_cells.h"

namespace {

using config_test::Prepare;
using config_test::Session;
using shell::ScreenColours;

// The marker is written straight into video memory, at a cell that is blank background in the
// model. The setup keeps no record of it, so it stays on the screen until the setup paints that
// cell again.
constexpr char kMarker = '#';
constexpr int kMarkerColumn = 40;
constexpr int kMarkerRow = 22;

// Every screen colour its own value, none of them at the end of a row of the picker's grid,
// so that Right in the picker gives the value + 1.
void DistinctColours(ScreenColours& c) {
    // The tests count on these exact numbers: after Right and Enter in the picker the frame's 0x11
    // becomes 0x12 and the title bar's 0x17 becomes 0x18. The legend in the first test maps the
    // same values back to letters, so two equal colours would make two parts look alike there. A
    // value changed here must be changed in that legend too.
    c.frameColour = 0x11;
    c.backgroundColour = 0x22;
    c.messageFrameColour = 0x33;
    c.panelFrameColour = 0x44;
    c.panelTextColour = 0x55;
    c.panelLetterColour = 0x5C;
    c.titleBarColour = 0x17;
    c.separatorColour = 0x21;
    c.messageColours = {0x61, 0x62, 0x63, 0x64};
}

// The three command names differ from the sample names, so a test can tell whether an entry still
// carries its sample or has its own name back. The command style is not set here; the tests below
// rely on it being Button style, 23 cells wide.
const Prepare kMenu = [](shell::MenuState& s) {
    s.programDir.Set("M:\\");
    s.menu.title.Set("Office");
    s.menu.messageLines[0].Set("Good morning");
    s.menu.messageLines[1].Set("Second line");
    s.menu.messageLines[2].Set("Third line");
    s.menu.messageLines[3].Set("Fourth line");
    test_support::SetCommand(s, 0, "Ledger", "M:\\", "LEDGER");
    test_support::SetCommand(s, 1, "^Tools", "", "");
    test_support::SetCommand(s, 2, "Notes", "", "EDIT NOTES.TXT");
    DistinctColours(s.menu.screenColours);
};

// The setup opened on a prepared menu. Help pages are recorded, and each one puts a marker on
// the model's background, so that a redraw shows. When it returns, the menu is saved.
struct MenuSetupRun : Session {
    // Start runs the lambda as the program and hands control back once the setup waits for input,
    // so `model` holds the first complete picture. The lambda goes on as the test types and
    // clicks, and sets `finished` once the setup has returned and the menu is saved. It keeps
    // `this`, so the run object must stay in place until then.
    void OpenSetup(const Prepare& prepare = kMenu) {
        Start(
            [this](shell::MenuState& s) {
                // This recorder replaces the help page, so F1 neither opens a window nor waits for
                // a key, and the setup goes on at once.
                tk->ShowHelp = [this](uint8_t topic) {
                    help_topics.push_back(topic);
                    ui::VideoPokeByte(ui::CellOffset(kMarkerColumn, kMarkerRow), kMarker);
                };
                config::MenuSetup(s);
                // Read before SaveMenu, so that the value is what the setup left, whatever the
                // save does with the flag.
                modified_after = s.menuModified;
                // The save follows Ok and Cancel alike. That lets a test read the menu file after
                // Cancel and see what the setup left in the menu.
                shell::SaveMenu(s);
                finished = true;
            },
            prepare);
        model = harness.Picture(1, 25);
    }
    void RightClick(int column, int row) { harness.Click(column, row, machine::kMouseRight); }
    // The picture has line breaks between its rows, so a text is found only when it stands within
    // one row.
    bool Shows(std::string_view text) const {
        return harness.Picture(1, 25).find(text) != std::string::npos;
    }
    // Whether a colour picker's window has its top-left corner at (left, top).
    bool PickerAt(int left, int top) const {
        // 0xC9 is the upper left corner of a double frame in code page 437. The model has such
        // corners of its own, so the corner alone proves little; the picker's title must stand in
        // the same row.
        return harness.Char(left, top) == 0xC9 &&
               harness.Row(top).find(" Colors ") != std::string::npos;
    }
    bool PickerShown() const { return Shows(" Colors "); }
    // The index counts from 0, so 0 is command A. The result is a copy and stays valid when the
    // setup changes the entry later.
    std::string Name(int i) const { return std::string(Entry(i).name.View()); }
    bool MarkerShown() const { return harness.Char(kMarkerColumn, kMarkerRow) == kMarker; }

    std::string model;          // the screen as the setup opened
    uint8_t modified_after = 0; // menuModified as the setup returned, before the save
};

// The fixture is itself a run. Tests with one scenario use its members directly; tests that loop
// make a fresh MenuSetupRun for each case, so that no case starts with the menu or the screen of
// the one before.
class MenuSetupTest : public ::testing::Test, public MenuSetupRun {};

TEST_F(MenuSetupTest, ShowsTheModelWithTheSampleCommandsAndEditsTheTitleFirst) {
    OpenSetup();
    // Trailing blanks are cut, which is why row 2 ends after "Office": the title field covers
    // columns 2 to 80, the right frame included. The message fields run from column 5 to 58 and
    // hide the box's border at column 57. The caret of "^Sub-Menu" is stored but not drawn, and
    // command C appears with the arrows of a selected one.
    EXPECT_EQ(model,
              "╔══════════════════════════════════════════════════════════════════════════════╗\n"
              "║Office\n"
              "║  ╔════════════════════════════════════════════════════╗  ╔════════════════╗  ║\n"
              "║  ║Good morning                                           ║ Configure      ║  ║\n"
              "║  ║Second line                                            ║ DOS shell      ║  ║\n"
              "║  ║Third line                                             ║                ║  ║\n"
              "║  ║Fourth line                                            ║                ║  ║\n"
              "║  ╚════════════════════════════════════════════════════╝  ╚════════════════╝  ║\n"
              "║──────────────────────────────────────────────────────────────────────────────║\n"
              "║                                                                              ║\n"
              "║  A) DOS Command        ▄                                                     ║\n"
              "║  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀                                          Ok      ▄  ║\n"
              "║  B) Sub-Menu           ▄                                      ▀▀▀▀▀▀▀▀▀▀▀▀▀  ║\n"
              "║  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀                                       Reset      ▄  ║\n"
              "║ ►C) Highlight         ◄▄                                      ▀▀▀▀▀▀▀▀▀▀▀▀▀  ║\n"
              "║  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀                                       Cursor >>  ▄  ║\n"
              "║                                                               ▀▀▀▀▀▀▀▀▀▀▀▀▀  ║\n"
              "║                                                                Cancel     ▄  ║\n"
              "║                                                               ▀▀▀▀▀▀▀▀▀▀▀▀▀  ║\n"
              "║                                                                Help       ▄  ║\n"
              "║                                                               ▀▀▀▀▀▀▀▀▀▀▀▀▀  ║\n"
              "║                                                                              ║\n"
              "║                                                                              ║\n"
              "║                                                                              ║\n"
              "╚══════════════════════════════════════════════════════════════════════════════╝");
    // Each part in its colour of the copy: frame f, background b, message frame m, panel frame
    // p, panel text t and letter l, title T, separator s, message lines 1-4 (the fields reach
    // over the box's right border), and under the selection bar (0220h: a green background)
    // g, L and G.
    const std::map<uint8_t, char> legend = {{0x11, 'f'}, {0x22, 'b'}, {0x33, 'm'}, {0x44, 'p'},
                                            {0x55, 't'}, {0x5C, 'l'}, {0x17, 'T'}, {0x21, 's'},
                                            {0x61, '1'}, {0x62, '2'}, {0x63, '3'}, {0x64, '4'},
                                            {0x24, 'g'}, {0x2C, 'L'}, {0x25, 'G'}};
    // The selection bar changes only the background half of a colour: 0x44 becomes 0x24, 0x5C
    // becomes 0x2C and 0x55 becomes 0x25. It covers columns 61 to 76 of row 5, between the two
    // sides of the panel frame at 60 and 77.
    EXPECT_EQ(harness.AttrPicture(1, 9, 1, 80, legend),
              "ffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff\n"
              "fTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT\n"
              "fbbmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmbbppppppppppppppppppbbf\n"
              "fbbm111111111111111111111111111111111111111111111111111111bpplttttttttpppppppbbf\n"
              "fbbm222222222222222222222222222222222222222222222222222222bpgLGGGGGGGGggggggpbbf\n"
              "fbbm333333333333333333333333333333333333333333333333333333bppppppppppppppppppbbf\n"
              "fbbm444444444444444444444444444444444444444444444444444444bppppppppppppppppppbbf\n"
              "fbbmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmbbppppppppppppppppppbbf\n"
              "fssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssssf");
    // The sample names stand in the menu's own entries while the setup is open, not in a copy.
    // They must therefore be out again before the menu is saved.
    EXPECT_EQ(Name(0), "DOS Command");
    EXPECT_EQ(Name(1), "^Sub-Menu");
    EXPECT_EQ(Name(2), "Highlight");
    EXPECT_EQ(harness.Cursor().column, 8); // after "Office"
    EXPECT_EQ(harness.Cursor().row, 2);
    // The setup gives the toolkit the panel's letter colour while it is open. The last check of
    // this test makes sure that the old colour is back when it returns.
    EXPECT_EQ(tk->HotkeyColour, 0x5C);
    Type("<Esc>");
    ASSERT_TRUE(finished);
    EXPECT_EQ(harness.Picture(1, 25), model) << "the caller draws the main screen again";
    EXPECT_EQ(tk->HotkeyColour, hotkey_colour_before);
}

TEST_F(MenuSetupTest, ARightPressPicksTheFirstAreaHoldingTheCellAndEscPutsTheModelBack) {
    struct Case {
        const char* name;
        int column;
        int row;
        int left; // the colour picker's corner; 0 for a dialog with `title`
        int top;
        const char* title;
    };
    // Many of these cells lie in two areas or right beside a border, so the order in which the
    // areas are tried decides. At column 80, row 2, the title bar wins over the right frame. In
    // row 4 column 62 is the letter and 63 the label. In row 1 the separator answers at column 70,
    // while 69 still belongs to the outer frame.
    const Case cases[] = {
        {"title bar, inside the frame too", 40, 2, 45, 3, ""},
        {"title bar over the right frame", 80, 2, 45, 3, ""},
        {"message line 2", 30, 5, 25, 10, ""},
        {"message line 4 at its last cell", 58, 7, 25, 10, ""},
        {"panel letter", 62, 4, 55, 7, ""},
        {"panel label", 63, 4, 55, 7, ""},
        {"separator on the top frame", 70, 1, 55, 2, ""},
        {"separator row", 79, 9, 55, 2, ""},
        {"message box frame", 4, 8, 55, 10, ""},
        {"panel frame", 77, 3, 25, 10, ""},
        {"background", 40, 23, 9, 9, ""},
        {"outer frame", 1, 13, 9, 9, ""},
        {"outer frame's top row", 69, 1, 9, 9, ""},
        {"panel selection bar", 70, 5, 0, 0, " Selection Bar "},
        {"command C's shadow", 25, 16, 0, 0, " Command Setup "},
        {"button column", 64, 21, 0, 0, " Button Setup "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuSetupRun run;
        run.OpenSetup();
        run.RightClick(c.column, c.row);
        // Columns count from 1, so 0 can never be a real corner and is free to mean that a dialog
        // is expected instead of the picker.
        if (c.left != 0) {
            EXPECT_TRUE(run.PickerAt(c.left, c.top));
        } else {
            EXPECT_TRUE(run.Shows(c.title));
            EXPECT_FALSE(run.PickerShown());
        }
        // The first Esc closes just the picker or the dialog, which must put back what it covered.
        // The second one reaches the setup itself and cancels it.
        run.Type("<Esc>");
        EXPECT_FALSE(run.finished);
        EXPECT_EQ(run.harness.Picture(1, 25), run.model);
        run.Type("<Esc>");
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.state->menu.screenColours.backgroundColour, 0x22);
    }
}

TEST_F(MenuSetupTest, ALeftPressOnTheBackgroundDoesNothing) {
    OpenSetup();
    // Click presses the left button when no button is given.
    harness.Click(40, 23);
    EXPECT_EQ(harness.Picture(1, 25), model);
    EXPECT_FALSE(finished);
    Type("X<Alt+O>"); // the title field still has the focus
    ASSERT_TRUE(finished);
    EXPECT_EQ(state->menu.title.View(), "OfficeX");
}

TEST_F(MenuSetupTest, AChosenColourShowsAtOnceAndOnlyOkStoresTheCopy) {
    using Field = std::function<uint8_t&(ScreenColours&)>;
    struct Case {
        const char* name;
        int column; // where the right press goes
        int row;
        // The function returns a reference, so one entry serves both to read the prepared colour
        // and, after Ok, to write the chosen one into the expected record.
        Field field;
        int shown_column; // a cell drawn in the colour
        int shown_row;
    };
    // The cell pressed and the cell checked differ in each case, which shows that the colour
    // reached more than the spot under the mouse. The panel letter is pressed at column 61
    // although the letter stands at 62: its area is wider than the letter.
    const Case cases[] = {
        {"title bar", 40, 2, [](ScreenColours& c) -> uint8_t& { return c.titleBarColour; }, 30, 2},
        {"message line 3", 20, 6, [](ScreenColours& c) -> uint8_t& { return c.messageColours[2]; },
         40, 6},
        {"panel letter", 61, 4, [](ScreenColours& c) -> uint8_t& { return c.panelLetterColour; },
         62, 4},
        {"panel label", 70, 4, [](ScreenColours& c) -> uint8_t& { return c.panelTextColour; }, 64,
         4},
        {"separator", 30, 9, [](ScreenColours& c) -> uint8_t& { return c.separatorColour; }, 2, 9},
        {"message frame", 4, 5, [](ScreenColours& c) -> uint8_t& { return c.messageFrameColour; },
         57, 3},
        {"panel frame", 60, 6, [](ScreenColours& c) -> uint8_t& { return c.panelFrameColour; }, 77,
         8},
        {"background", 30, 20, [](ScreenColours& c) -> uint8_t& { return c.backgroundColour; }, 2,
         24},
        {"outer frame", 80, 24, [](ScreenColours& c) -> uint8_t& { return c.frameColour; }, 1, 1},
    };
    for (const Case& c : cases) {
        for (const bool ok : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (ok ? " Ok" : " Cancel"));
            MenuSetupRun run;
            run.OpenSetup();
            // A copy by value, taken before a colour is chosen, so later changes to the menu
            // cannot reach it.
            ScreenColours expected = run.state->menu.screenColours;
            const uint8_t chosen = static_cast<uint8_t>(c.field(expected) + 1);
            run.RightClick(c.column, c.row);
            run.Type("<Right><Enter>");
            EXPECT_FALSE(run.PickerShown());
            EXPECT_EQ(run.harness.Attr(c.shown_column, c.shown_row), chosen);
            // The outer frame's case gives this check its weight: the screen already shows 0x12 at
            // column 1, row 1, while the menu still holds 0x11, because the setup draws from its
            // working copy.
            EXPECT_EQ(run.state->menu.screenColours.frameColour, 0x11) << "not before Ok";
            run.Type(ok ? "<Alt+O>" : "<Esc>");
            ASSERT_TRUE(run.finished);
            // After Cancel the expected record stays as prepared. Comparing the records byte by
            // byte then also shows that no neighbouring colour was changed along with the chosen
            // one.
            if (ok) {
                c.field(expected) = chosen;
            }
            const ScreenColours& stored = run.state->menu.screenColours;
            EXPECT_EQ(std::vector<uint8_t>(shell::RecordBytes(stored).begin(),
                                           shell::RecordBytes(stored).end()),
                      std::vector<uint8_t>(shell::RecordBytes(expected).begin(),
                                           shell::RecordBytes(expected).end()));
            EXPECT_EQ(run.modified_after, ok ? 1 : 0);
        }
    }
}

TEST_F(MenuSetupTest, TheKeyboardCursorPicksTheAreaUnderItOnEnter) {
    struct Case {
        const char* keys; // after Alt+C
        int left;         // the picker's corner, 0 for none
        int top;
    };
    // The keyboard cursor starts at column 40, row 13, and stops at the screen's edges instead of
    // going round. PgUp and PgDn lead to rows 1 and 25 in the same column, Home and End to columns
    // 1 and 80. In the fourth case Up at row 1 and Right at column 80 change nothing, so Left ends
    // at 79. Four times Up from row 13 gives row 9, the separator.
    const Case cases[] = {
        {"<Esc>", 0, 0},
        {"<PgUp><Down><Down><Enter>", 55, 10},          // column 40, row 3: the message box frame
        {"<PgUp><Down><Enter>", 45, 3},                 // row 2: the title bar
        {"<PgUp><Up><End><Right><Left><Enter>", 55, 2}, // column 79, row 1: the separator
        {"<PgDn><Down><Home><Left><Enter>", 9, 9},      // column 1, row 25: the outer frame
        {"<Up><Up><Up><Up><Right><Right><Right><Enter>", 55, 2},   // 43, 9: the separator row
        {"<Down><Down><Right><Right><Right><Right><Enter>", 9, 9}, // 44, 15: the background
        {"<F1><PgUp><Down><Enter>", 45, 3},                        // help, then the cursor goes on
        {"x", 0, 0}, // any other key ends it and picks nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        MenuSetupRun run;
        run.OpenSetup();
        run.Type("<Alt+C>");
        EXPECT_EQ(run.harness.Cursor().column, 40);
        EXPECT_EQ(run.harness.Cursor().row, 13);
        EXPECT_EQ(run.harness.Cursor().style, machine::CursorStyle::Block);
        run.Type(c.keys);
        if (c.left != 0) {
            EXPECT_TRUE(run.PickerAt(c.left, c.top));
            run.Type("<Esc>");
        } else {
            EXPECT_FALSE(run.PickerShown());
        }
        EXPECT_FALSE(run.finished);
        // The help recorder writes its marker into the picture, so the case with F1 is checked by
        // its topic instead. It is 47 while the keyboard cursor is out, against 16 for the setup
        // itself.
        if (run.help_topics.empty()) {
            EXPECT_EQ(run.harness.Picture(1, 25), run.model);
        } else {
            EXPECT_EQ(run.help_topics, std::vector<uint8_t>{47});
        }
        // Leaving with Ok makes a stray key visible: had "x" reached the title field, "Officex"
        // would be stored now.
        run.Type("<Alt+O>");
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.state->menu.title.View(), "Office") << "the key was not typed";
    }
}

TEST_F(MenuSetupTest, EnterOnAButtonGivesItsKey) {
    struct Case {
        const char* keys; // Tab takes the focus from the fields to Ok
        bool finished;
        uint8_t modified;
        std::vector<uint8_t> help;
    };
    // From Ok each Down goes one button on: Reset, Cursor, Cancel, Help. Three of them reach
    // Cancel, so the X is dropped and the menu stays unmodified. Four reach Help, which opens
    // topic 16 and leaves the setup open.
    const std::vector<Case> cases = {
        {"X<Tab><Enter>", true, 1, {}},
        {"X<Tab><Down><Down><Down><Enter>", true, 0, {}},
        {"X<Tab><Down><Down><Down><Down><Enter>", false, 0, {16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        MenuSetupRun run;
        run.OpenSetup();
        run.Type(c.keys);
        EXPECT_EQ(run.finished, c.finished);
        EXPECT_EQ(run.help_topics, c.help);
        if (!c.finished) {
            // The Help case still has to be ended. Esc drops its X as well, which is why that case
            // expects 0 for the modified flag.
            run.Type("<Esc>");
            ASSERT_TRUE(run.finished);
        }
        EXPECT_EQ(run.modified_after, c.modified);
        EXPECT_EQ(run.state->menu.title.View(), c.modified != 0 ? "OfficeX" : "Office");
    }
    // Cursor: the cursor starts at column 40, row 13, in the background.
    OpenSetup();
    // Two Downs from Ok reach the Cursor button. Enter there only starts the keyboard cursor; it
    // takes the second Enter below to pick the area under it.
    Type("<Tab><Down><Down><Enter>");
    EXPECT_EQ(harness.Cursor().style, machine::CursorStyle::Block);
    Type("<Enter>");
    EXPECT_TRUE(PickerAt(9, 9));
    // Reset: the defaults show at once.
    Type("<Esc><Up><Enter>");
    // The focus was still on Cursor when the picker closed, so one Up led to Reset. The background
    // changes from the prepared 0x22 to 0x7F with the setup still open.
    EXPECT_EQ(harness.Attr(40, 23), 0x7F);
    EXPECT_FALSE(finished);
}

TEST_F(MenuSetupTest, OkStoresTheFiveTextsAndCancelDropsThem) {
    struct Case {
        const char* keys;
        const char* title;
        std::vector<std::string> lines;
        uint8_t modified;
    };
    const std::vector<std::string> prepared = {"Good morning", "Second line", "Third line",
                                               "Fourth line"};
    const std::vector<Case> cases = {
        // Only a colour changed: the texts are stored all the same.
        {"<Alt+O>", "Office", prepared, 1},
        {"<Ctrl+Enter>", "Office", prepared, 1},
        {"!<Enter>1<Down>2<Enter>3<Enter>4<Alt+O>",
         "Office!",
         {"Good morning1", "Second line2", "Third line3", "Fourth line4"},
         1},
        {"<Ctrl+Y>Home<Tab><Shift+Tab><Ctrl+Y><Up><Up><Up><Ctrl+Y><Ctrl+Enter>",
         "Home",
         {"", "Second line", "Third line", ""},
         1},
        {"!<Enter>1<Esc>", "Office", prepared, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        MenuSetupRun run;
        run.OpenSetup();
        // This press picks the outer frame, whose colour goes from 0x11 to 0x12. Each case thus
        // has a changed colour waiting beside its texts, and Esc must drop both.
        run.RightClick(1, 1);
        run.Type("<Right><Enter>");
        run.Type(c.keys);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.state->menu.title.View(), c.title);
        for (size_t k = 0; k < c.lines.size(); ++k) {
            EXPECT_EQ(run.state->menu.messageLines[k].View(), c.lines[k]) << "line " << k + 1;
        }
        EXPECT_EQ(run.modified_after, c.modified);
        EXPECT_EQ(run.state->menu.screenColours.frameColour, c.modified != 0 ? 0x12 : 0x11);
    }
}

TEST_F(MenuSetupTest, ResetTakesTheDefaultsAndCancelGivesBackOnlyTheCommandLookAndStyle) {
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "Ok" : "Cancel");
        MenuSetupRun run;
        // Each value set here differs from its default, because otherwise a check could not tell
        // Reset's value from the one put back. The button text is 0x5E against 0x20, for example,
        // and Line style is 24 cells wide against the 23 of Button style.
        run.OpenSetup([](shell::MenuState& s) {
            kMenu(s);
            s.menu.inputColour = 0x4E;
            s.menu.commandLook.commandColour = 0x3B;
            s.menu.commandLook.brackets = 1;
            s.menu.buttonLook.textColour = 0x5E;
            shell::LayoutCommands(s, shell::kStyleLine);
        });
        // Reset works on two kinds of data. The screen colours change in the working copy and
        // vanish with it on Cancel. The button look and the input colour change in the menu itself
        // and outlast Cancel, while the command look and style are put back.
        run.Type("<Alt+R>");
        // The model in the default colours, the commands as buttons, the buttons restyled.
        EXPECT_EQ(run.harness.Attr(1, 1), 0x71);
        EXPECT_EQ(run.harness.Attr(30, 2), 0x71) << "the title field";
        EXPECT_EQ(run.harness.Attr(40, 6), 0x7F) << "message field 3";
        EXPECT_NE(run.harness.Char(3, 11), '[');
        EXPECT_EQ(run.harness.Attr(4, 11), 0x1F);
        EXPECT_EQ(run.harness.Char(4, 12), 0xDF) << "a shadow";
        EXPECT_EQ(run.harness.Attr(66, 12), 0x20) << "the Ok button";
        run.Type(ok ? "<Alt+O>" : "<Esc>");
        ASSERT_TRUE(run.finished);
        const shell::MenuBlock& menu = run.state->menu;
        EXPECT_EQ(menu.screenColours.frameColour, ok ? 0x71 : 0x11);
        EXPECT_EQ(menu.screenColours.titleBarColour, ok ? 0x71 : 0x17);
        EXPECT_EQ(menu.commandLook.commandColour, ok ? 0x1F : 0x3B);
        EXPECT_EQ(menu.commandLook.brackets, ok ? 0 : 1);
        EXPECT_EQ(menu.commandStyle, ok ? shell::kStyleButton : shell::kStyleLine);
        // The width belongs to the style and has to go back together with it, 23 for Button and 24
        // for Line; a style restored alone would leave the commands laid out in the wrong width.
        EXPECT_EQ(menu.commandWidth, ok ? 23 : 24);
        // Reset's button look and input colour stay, even after Cancel.
        EXPECT_EQ(menu.buttonLook.textColour, 0x20);
        EXPECT_EQ(menu.inputColour, 0x1F);
        EXPECT_EQ(run.tk->ButtonTextColour, 0x20) << "new buttons take the look";
        EXPECT_EQ(run.modified_after, 1) << "what stays in effect is saved";
    }
}

TEST_F(MenuSetupTest, TheCommandAndButtonDialogsChangeTheStateAndCancelHereUndoesOnlyCommands) {
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "Ok" : "Cancel");
        MenuSetupRun run;
        run.OpenSetup();
        run.RightClick(10, 13); // command B
        ASSERT_TRUE(run.Shows(" Command Setup "));
        run.Type("c<Alt+O>"); // Line style
        // The Ok of Command Setup changes the menu at once and does not wait for the Ok of the
        // setup around it.
        EXPECT_EQ(run.state->menu.commandStyle, shell::kStyleLine);
        EXPECT_NE(run.harness.Char(4, 12), 0xDF) << "no shadow in Line style";
        // Command A starts at column 3. With 23 cells it ends at column 25 and the shadow's end
        // stands at 26; with 24 cells it ends at 3 + 24 - 1 = 26, so that cell now has the
        // command's colour.
        EXPECT_EQ(run.harness.Attr(26, 11), 0x1F) << "24 cells, no shadow end";
        run.RightClick(26, 11); // the 24th cell of command A is in the area now
        ASSERT_TRUE(run.Shows(" Command Setup "));
        run.Type("<Esc>");
        run.RightClick(70, 13);
        ASSERT_TRUE(run.Shows(" Button Setup "));
        run.Type("p<Alt+O>"); // brackets on every push button
        // Ok in row 12 is the topmost button and Help in row 20 the lowest, and the two cells are
        // the left and the right end of a button. Checking both shows that the new look reached
        // the whole column.
        EXPECT_EQ(run.harness.Char(64, 12), '[');
        EXPECT_EQ(run.harness.Char(76, 20), ']');
        run.Type(ok ? "<Alt+O>" : "<Esc>");
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.state->menu.commandStyle, ok ? shell::kStyleLine : shell::kStyleButton);
        EXPECT_EQ(run.state->menu.commandWidth, ok ? 24 : 23);
        // The look is kept in two places, the menu's record and the toolkit's default for new
        // buttons. Both keep the brackets after Cancel, in contrast to the command style above.
        EXPECT_NE(run.state->menu.buttonLook.lookWord.Get() & ui::BUTTON_BRACKETS, 0);
        EXPECT_NE(run.tk->ButtonStyleDefault & ui::BUTTON_BRACKETS, 0);
    }
}

TEST_F(MenuSetupTest, TheSampleNamesNeverReachTheMenuFile) {
    // The three ways out are Ok, Cancel, and Cancel after a Reset, and on each of them the entries
    // must have their own names back before the save that follows.
    for (const char* keys : {"<Alt+O>", "<Esc>", "<Alt+R><Esc>"}) {
        SCOPED_TRACE(keys);
        MenuSetupRun run;
        run.OpenSetup();
        run.RightClick(10, 11);
        run.Type("<Alt+O>"); // Command setup's Ok lays the commands out again
        run.Type(keys);
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.Name(0), "Ledger");
        EXPECT_EQ(run.Name(1), "^Tools");
        EXPECT_EQ(run.Name(2), "Notes");
        // SaveMenu wrote this file right after the setup returned, in the lambda of OpenSetup.
        const std::optional<std::string> file = run.harness.ReadProgramFile("MENU0000.DAT");
        ASSERT_TRUE(file.has_value());
        // "Sub-Menu" is looked for without its caret, so the search would find the stored form
        // "^Sub-Menu" as well.
        for (const char* sample : {"DOS Command", "Sub-Menu", "Highlight"}) {
            EXPECT_EQ(file->find(sample), std::string::npos) << sample;
        }
        // This shows that names stand in the file as plain text. Without it the searches above
        // would also succeed on a file in which no name could be found this way.
        EXPECT_NE(file->find("Ledger"), std::string::npos);
    }
}

TEST_F(MenuSetupTest, F1OpensHelpAndF12DrawsTheModelAgain) {
    OpenSetup();
    Type("<F1>");
    EXPECT_EQ(help_topics, std::vector<uint8_t>{16});
    EXPECT_TRUE(MarkerShown()) << "help puts back what it covered; nothing is drawn again";
    Type("<F12>");
    // F12 paints the background again and so wipes out the marker. The picture must then equal the
    // one taken when the setup opened.
    EXPECT_FALSE(MarkerShown());
    EXPECT_EQ(harness.Picture(1, 25), model);
    Type("Z<Alt+O>");
    ASSERT_TRUE(finished);
    EXPECT_EQ(state->menu.title.View(), "OfficeZ") << "the title field kept the focus";
}

} // namespace
