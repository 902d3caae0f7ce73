// The " Screen Saver " list and its String and Custom DOS dialogs: the letters that choose a
// saver at once, Enter, Space and double clicks, Esc without a cancel, F10 trying the saver
// under the bar, the texts each dialog stores (the location trimmed and looked up without moving
// the current directory), help pages, and the settings reaching only the working copy and the
// idle timer.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "config/saver_setup.h"
#include "edit_command_fixture.h"
#include "machine/dos/dos.h"
#include "machine/dos/drive_table.h"
#include "machine/machine.h"
#include "menu_model/saver_settings.h"
#include "menu_model/shell_context.h"

namespace {

using config_test::Prepare;
using config_test::Session;

// Item i of the list stands on row 8 + i, its mark in column 50.
constexpr int kFirstItemRow = 8;
// The mark stands between the brackets of "( )", and the cursor waits in the same column, so
// Marked() and Bar() can both be read from it.
constexpr int kMarkColumn = 50;
// The fields of the text dialogs.
constexpr int kFirstFieldRow = 15;
// Each field stands on the row below its title, so the titles are on rows 14 and 17.
constexpr int kSecondFieldRow = 18;

constexpr char kMissing[] = "The location of the file does not exist...\nContinue anyway?";

// Holds the session, the working copy that the dialog edits and readers for the list and the text
// dialogs. Tests compare the working copy, the session's own settings and the saver state, because
// each is updated at a different moment.
class SaverSetupTest : public ::testing::Test, public Session {
protected:
    // Opens the list on a working copy of the prepared general block.
    void OpenList(Prepare prepare = {}) {
        Start(
            [this](shell::MenuState& s) {
                // Records the topics instead of opening help, so the keys after an F1 go on to the
                // list or dialog in front.
                tk->ShowHelp = [this](uint8_t topic) { help_topics.push_back(topic); };
                saver = &shell::Sh().saver;
                // Copied before the list opens. A change that reaches the session's own general
                // block instead can then be told apart from one in the copy.
                working = s.general;
                // Drive 0 means the current drive. Reading the directory on both sides of the call
                // shows whether looking up a location has moved it.
                machine::Pc().DosServices().GetCurrentDirectory(0, directory_before);
                config::SaverSetup(s, working);
                machine::Pc().DosServices().GetCurrentDirectory(0, directory_after);
                finished = true;
            },
            std::move(prepare));
    }

    // The row that carries the mark, or -1.
    int Marked() const {
        int marked = -1;
        for (int i = 0; i < 13; ++i) {
            if (harness.Char(kMarkColumn, kFirstItemRow + i) == '*') {
                marked = marked == -1 ? i : -2;
            }
        }
        return marked;
    }
    // The row under the bar: the cursor waits on its mark.
    int Bar() const { return harness.Cursor().row - kFirstItemRow; }
    // The title is looked for in the top border, so this also works while a text dialog stands
    // lower on the screen.
    bool ListOpen() const {
        return harness.Picture(6, 6, 45, 72).find(" Screen Saver ") != std::string::npos;
    }
    // The title of the text dialog on the screen, or "".
    std::string Dialog() const {
        const std::string top = harness.Picture(12, 12, 13, 79);
        for (const char* title : {" String ", " Custom Screen Saver "}) {
            if (top.find(title) != std::string::npos) {
                return title;
            }
        }
        return "";
    }
    // A text dialog's field as shown, trailing blanks dropped.
    std::string FieldText(int row) const { return harness.Picture(row, row, 17, 62); }
    std::string Text1() const { return std::string(working.saverText1.View()); }
    std::string Text2() const { return std::string(working.saverText2.View()); }
    // A cell counts as black when it holds a blank or character 0 and its attribute is 0, black on
    // black. A coloured blank fails the check.
    bool Black() const {
        for (int row = 1; row <= 25; ++row) {
            for (int column = 1; column <= 80; ++column) {
                const uint8_t ch = harness.Char(column, row);
                if ((ch != 0 && ch != ' ') || harness.Attr(column, row) != 0) {
                    return false;
                }
            }
        }
        return true;
    }

