// The " Edit a Command " dialog: what it shows, what Ok stores (the location trimmed and checked,
// the name and the command line as typed, the whole entry), the moves to other commands with
// PgUp, PgDn and the letter box, Esc, a protected command, the options, and the mouse.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "access/password.h"
#include "edit_command_fixture.h"
#include "menu_model/menu_records.h"
#include "support/menu_files.h"

namespace {

using config_test::kCommandRow;
using config_test::kLocationRow;
using config_test::kNameRow;
using config_test::Prepare;
using config_test::Session;
using test_support::SetCommand;

// Question() returns rows 11 and 12 of the box joined by a line end, hence the two lines in one
// string.
constexpr char kMissing[] = "The location of the file does not exist...\nContinue anyway?";

// Tests with a single dialog use the inherited Session; those that loop over cases open a local
// one for each, with its own program and state.
class EditCommandTest : public ::testing::Test, public Session {};

// Command A "Ledger" in M:\, command B "Notes" without a location.
const Prepare kTwoCommands = [](shell::MenuState& s) {
    SetCommand(s, 0, "Ledger", "M:\\", "LEDGER [File]");
    SetCommand(s, 1, "Notes", "", "EDIT NOTES.TXT");
};

TEST_F(EditCommandTest, ShowsTheCommandAndClosingPutsTheMenuBack) {
    const Prepare prepare = [](shell::MenuState& s) {
        SetCommand(s, 1, "Ledger", "D:\\APPS", "LEDGER [File]");
    };
    Open(1, prepare);
    // Index 1 shows as the letter B. D:\APPS need not exist here: the location is checked when a
    // command is stored, and this test leaves with Esc.
    EXPECT_EQ(harness.Picture(2, 15, 4, 78),
              "╔═══════════════════════════ Edit a Command ════════════════════════════╗\n"
              "║                                                                       ║╗\n"
              "║   Name                                                      Ok     ▄  ║║\n"
              "║    B   Ledger                                            ▀▀▀▀▀▀▀▀▀▀▀  ║║\n"
              "║                                                          Browse    ▄  ║║\n"
              "║   Location                                               ▀▀▀▀▀▀▀▀▀▀▀  ║║\n"
              "║   D:\\APPS                                                Option >> ▄  ║╝\n"
              "║                                                          ▀▀▀▀▀▀▀▀▀▀▀  ║──\n"
              "║   Command                                                Cancel    ▄  ║\n"
              "║   LEDGER [File]                                          ▀▀▀▀▀▀▀▀▀▀▀  ║ ▄\n"
              "║                                                          Help      ▄  ║▀▀\n"
              "║                                                          ▀▀▀▀▀▀▀▀▀▀▀  ║ ▄\n"
              "╚═══════════════════════════════════════════════════════════════════════╝▀▀\n"
              "C)                    ▄   J)                    ▄   Q)                    ▄");
    // Labels in text1Colour with their letters in letterColour; the letter box and the fields in
    // inputColour; the buttons in the button colours.
    const std::map<uint8_t, char> legend = {
        {0x4F, 'f'}, {0x70, 't'}, {config_test::kLetterColour, 'h'},
        {0x1F, 'i'}, {0x20, 'b'}, {0x2F, 'B'}};
    // A cell whose colour is not in the legend comes out as '?', here the button's shadow. The
    // second line gives the layout of row 5: the letter box on columns 8 to 10 and the name field
    // from column 13 on.
    EXPECT_EQ(harness.AttrPicture(4, 5, 6, 73, legend),
              "tthtttttttttttttttttttttttttttttttttttttttttttttttttttttbbbbBbbbbbb?\n"
              "ttiiittiiiiiiiiiiiiiiiiiiiiiiiitttttttttttttttttttttttttt???????????");
    // The name field starts at column 13 and "Ledger" has 6 letters: 13 + 6 = 19.
    EXPECT_EQ(harness.Cursor().column, 19); // at the end of the name, where typing goes
    EXPECT_EQ(harness.Cursor().row, kNameRow);

    EXPECT_EQ(tk->HotkeyColour, config_test::kLetterColour);
    Type("<Esc>");
    ASSERT_TRUE(finished);
    // The reference is drawn by a second program prepared in the same way that never opened the
    // dialog, so a cell the dialog failed to put back would show as a difference.
    EXPECT_EQ(harness.Picture(1, 25), MainScreen(prepare));
    EXPECT_EQ(tk->HotkeyColour, hotkey_colour_before);
    EXPECT_EQ(harness.Cursor().style, machine::CursorStyle::Hidden);
    EXPECT_EQ(state->menuModified, 0);
}

struct StoreCase {
    const char* name;
    // The keys must press Ok themselves, with Alt+O or Ctrl+Enter. After them the dialog has
    // either returned or is asking its question.
    const char* keys; // typed from the Name field
    bool asks;        // whether "Continue anyway?" comes (and is answered Yes)
    const char* stored_name;
    const char* stored_location;
    const char* stored_command;
};

// googletest finds this overload through the type's namespace and prints the case name in a
// failure; without it the struct would be printed as raw bytes.
void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

class StoreTest : public ::testing::TestWithParam<StoreCase>, public Session {};

TEST_P(StoreTest, OkStoresTheFieldsAndAsksAboutAMissingDirectory) {
    const StoreCase& c = GetParam();
    // The cases need one real directory and one plain file in M:\, both made before the program
    // starts.
    MakeDirectory("APPS");
    harness.WriteProgramFile("NOTES.TXT", "notes");
    Open(0, kTwoCommands);
    Type(c.keys);
    if (c.asks) {
        // An assertion that stops the test: without the question the "y" would go somewhere else
        // and the later checks would mislead.
        ASSERT_EQ(Question(), kMissing);
        Type("y");
    } else {
        EXPECT_EQ(Question(), "");
    }
    ASSERT_TRUE(finished);
    EXPECT_EQ(Entry(0).name.View(), c.stored_name);
    EXPECT_EQ(Entry(0).location.View(), c.stored_location);
    EXPECT_EQ(Entry(0).commandLine.View(), c.stored_command);
    EXPECT_EQ(state->menuModified, 1);
}

// Ctrl+Y empties a field before new text is typed, and Enter goes on to the next field. In the
// first case "  M:\APPS  " loses its outer blanks before the check, so the directory is found and
// no question comes, while name and command keep theirs. The case names become part of the test
// names, so they must be unique and hold no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Fields, StoreTest,
    ::testing::Values(
        StoreCase{"SpacesKeptInNameAndCommandLocationTrimmed",
                  "<Ctrl+Y>  Ledger 2 <Enter><Ctrl+Y>  M:\\APPS  <Enter><Ctrl+Y> LEDGER /Y "
                  "<Ctrl+Enter>",
                  false, "  Ledger 2 ", "M:\\APPS", " LEDGER /Y "},
        StoreCase{"SpacesOnlyLocationStoredEmpty", "<Alt+L><Ctrl+Y>    <Alt+O>", false, "Ledger",
                  "", "LEDGER [File]"},
        StoreCase{"ADrivesRoot", "<Alt+L><Ctrl+Y>M:\\<Alt+O>", false, "Ledger", "M:\\",
                  "LEDGER [File]"},
        StoreCase{"CaseBlindAsInDos", "<Alt+L><Ctrl+Y>m:\\apps<Alt+O>", false, "Ledger", "m:\\apps",
                  "LEDGER [File]"},
        StoreCase{"ADriveNotInTheTable", "<Alt+L><Ctrl+Y>Q:\\APPS<Alt+O>", true, "Ledger",
                  "Q:\\APPS", "LEDGER [File]"},
        StoreCase{"AFileIsNoDirectory", "<Alt+L><Ctrl+Y>M:\\NOTES.TXT<Alt+O>", true, "Ledger",
                  "M:\\NOTES.TXT", "LEDGER [File]"},
        StoreCase{"ADeviceIsNoDirectory", "<Alt+L><Ctrl+Y>NUL<Alt+O>", true, "Ledger", "NUL",
                  "LEDGER [File]"}),
    [](const ::testing::TestParamInfo<StoreCase>& param_info) { return param_info.param.name; });

