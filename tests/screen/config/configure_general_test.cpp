// The " Configure General " dialog: what it shows, the working copy that only Ok stores, the
// level and auto-save switches, the delay entry with its 8-bit rule, the password dialogs on
// the copy (a general password defined here is not in effect before Ok), help, the saver on
// F10, and the saver settings in effect again when it closes.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "access/password.h"
#include "config/configure_general.h"
#include "edit_command_fixture.h"
#include "menu_model/saver_settings.h"
#include "menu_model/shell_context.h"
#include "support/passwords.h"
#include "ui/screen_cells.h"

namespace {

using test_support::StoredPassword;

using config_test::Prepare;
using config_test::Session;

// The picture in ShowsTheGeneralBlock begins at column 12, and "Enable" stands 31 cells into it:
// 12 + 31 = 43. The screen saver rows have shorter labels, so their values begin at 38.
constexpr int kValueColumn = 43;
constexpr int kSaverValueColumn = 38;
constexpr char kMarker = '#';

// The dialog opened on a prepared state; help pages are recorded, and each one opened puts a
// marker over the first value, so that a redraw of the values shows.
struct GeneralRun : Session {
    void OpenGeneral(const Prepare& prepare = {}) {
        // Goes through Start, not OpenDialog, because it needs its own ShowHelp with the marker
        // and has to read the idle limit between the dialog's return and the endless key loop.
        Start(
            [this](shell::MenuState& s) {
                tk->ShowHelp = [this](uint8_t topic) {
                    help_topics.push_back(topic);
                    ui::VideoPokeByte(ui::CellOffset(kValueColumn, 5), kMarker);
                };
                config::ConfigureGeneral(s);
                // Read in the program's own run, right after the dialog returns. While the dialog
                // is still open the member keeps its initial 0, so tests look at it only once
                // finished is set.
                idle_limit_after = shell::Sh().saver.IdleLimit;
                finished = true;
            },
            prepare);
    }
    // Rows 5 to 8 hold the general values and rows 11 to 13 the saver's, so any row below 10 takes
    // the general column. The cut at column 52 keeps the buttons on the right out of the text.
    std::string Value(int row) const {
        return harness.Picture(row, row, row < 10 ? kValueColumn : kSaverValueColumn, 52);
    }
    // The picture joins screen rows with line ends, so the text looked for has to stand on a
    // single row.
    bool Shows(const char* text) const {
        return harness.Picture(1, 25).find(text) != std::string::npos;
    }