    shell::GeneralBlock working;
    // Null until the command started by OpenList has run; it points to the live state that the
    // idle timer uses.
    shell::SaverState* saver = nullptr;
    std::string directory_before;
    std::string directory_after;
};

// The type is row 3 of the list, and the delay of 3 is in minutes, as the check of IdleLimit
// shows.
const Prepare kKaleidoscope = [](shell::MenuState& s) {
    s.general.saverType = shell::kSaverKaleidoscope;
    s.general.saverDelay = 3;
};

// The saver in the settings decides both where the mark is and where the bar starts, so Enter
// right after opening confirms the current choice.
TEST_F(SaverSetupTest, TheListShowsEverySaverWithTheCurrentOneMarkedAndUnderTheBar) {
    OpenList(kKaleidoscope);
    EXPECT_EQ(harness.Picture(6, 22, 45, 70), "╔═════ Screen Saver ═════╗\n"
                                              "║                        ║\n"
                                              "║   ( ) None             ║\n"
                                              "║   ( ) Blank Screen     ║\n"
                                              "║   ( ) Ascii            ║\n"
                                              "║   (*) Kaleidoscope     ║\n"
                                              "║   ( ) GraphicDemo1     ║\n"
                                              "║   ( ) GraphicDemo2     ║\n"
                                              "║   ( ) GraphicDemo3     ║\n"
                                              "║   ( ) GraphicDemo4     ║\n"
                                              "║   ( ) GraphicDemo5     ║\n"
                                              "║   ( ) GraphicDemo6     ║\n"
                                              "║   ( ) Alternate        ║\n"
                                              "║   ( ) String...        ║\n"
                                              "║   ( ) Custom DOS...    ║\n"
                                              "║                        ║\n"
                                              "╚════════════════════════╝");
    EXPECT_EQ(Marked(), 3);
    EXPECT_EQ(Bar(), 3);
    EXPECT_EQ(harness.Cursor().column, kMarkColumn);
}

// One key sequence typed into a list that opens on Kaleidoscope, row 3, and the state expected
// afterwards.
struct ListCase {
    const char* name;
    const char* keys;
    bool open; // the list afterwards
    int type;  // the working copy's saverType afterwards
};

// Lets each key case run as a test of its own on the list fixture.
class SaverListKeyTest : public SaverSetupTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(SaverListKeyTest, ALetterChoosesAtOnceAndEnterOrEscCloses) {
    OpenList(kKaleidoscope);
    Type(GetParam().keys);
    EXPECT_EQ(ListOpen(), GetParam().open);
    EXPECT_EQ(finished, !GetParam().open);
    EXPECT_EQ(working.saverType, GetParam().type);
    // The mark and the bar can be read only while the list is on the screen. A choice moves both
    // to the same row, even when it is made by a letter.
    if (GetParam().open) {
        EXPECT_EQ(Marked(), GetParam().type);
        EXPECT_EQ(Bar(), GetParam().type);
    }
}

// From row 3, Up and Space choose 3 - 1 = 2 and the list stays. End goes to row 12 and two Ups
// lead to 10, Alternate, the last row that opens no text dialog. Moving down and pressing Esc
// leaves the type at 3.
INSTANTIATE_TEST_SUITE_P(
    Keys, SaverListKeyTest,
    ::testing::Values(ListCase{"ThreeMarksGraphicDemo3", "3", true, 6},
                      ListCase{"EnterThenClosesWithIt", "3\r", false, 6},
                      ListCase{"EscAfterALetterKeepsIt", "b<Esc>", false, 1},
                      ListCase{"MovingTheBarChoosesNothing", "<Down><Down><Esc>", false, 3},
                      ListCase{"SpaceChoosesTheBarsRowAndStays", "<Up> ", true, 2},
                      ListCase{"EnterChoosesTheBarsRow", "<End><Up><Up>\r", false, 10},
                      ListCase{"OtherKeysDoNothing", "x<F2>", true, 3}),
    [](const auto& test) { return std::string(test.param.name); });

// A letter changes the working copy straight away, but the saver state is set when the list
// closes. The session's own general block stays untouched and unmarked, so storing the copy is
// left to the caller.
TEST_F(SaverSetupTest, SettingsReachOnlyTheWorkingCopyAndTheIdleTimerWhenTheListCloses) {
    OpenList(kKaleidoscope);
    Type("e");
    EXPECT_EQ(saver->SaverKind, 0) << "nothing applied while the list is open";
    Type("<Esc>");
    EXPECT_EQ(working.saverType, shell::kSaverAlternate);
    EXPECT_EQ(state->general.saverType, shell::kSaverKaleidoscope);
    EXPECT_EQ(state->generalModified, 0);
    EXPECT_EQ(saver->SaverKind, shell::kSaverAlternate);
    EXPECT_EQ(saver->SaverCommand, "velsor /A");
    // The delay comes from the prepared settings: 3 minutes, counted in clock ticks.
    EXPECT_EQ(saver->IdleLimit, 3U * shell::kTicksPerMinute);
    EXPECT_EQ(harness.Picture(1, 25), Session::MainScreen(kKaleidoscope));
}

// F10 both chooses the row under the bar and applies it at once, so SaverKind is set while the
// list is still open. A letter alone does not do that.
TEST_F(SaverSetupTest, F10TriesTheSaverUnderTheBarAndMakesItTheChosenOne) {
    OpenList([](shell::MenuState& s) { s.general.saverType = shell::kSaverNone; });
    Type("<Down><F10>");
    EXPECT_TRUE(Black()) << "the Blank Screen saver runs";
    EXPECT_EQ(working.saverType, shell::kSaverBlank);
    EXPECT_EQ(saver->SaverKind, shell::kSaverBlank);
    // The key ends the saver, and the list must come back with the mark and the bar on the row
    // that was tried.
    Type(" ");
    EXPECT_TRUE(ListOpen());
    EXPECT_EQ(Marked(), 1);
    EXPECT_EQ(Bar(), 1);
    EXPECT_FALSE(finished);
}

// A single click chooses a row and leaves the list open; a second click on the same row soon
// afterwards closes it.
TEST_F(SaverSetupTest, AClickChoosesARowAndADoubleClickClosesTheList) {
    OpenList(kKaleidoscope);
    harness.Advance(1000);
    harness.Click(55, kFirstItemRow + 2); // Ascii
    // Without this pause the next click would follow closely on the one before and could count
    // towards a double click.
    harness.Advance(1000);
    harness.Click(55, kFirstItemRow + 1); // Blank Screen, long after the first click
    EXPECT_TRUE(ListOpen());
    EXPECT_EQ(Marked(), 1);
    EXPECT_EQ(working.saverType, shell::kSaverBlank);
    // No time is added here, so this click and the one before make the double click. The choice
    // itself does not change.
    harness.Click(55, kFirstItemRow + 1);
    EXPECT_TRUE(finished);
    EXPECT_EQ(working.saverType, shell::kSaverBlank);
}

TEST_F(SaverSetupTest, TheStringDialogShowsItsFieldsAndButtons) {
    OpenList([](shell::MenuState& s) {
        s.general.saverText1.Set("Gone fishing");
        s.general.saverText2.Set("Back at four");
    });
    Type("s");
    EXPECT_EQ(harness.Picture(12, 20, 13, 79),
              "╔════════════════════════════ String ═════════════════════════════╗\n"
              "║                                                                 ║\n"
              "║   First title                                          Ok    ▄  ║\n"
              "║   Gone fishing                                      ▀▀▀▀▀▀▀▀▀▀  ║\n"
              "║                                                       Help   ▄  ║\n"
              "║   Second title                                      ▀▀▀▀▀▀▀▀▀▀  ║\n"
              "║   Back at four                                                  ║\n"
              "║                                                                 ║\n"
              "╚═════════════════════════════════════════════════════════════════╝");
    EXPECT_EQ(harness.Cursor().row, kFirstFieldRow);
    // The cursor stands after the last character: the field starts at column 17 and "Gone fishing"
    // has 12 characters, which gives column 29.
    EXPECT_EQ(harness.Cursor().column, 17 + 12);
    EXPECT_EQ(harness.Attr(17, 14), config_test::kLetterColour) << "the F of First title";
    EXPECT_EQ(harness.Attr(18, 14), state->menu.windowColours.text1Colour);
    // 17 and 62 are the first and last cells of a field, so a field is 62 - 17 + 1 = 46 cells
    // wide. Column 63 must already have another colour.
    for (const int column : {17, 62}) {
        EXPECT_EQ(harness.Attr(column, kFirstFieldRow), state->menu.inputColour);
        EXPECT_EQ(harness.Attr(column, kSecondFieldRow), state->menu.inputColour);
    }
    EXPECT_NE(harness.Attr(63, kFirstFieldRow), state->menu.inputColour);
}

// Leading and trailing spaces belong to a title and must be stored as typed. Alt+S moves to the
// second field and Alt+O presses Ok.
TEST_F(SaverSetupTest, TheStringDialogStoresBothTitlesWithTheirSpaces) {
    OpenList(kKaleidoscope);
    Type("s  Gone fishing <Alt+S> back soon  <Alt+O>");
    EXPECT_EQ(Dialog(), "");
    EXPECT_TRUE(ListOpen()) << "opened with a letter, the list stays";
    EXPECT_EQ(Text1(), "  Gone fishing ");
    EXPECT_EQ(Text2(), " back soon  ");
    EXPECT_EQ(working.saverType, shell::kSaverString);
    EXPECT_EQ(Marked(), shell::kSaverString);
}

// The letter sets the type before the dialog opens, so Esc can drop the typed text but does not
// bring back Ascii.
TEST_F(SaverSetupTest, EscInTheStringDialogStoresNothingButTheLetterChoseString) {
    OpenList([](shell::MenuState& s) {
        s.general.saverType = shell::kSaverAscii;
        s.general.saverText1.Set("one");
        s.general.saverText2.Set("two");
    });
    Type("s more<Esc>");
    EXPECT_EQ(Dialog(), "");
    EXPECT_TRUE(ListOpen());
    EXPECT_EQ(working.saverType, shell::kSaverString);
    EXPECT_EQ(Text1(), "one");
    EXPECT_EQ(Text2(), "two");
}

// The way the dialog was opened decides what happens after it. Enter means choose and close, so
// the list closes too, even though the dialog was left with Esc; after a letter the list stays.
TEST_F(SaverSetupTest, ADialogOpenedWithEnterClosesTheListWithIt) {
    OpenList([](shell::MenuState& s) { s.general.saverType = shell::kSaverCustomDos; });
    Type("\r");
    EXPECT_EQ(Dialog(), " Custom Screen Saver ");
    Type("<Esc>");
    EXPECT_TRUE(finished);
}

// The location loses the spaces around it, while the command keeps them because they are part of
// what is run.
TEST_F(SaverSetupTest, CustomDosTrimsTheLocationNotTheCommandAndKeepsTheCurrentDirectory) {
    // The directory has to exist, or Ok would stop at the question about a missing location.
    MakeDirectory("SAVERS");
    OpenList(kKaleidoscope);
    Type("c  M:\\SAVERS  <Alt+C>  fish --slow  <Alt+O>");
    EXPECT_EQ(Dialog(), "");
    EXPECT_EQ(Text1(), "M:\\SAVERS");
    EXPECT_EQ(Text2(), "  fish --slow  ");
    EXPECT_EQ(working.saverType, shell::kSaverCustomDos);
    Type("<Esc>");
    ASSERT_TRUE(finished);
    // Looking up the location must not leave the shell in another directory.
    EXPECT_EQ(directory_after, directory_before);
    // As with the other savers, the state is filled from the working copy when the list closes.
    EXPECT_EQ(saver->SaverDirectory, "M:\\SAVERS");
    EXPECT_EQ(saver->SaverCommand, "  fish --slow  ");
}

// Answering no returns to the dialog with both stored texts as they were, and the typed location
// stays in its field. Ok can then be pressed again and answered with yes.
TEST_F(SaverSetupTest, AMissingLocationAnsweredNoKeepsAllThreeSettingsAndTheDialog) {
    OpenList([](shell::MenuState& s) {
        s.general.saverType = shell::kSaverAscii;
        s.general.saverText1.Set("M:\\");
        s.general.saverText2.Set("old");
    });
    // Ctrl+Y empties the field first; otherwise the new path would be added to the stored "M:\".
    Type("c<Ctrl+Y>M:\\NOWHERE<Alt+O>");
    EXPECT_EQ(Question(), kMissing);
    Type("n");
    EXPECT_EQ(Question(), "");
    EXPECT_EQ(Dialog(), " Custom Screen Saver ");
    EXPECT_EQ(working.saverType, shell::kSaverCustomDos) << "the letter chose it";
    EXPECT_EQ(Text1(), "M:\\");
    EXPECT_EQ(Text2(), "old");
    // The field still holds M:\NOWHERE, so yes stores it although the directory does not exist.
    Type("<Alt+O>y");
    EXPECT_EQ(Dialog(), "");
    EXPECT_EQ(Text1(), "M:\\NOWHERE");
}

// Choosing a file fills both fields: its directory becomes the location and its name the command.
TEST_F(SaverSetupTest, BrowseFillsTheLocationAndTheCommandWithTheChosenFile) {
    MakeDirectory("SAVERS");
    // The name contains a blank on purpose, so the command has to come out in quotes to remain one
    // word.
    std::ofstream(harness.ProgramDirectory() + "/SAVERS/fish tank") << "x";
    OpenList([](shell::MenuState&) {
        machine::Dos& dos = machine::Pc().DosServices();
        // The browser starts from the current directory, so drive and directory are set before the
        // dialog opens.
        dos.SetCurrentDrive(machine::kDriveM);
        dos.ChangeDirectory("M:\\SAVERS");
    });
    Type("c<Alt+B>");
    EXPECT_NE(harness.Picture(3, 3, 49, 74).find(" Browse "), std::string::npos);
    Type("<Down>\r");
    EXPECT_EQ(harness.Picture(3, 3, 49, 74).find(" Browse "), std::string::npos);
    EXPECT_EQ(FieldText(kFirstFieldRow), "M:\\SAVERS");
    EXPECT_EQ(FieldText(kSecondFieldRow), "'./fish tank'");
    EXPECT_EQ(harness.Cursor().row, kFirstFieldRow) << "the focus is back on the location";
    // Opens the browser a second time and leaves it with Esc, to show that the file chosen earlier
    // remains in the fields.
    Type("<Alt+B><Esc>");
    EXPECT_EQ(FieldText(kSecondFieldRow), "'./fish tank'") << "leaving the browser changes nothing";
    Type("<Alt+O>");
    EXPECT_EQ(Text1(), "M:\\SAVERS");
    EXPECT_EQ(Text2(), "'./fish tank'");
}

// The location is one character longer than the 46 cells of the field. Ok must refuse it with a
// message, because a shortened path would name another place.
TEST_F(SaverSetupTest, ALocationLongerThanTheSettingHoldsIsRefusedNotCutShort) {
    const std::string long_name(44, 'D'); // "M:\\" and it: 47 characters
    MakeDirectory(long_name);
    // The browser takes its location from a chosen file, so the long directory needs one to
    // choose.
    std::ofstream(harness.ProgramDirectory() + "/" + long_name + "/x") << "x";
    OpenList([long_name](shell::MenuState& s) {
        s.general.saverText1.Set("M:\\");
        machine::Dos& dos = machine::Pc().DosServices();
        dos.SetCurrentDrive(machine::kDriveM);
        dos.ChangeDirectory("M:\\" + long_name);
    });
    // Picks the file, which puts the long path in the location, and then tries to store it.
    Type("c<Alt+B><Down>\r<Alt+O>");
    EXPECT_NE(harness.Picture(1, 25).find("The location or the command is too long."),
              std::string::npos);
    // Closes the message. The dialog must still be open and the setting must still hold the old
    // location.
    Type("\r");
    EXPECT_EQ(Dialog(), " Custom Screen Saver ");
    EXPECT_EQ(Text1(), "M:\\");
}

TEST_F(SaverSetupTest, F1OpensTheHelpPageOfEachScreen) {
    OpenList();
    // The list gives topic 73, and F1 in the String dialog gives 75. Enter after moving the focus
    // gives 75 again without closing that dialog, then Esc leaves it, and F1 in the Custom DOS
    // dialog gives 72.
    Type("<F1>s<F1><Tab><Down>\r<Esc>c<F1><Esc>");
    EXPECT_EQ(help_topics, (std::vector<uint8_t>{73, 75, 75, 72}));
    // Both dialogs were opened by a letter, so leaving them returns to the list.
    EXPECT_TRUE(ListOpen());
}

} // namespace