TEST_F(EditCommandTest, OkWritesTheWholeEntryOverItsSlot) {
    Open(0, [](shell::MenuState& s) {
        SetCommand(s, 0, "Ledger", "", "LEDGER");
        // Distinct values in bytes the dialog does not show: an Ok that built a new entry from the
        // three text fields would lose them.
        s.menu.commands[0].reserved138 = {1, 2, 3, 4};
        s.menu.commands[0].reserved143 = 9;
        s.menu.commands[0].optionFlags = shell::kOptionPause;
    });
    // A copy, taken before the typing, so that it does not follow the change Ok makes in the slot.
    shell::CommandEntry expected = Entry(0);
    // Alt+C puts the cursor at the end of the command, so " /Q" is added to "LEDGER".
    Type("<Alt+C> /Q<Alt+O>");
    ASSERT_TRUE(finished);
    expected.commandLine.Set("LEDGER /Q");
    const auto stored = shell::RecordBytes(Entry(0));
    const auto wanted = shell::RecordBytes(expected);
    // Comparing the raw record bytes also covers the option flags and the reserved fields, not
    // just the texts.
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), wanted.begin()));
}

TEST_F(EditCommandTest, AnAnswerButYesStaysOnTheCommandWithWhatWasTyped) {
    Open(0, kTwoCommands);
    // PgDn stores the command before it moves, so it runs the same directory check as Ok.
    Type("<Alt+L><Ctrl+Y>M:\\NEW<PgDn>");
    ASSERT_EQ(Question(), kMissing);
    Type("<F1>");
    EXPECT_EQ(help_topics, std::vector<uint8_t>{63});
    // Each round begins with the question open and opens it again with PgDn at its end. The "y"
    // after the loop answers the last one.
    for (const char* answer : {"n", "<Esc>"}) {
        SCOPED_TRACE(answer);
        Type(answer);
        EXPECT_EQ(Question(), "");
        EXPECT_EQ(Letter(), 'A');
        EXPECT_EQ(Field(kLocationRow), "M:\\NEW");
        EXPECT_EQ(Entry(0).location.View(), "M:\\");
        EXPECT_EQ(state->menuModified, 0);
        Type("<PgDn>");
        ASSERT_EQ(Question(), kMissing);
    }
    Type("y");
    EXPECT_EQ(Letter(), 'B');
    EXPECT_EQ(Field(kNameRow), "Notes");
    EXPECT_EQ(Field(kLocationRow), "");
    // Yes stores the location although the directory is missing, and only then does the move take
    // place.
    EXPECT_EQ(Entry(0).location.View(), "M:\\NEW");
    EXPECT_EQ(state->menuModified, 1);
    EXPECT_FALSE(finished);
}