    uint32_t idle_limit_after = 0;
};

// A test with one dialog uses the inherited members directly. Tests that loop over cases make a
// local GeneralRun for each, so that no state or screen carries over.
class ConfigureGeneralTest : public ::testing::Test, public GeneralRun {};

TEST_F(ConfigureGeneralTest, ShowsTheGeneralBlock) {
    OpenGeneral([](shell::MenuState& s) {
        s.general.generalPassword = StoredPassword(shell::kPasswordGeneral, "BOSS");
        // Only the kind is set here, without a password text: the word in the row comes from the
        // kind alone. The same holds for the saver password below.
        s.general.startPassword.kind = shell::kPasswordSpecific;
        s.general.protectionLevel = shell::kProtectionHigh;
        s.general.autoSave = 1;
        s.general.saverType = shell::kSaverCustomDos;
        s.general.saverDelay = 15;
        s.general.saverPassword.kind = shell::kPasswordGeneral;
    });
    EXPECT_EQ(harness.Picture(2, 17, 12, 70),
              "╔══════════════════ Configure General ══════════════════╗\n"
              "║                                                       ║══\n"
              "║                                         ►   Ok    ◄▄  ║re\n"
              "║   General Password . . . . . Enable      ▀▀▀▀▀▀▀▀▀▀▀  ║ll\n"
              "║   Password at Beginning. . . Specific    Reset     ▄  ║\n"
              "║   Protection Level . . . . . High        ▀▀▀▀▀▀▀▀▀▀▀  ║\n"
              "║   Auto Save (if modified). . Yes         Cancel    ▄  ║══\n"
              "║                                          ▀▀▀▀▀▀▀▀▀▀▀  ║──\n"
              "║   ─ Screen Saver ────────────────────    Help      ▄  ║\n"
              "║   Type. . . . . . . . . Custom DOS...    ▀▀▀▀▀▀▀▀▀▀▀  ║\n"
              "║   Delay . . . . . . . . 15 min.                       ║▀▀\n"
              "║   Password. . . . . . . General                       ║\n"
              "║                                                       ║▀▀\n"
              "║                                                       ║\n"
              "╚═══════════════════════════════════════════════════════╝▀▀\n"
              "              ▄   K)                    ▄   R)");
    // Labels in text1Colour with their letters in letterColour, values in text2Colour.
    const std::map<uint8_t, char> legend = {
        {0x70, 't'}, {config_test::kLetterColour, 'h'}, {0x71, 'v'}};
    // Columns 16 to 49 are 34 cells: the letter, 26 label cells up to column 42, then 7 in the
    // value colour. That is one more than "Enable" needs and just enough for "Disable".
    EXPECT_EQ(harness.AttrPicture(5, 5, 16, 49, legend), "httttttttttttttttttttttttttvvvvvvv");
    // The saver's value colour covers only the text itself: 13 cells for "Custom DOS...", columns
    // 38 to 50, with the label colour again after it.
    EXPECT_EQ(harness.AttrPicture(11, 11, 16, 53, legend),
              "htttttttttttttttttttttvvvvvvvvvvvvvttt");
    EXPECT_EQ(tk->HotkeyColour, config_test::kLetterColour);
    Type("<Esc>");
    ASSERT_TRUE(finished);
    // The dialog changes the toolkit's hotkey colour while it is open and has to put it back,
    // since the toolkit outlives the dialog. Start noted the old value just before it ran the
    // body.
    EXPECT_EQ(tk->HotkeyColour, hotkey_colour_before);
}

TEST_F(ConfigureGeneralTest, TheLevelStepsRoundAndAutoSaveSwitches) {
    OpenGeneral([](shell::MenuState& s) { s.general.protectionLevel = shell::kProtectionLow; });
    // The steps go Low, Medium, High and back to Low. Small and capital letters act alike, and a
    // click on the row counts as one step.
    Type("l");
    EXPECT_EQ(Value(7), "Medium");
    harness.Click(49, 7); // the row's click region acts as its letter
    EXPECT_EQ(Value(7), "High");
    Type("L");
    EXPECT_EQ(Value(7), "Low");
    Type("a");
    EXPECT_EQ(Value(8), "Yes");
    // Column 15 is one cell left of the label, so the click region begins before the text. The
    // click on column 49 above lies beyond the end of its value.
    harness.Click(15, 8);
    EXPECT_EQ(Value(8), "No");
    Type("<Alt+O>");
    ASSERT_TRUE(finished);
    EXPECT_EQ(state->general.protectionLevel, shell::kProtectionLow);
    EXPECT_EQ(state->general.autoSave, 0);
}

TEST_F(ConfigureGeneralTest, TheDelayKeepsItsLowByteAndOnlyOneToNinetyNineMinutes) {
    struct Case {
        uint8_t stored;
        const char* keys; // after D, the field emptied
        uint8_t minutes;
    };
    // The typed number is cut to its low byte first and checked against 1 to 99 after that: 300 -
    // 256 = 44 and -200 + 256 = 56 pass, while -1 becomes 255 and turns into 2, as do 0 and 100.
    // Reading skips leading blanks, takes a sign and stops at the first other character, so "
    // +7x1" gives 7. Esc drops the entry, but a stored 0 or 200 still ends up as 2.
    const Case cases[] = {
        {15, "42<Enter>", 42},   {15, "0<Enter>", 2},   {15, "100<Enter>", 2},
        {15, "99<Tab>", 99},     {15, "abc<Enter>", 2}, {15, "300<Enter>", 44},
        {15, "-200<Enter>", 56}, {15, "-1<Enter>", 2},  {15, "  +7x1<Enter>", 7},
        {15, "42<Esc>", 15},     {0, "42<Esc>", 2},     {200, "<Esc>", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " " + c.keys);
        GeneralRun run;
        run.OpenGeneral([&c](shell::MenuState& s) { s.general.saverDelay = c.stored; });
        // Three backspaces are enough for any 8-bit value, which has at most three digits.
        run.Type("d<Backspace><Backspace><Backspace>");
        run.Type(c.keys);
        EXPECT_EQ(run.Value(12), std::to_string(c.minutes) + " min.");
        EXPECT_EQ(run.harness.Cursor().style, machine::CursorStyle::Hidden);
        run.Type("<Alt+O>");
        ASSERT_TRUE(run.finished);
        // Ok stores the corrected delay, so an out-of-range value is replaced in the state even
        // when the entry itself was left with Esc.
        EXPECT_EQ(run.state->general.saverDelay, c.minutes);
    }
}

TEST_F(ConfigureGeneralTest, AGeneralPasswordDefinedHereLastsOnlyWithOkAndIsNotInEffectBefore) {
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "Ok" : "Esc");
        GeneralRun run;
        run.OpenGeneral();
        run.Type("g");
        // The password is typed twice, the second time to confirm it.
        run.Type("boss<Enter>boss<Enter>");
        ASSERT_TRUE(run.Shows("The General Password is now active."));
        run.Type("<Enter>");
        EXPECT_EQ(run.Value(5), "Enable");
        // The start password cannot take the general password yet.
        run.Type("bg");
        // Row 5 already reads "Enable", yet the password dialog finds no general password: it goes
        // by the one in effect, not by the working copy.
        EXPECT_TRUE(run.Shows("General Password is not defined!"));
        // Enter closes the message and Esc the start password dialog. The general dialog stays
        // open, so its row 6 can be read next.
        run.Type("<Enter><Esc>");
        EXPECT_EQ(run.Value(6), "None");
        run.Type(ok ? "<Alt+O>" : "<Esc>");
        ASSERT_TRUE(run.finished);
        const shell::PasswordRecord& general = run.state->general.generalPassword;
        EXPECT_EQ(general.kind, ok ? shell::kPasswordGeneral : shell::kPasswordNone);
        EXPECT_EQ(run.state->general.startPassword.kind, shell::kPasswordNone);
        EXPECT_EQ(run.state->generalModified, ok ? 1 : 0);
    }
}