TEST_F(EditCommandTest, PgUpOnTheFirstAndPgDnOnTheLastCommandDoNothing) {
    struct Case {
        int index;
        const char* key;
        char letter; // after the key
    };
    // There are 21 commands, A to U, so index 20 is the last. Each end is tried with the key that
    // must stay and the key that must move.
    for (const Case c : {Case{0, "<PgUp>", 'A'}, Case{0, "<PgDn>", 'B'}, Case{20, "<PgDn>", 'U'},
                         Case{20, "<PgUp>", 'T'}}) {
        SCOPED_TRACE(c.key);
        Session run;
        run.Open(c.index);
        run.Type(c.key);
        EXPECT_EQ(run.Letter(), c.letter);
        EXPECT_FALSE(run.finished);
        // A move stores the command left; staying stores nothing.
        EXPECT_EQ(run.state->menuModified, c.letter == 'A' + c.index ? 0 : 1);
    }
}

TEST_F(EditCommandTest, EscKeepsTheCommandsLeftAndDropsTheOneOnScreen) {
    Open(0, kTwoCommands);
    // PgDn stores "Budget" in A on leaving it. "Diary" is typed over B, which is still on screen
    // when Esc comes, so B keeps its old name.
    Type("<Ctrl+Y>Budget<PgDn><Ctrl+Y>Diary<Esc>");
    ASSERT_TRUE(finished);
    EXPECT_EQ(Entry(0).name.View(), "Budget");
    EXPECT_EQ(Entry(1).name.View(), "Notes");
    EXPECT_EQ(state->menuModified, 1);
    // The menu shows the stored names.
    EXPECT_EQ(harness.Picture(1, 25), MainScreen([](shell::MenuState& s) {
                  kTwoCommands(s);
                  s.menu.commands[0].name.Set("Budget");
              }));
}