TEST_F(ConfigureGeneralTest, ThePasswordRowsOpenTheirDialogsOnTheWorkingCopy) {
    struct Case {
        const char* name;
        const char* keys;
        int click_row; // 0: no click
        int left;      // where the dialog's window opens
        int top;
        int right;
    };
    // Each password dialog is known by where its top corners stand, so a letter and a click on the
    // same row must give the same numbers.
    const Case cases[] = {
        {"G", "g", 0, 15, 4, 65},
        {"B", "b", 0, 40, 9, 65},
        {"the Beginning row", "", 6, 40, 9, 65},
        {"W", "w", 0, 45, 12, 70},
        {"the saver's Password row", "", 13, 45, 12, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeneralRun run;
        run.OpenGeneral([](shell::MenuState& s) {
            s.general.saverPassword = StoredPassword(shell::kPasswordSpecific, "NAP");
        });
        run.Type(c.keys);
        if (c.click_row != 0) {
            run.harness.Click(30, c.click_row);
        }
        // Char gives the code page 437 byte: 0xC9 is the upper left corner of a double frame and
        // 0xBB the upper right one.
        EXPECT_EQ(run.harness.Char(c.left, c.top), 0xC9);
        EXPECT_EQ(run.harness.Char(c.right, c.top), 0xBB);
        run.Type("<Esc>");
        // Esc reached only the password dialog; the general dialog under it goes on.
        EXPECT_FALSE(run.finished);
    }
    // Clearing the saver password asks for it; Cancel then drops the change.
    OpenGeneral([](shell::MenuState& s) {
        s.general.saverPassword = StoredPassword(shell::kPasswordSpecific, "NAP");
    });
    // W opens the saver's password dialog and N picks None, which must first be confirmed with the
    // current password. "nap" is accepted for "NAP", so case does not count.
    Type("wn");
    ASSERT_TRUE(Shows("Enter the password >"));
    Type("nap<Enter><Enter>");
    EXPECT_EQ(Value(13), "None");
    Type("<Esc>");
    ASSERT_TRUE(finished);
    EXPECT_EQ(state->general.saverPassword.kind, shell::kPasswordSpecific);
}

TEST_F(ConfigureGeneralTest, F1AndF10LeaveTheValuesAsTheyAreAndF10RunsTheSaver) {
    OpenGeneral([](shell::MenuState& s) {
        s.general.saverType = shell::kSaverBlank;
        s.general.saverDelay = 5;
        // Start applies the window and button settings but not the saver's, so the test puts type
        // and delay into effect itself before F10 needs them.
        shell::ApplySaverSettings(s, s.general);
    });
    Type("<F1>");
    EXPECT_EQ(help_topics, std::vector<uint8_t>{15});
    EXPECT_EQ(harness.Char(kValueColumn, 5), kMarker);
    Type("<F10>");
    // A blank screen is 25 empty rows, which the picture joins with 24 line ends.
    EXPECT_EQ(harness.Picture(1, 25), std::string(24, '\n')) << "the blank screen saver";
    // The key that ends the saver is used up by it. The marker is still there afterwards, so the
    // old cells were put back and the values were not drawn anew.
    Type("x");
    EXPECT_TRUE(Shows(" Configure General "));
    EXPECT_EQ(harness.Char(kValueColumn, 5), kMarker);
    Type("<Alt+R>"); // Reset does nothing, and draws nothing
    EXPECT_EQ(harness.Char(kValueColumn, 5), kMarker);
    harness.Click(58, 10); // Help
    EXPECT_EQ(help_topics, (std::vector<uint8_t>{15, 15}));
    Type("a"); // a handled key draws the values
    EXPECT_EQ(Value(5), "Disable");
    EXPECT_FALSE(finished);
}

TEST_F(ConfigureGeneralTest, OkStoresTheWorkingCopyAndEveryOtherWayOutDropsIt) {
    struct Case {
        const char* name;
        const char* keys;
        int click_column; // 0: no click
        int click_row;
        bool closes;
        bool stores;
    };
    const Case cases[] = {
        {"Alt+O", "<Alt+O>", 0, 0, true, true},
        {"Enter on Ok", "<Enter>", 0, 0, true, true},
        {"the Ok button", "", 58, 4, true, true},
        {"Esc", "<Esc>", 0, 0, true, false},
        {"the Cancel button", "", 58, 8, true, false},
        {"a click outside", "", 3, 22, true, false},
        {"the Reset button", "", 58, 6, false, false},
        {"a click inside beside the rows", "", 30, 15, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GeneralRun run;
        run.OpenGeneral([](shell::MenuState& s) {
            s.general.protectionLevel = shell::kProtectionMedium;
            s.general.saverType = shell::kSaverBlank;
            s.general.saverDelay = 5;
        });
        // Two changes, Medium to High and auto save from off to on, so that a stored copy differs
        // from a dropped one in both fields.
        run.Type("la");
        run.Type(c.keys);
        if (c.click_column != 0) {
            run.harness.Click(c.click_column, c.click_row);
        }
        EXPECT_EQ(run.finished, c.closes);
        // With the dialog still open nothing has been stored and idle_limit_after is still 0, so
        // the checks below would not apply.
        if (!c.closes) {
            continue;
        }
        const shell::GeneralBlock& general = run.state->general;
        EXPECT_EQ(general.protectionLevel,
                  c.stores ? shell::kProtectionHigh : shell::kProtectionMedium);
        EXPECT_EQ(general.autoSave, c.stores ? 1 : 0);
        EXPECT_EQ(run.state->generalModified, c.stores ? 1 : 0);
        // The stored saver settings are in effect after the dialog, whatever the way out.
        EXPECT_EQ(run.idle_limit_after, 5 * shell::kTicksPerMinute);
    }
}

} // namespace