TEST_F(EditCommandTest, AProtectedCommandWithoutItsPasswordShowsItsNameOnlyAndStoresNothing) {
    const Prepare protect = [](shell::MenuState& s) {
        kTwoCommands(s);
        shell::CommandEntry& entry = s.menu.commands[0];
        // The flag asks for the password before editing. The password needs both parts, the stored
        // form of its text and its kind.
        entry.optionFlags = shell::kOptionAskPasswordToEdit;
        access_control::StorePassword("SECRET", entry.password.text);
        entry.password.kind = shell::kPasswordSpecific;
    };
    {
        // The right password, typed in small letters, opens the command with its fields filled.
        // The block ends this session before the second one starts.
        Session run;
        run.Open(0, protect);
        run.Type("secret<Enter>");
        EXPECT_EQ(run.Field(kLocationRow), "M:\\");
        EXPECT_EQ(run.Field(kCommandRow), "LEDGER [File]");
    }
    Open(0, protect);
    ASSERT_EQ(harness.Picture(12, 12, 24, 43), "Enter the password >");
    // Refusing the password does not close the dialog: it shows the command's name with the other
    // two fields empty.
    Type("<Esc>");
    EXPECT_EQ(Field(kNameRow), "Ledger");
    EXPECT_EQ(Field(kLocationRow), "");
    EXPECT_EQ(Field(kCommandRow), "");
    const shell::CommandEntry before = Entry(0);
    const std::string screen = harness.Picture(1, 25);
    Type("<Alt+P>");
    EXPECT_EQ(harness.Picture(1, 25), screen) << "the options do not open";
    // The fields still take typing, and Ok closes the dialog with no question, but the entry stays
    // as it was. Otherwise the empty location and command on screen would replace the real ones.
    Type("Ledger 2<Alt+L>M:\\<Alt+C>LEDGER /Q<Alt+O>");
    ASSERT_TRUE(finished);
    const auto stored = shell::RecordBytes(Entry(0));
    const auto kept = shell::RecordBytes(before);
    EXPECT_TRUE(std::equal(stored.begin(), stored.end(), kept.begin()));
    EXPECT_EQ(state->menuModified, 0);
}

TEST_F(EditCommandTest, OptionsChangedThroughOptionAreStoredWithOkOnly) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "Ok" : "Esc");
        Session run;
        run.Open(0, kTwoCommands);
        // The focus goes to the Command field first, so that the "!" typed later proves that it
        // came back to the Name and had not simply stayed there.
        run.Type("<Alt+C><Alt+P>");
        ASSERT_NE(run.harness.Row(8).find(" Option "), std::string::npos);
        // Q and P switch two options on, and this Alt+O is the Ok of the option dialog. It hands
        // the flags to the working copy only; the next key decides whether they reach the entry.
        run.Type("qp<Alt+O>");
        run.Type("!"); // the focus is back on the Name
        EXPECT_EQ(run.Field(kNameRow), "Ledger!");
        run.Type(ok ? "<Alt+O>" : "<Esc>");
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.Entry(0).optionFlags, ok ? shell::kOptionQuickRun | shell::kOptionPause : 0);
        EXPECT_EQ(run.Entry(0).name.View(), ok ? "Ledger!" : "Ledger");
    }
}

TEST_F(EditCommandTest, TheLetterBoxWaitsForALetterToMoveTo) {
    Open(0, kTwoCommands);
    harness.Click(config_test::kLetterColumn, config_test::kLetterRow);
    EXPECT_EQ(harness.Cursor().column, config_test::kLetterColumn);
    EXPECT_EQ(harness.Cursor().row, config_test::kLetterRow);
    EXPECT_EQ(harness.Cursor().style, machine::CursorStyle::Underline);
    Type("<F1>");
    // Topic 23 belongs to the letter box; elsewhere in this dialog the tests get 21.
    EXPECT_EQ(help_topics, std::vector<uint8_t>{23});

    // The three clicks in this test, on columns 8, 10 and 9, cover the whole width of the letter
    // box.
    harness.Click(8, 5);
    // The jump from A to D stores A on the way, just as PgDn does, which is why the menu counts as
    // modified without any typing.
    Type("d"); // upper-cased
    EXPECT_EQ(Letter(), 'D');
    EXPECT_EQ(Field(kNameRow), "");
    EXPECT_EQ(state->menuModified, 1);

    // Another key goes on as typed outside the box: PgUp moves back.
    harness.Click(10, 5);
    Type("<PgUp>");
    EXPECT_EQ(Letter(), 'C');
    // A letter past U, or any other character, is ignored.
    harness.Click(9, 5);
    Type("z");
    EXPECT_EQ(Letter(), 'C');
    EXPECT_FALSE(finished);
}

TEST_F(EditCommandTest, LabelClicksAndAltLettersFocusTheirFields) {
    Open(0, kTwoCommands);
    // Each step types its own digit, so the final texts show where the focus was: 1 and 4 in the
    // command, 2 and 5 in the location, 3 and 6 in the name. They stand at the end of the old text
    // because the cursor goes there.
    harness.Click(8, 10); // the Command label's row
    Type("1");
    // Column 57 is also the last column of the location field below, so the whole label row takes
    // the click, not just the word.
    harness.Click(57, 7); // the Location label's row, at its end
    Type("2");
    harness.Click(30, 4);
    Type("3<Alt+C>4<Alt+L>5<Alt+N>6");
    EXPECT_EQ(Field(kNameRow), "Ledger36");
    EXPECT_EQ(Field(kLocationRow), "M:\\25");
    EXPECT_EQ(Field(kCommandRow), "LEDGER [File]14");
}

TEST_F(EditCommandTest, EnterMovesThroughTheFieldsAndPressesTheFocusedButton) {
    Open(0, kTwoCommands);
    Type("<Enter>x<Enter>y<Enter>z"); // Enter in the Command field does nothing
    EXPECT_EQ(Field(kLocationRow), "M:\\x");
    EXPECT_EQ(Field(kCommandRow), "LEDGER [File]yz");
    EXPECT_FALSE(finished);
    // Tab leaves the fields for Ok, and four times Down reaches Help. Help leaves the dialog open
    // with the focus on that button, so one Up is enough for Cancel.
    Type("<Tab><Down><Down><Down><Down><Enter>"); // Ok, Browse, Option, Cancel, Help
    EXPECT_EQ(help_topics, std::vector<uint8_t>{21});
    Type("<Up><Enter>"); // Cancel
    ASSERT_TRUE(finished);
    EXPECT_EQ(state->menuModified, 0);
}

TEST_F(EditCommandTest, TheButtonsAndAClickOutside) {
    struct Case {
        const char* name;
        int column;
        int row;
        bool closes;
        bool stores;
        std::vector<uint8_t> help;
    };
    // The window covers columns 4 to 76 and rows 2 to 14, with its shadow on columns 77 and 78. A
    // click on the shadow therefore counts as outside and closes the dialog without storing.
    const Case cases[] = {
        {"Ok", 64, 4, true, true, {}},
        {"Cancel", 70, 10, true, false, {}},
        {"Help", 64, 12, false, false, {21}},
        {"inside the window", 40, 13, false, false, {}},
        {"outside the window", 2, 20, true, false, {}},
        {"on the window's shadow", 78, 8, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session run;
        run.Open(0, kTwoCommands);
        // One typed character makes the difference between stored, dropped and still on screen
        // visible.
        run.Type("!");
        run.harness.Click(c.column, c.row);
        EXPECT_EQ(run.finished, c.closes);
        EXPECT_EQ(run.Entry(0).name.View(), c.stores ? "Ledger!" : "Ledger");
        EXPECT_EQ(run.help_topics, c.help);
        if (!c.closes) {
            EXPECT_EQ(run.Field(kNameRow), "Ledger!");
        }
    }
}

// Browse opens the file browser in the current directory (M:\ here): "T" and Enter go into
// Tools, "r" and Enter choose the file in it.
TEST_F(EditCommandTest, BrowseFillsTheLocationAndTheCommandFromTheChosenFile) {
    const Prepare protect = [](shell::MenuState& s) {
        kTwoCommands(s);
        shell::CommandEntry& entry = s.menu.commands[0];
        entry.optionFlags = shell::kOptionAskPasswordToEdit;
        access_control::StorePassword("SECRET", entry.password.text);
        entry.password.kind = shell::kPasswordSpecific;
    };
    for (const bool protected_command : {false, true}) {
        SCOPED_TRACE(protected_command ? "protected" : "editable");
        Session run;
        run.MakeDirectory("Tools");
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the browser lists it. The blank and the semicolon in its name force
        // quoting.
        std::ofstream(run.harness.ProgramDirectory() + "/Tools/run me;now") << "x";
        run.Open(0, protected_command ? protect : kTwoCommands);
        if (protected_command) {
            // Declines the password, so that Browse is tried on a command that may not be edited.
            run.Type("<Esc>");
        }
        run.Type("<Alt+B>");
        ASSERT_EQ(run.harness.Picture(5, 5, 34, 59), "╔════════ Browse ════════╗");
        run.Type("T<Enter>r<Enter>");
        EXPECT_EQ(run.Field(kLocationRow), "M:\\Tools");
        // The file is named from its own directory with "./" in front, and the whole word is
        // quoted because of the blank and the semicolon.
        EXPECT_EQ(run.Field(kCommandRow), "'./run me;now'");
        run.Type("<Alt+O>");
        ASSERT_TRUE(run.finished);
        // For the protected command Browse fills the fields on screen, but Ok stores none of it.
        EXPECT_EQ(run.Entry(0).location.View(), protected_command ? "M:\\" : "M:\\Tools");
        EXPECT_EQ(run.Entry(0).commandLine.View(),
                  protected_command ? "LEDGER [File]" : "'./run me;now'");
    }
}

// A chosen file can lie deeper than the Location holds; cut short, it would name another place.
TEST_F(EditCommandTest, ALocationTooLongForTheCommandIsRefused) {
    const std::string deep(48, 'd');
    MakeDirectory(deep);
    std::ofstream(harness.ProgramDirectory() + "/" + deep + "/tool") << "x";
    Open(0, kTwoCommands);
    Type("<Alt+B>d<Enter>t<Enter>");
    ASSERT_EQ(Field(kLocationRow), "M:\\" + deep.substr(0, 47));
    Type("<Alt+O>");
    EXPECT_FALSE(finished);
    EXPECT_NE(harness.Picture(1, 25).find("The location or the command is too long."),
              std::string::npos);
    // Enter closes the message. Neither field has reached the entry by then, so the refusal leaves
    // the command whole.
    Type("<Enter>");
    EXPECT_EQ(Entry(0).location.View(), "M:\\");
    EXPECT_EQ(state->menuModified, 0);
}

} // namespace
