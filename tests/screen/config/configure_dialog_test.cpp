// The " Configure " dialog: what it shows, Ok, Save and Help, its choices by letter in either
// case and by click, and the prompt that chooses a command to edit with a letter, the selection
// marker of the main screen or a click on a command.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "config/configure_dialog.h"
#include "edit_command_fixture.h"
#include "support/menu_files.h"

namespace {

using config_test::Prepare;
using config_test::Session;

// Walks through the Configure dialog and what it opens: its rows, its buttons, and the prompt that
// picks a command for editing. ConfigureRun starts the dialog on kMenu unless told otherwise and
// tells from the text of fixed screen rows which window is open. Choosing Edit a Command closes
// the dialog, shows the prompt over the main screen, opens the chosen command's own dialog and
// then draws Configure again. So the tests keep a picture of the dialog from before a choice and
// compare it after the return.
constexpr char kPrompt[] = "Enter which command to edit [A..U] >";
// The prompt's 36 characters fill columns 20 to 55; after one blank the answer stands at 57.
constexpr int kAnswerColumn = 57;
constexpr int kPromptRow = 5;

// Also given to MainScreen for the comparison, so both screens come from one menu. Commands 0 and
// 1 are the letters A and B at the prompt.
const Prepare kMenu = [](shell::MenuState& s) {
    s.programDir.Set("M:\\");
    test_support::SetCommand(s, 0, "Ledger", "M:\\", "LEDGER");
    test_support::SetCommand(s, 1, "Notes", "", "EDIT NOTES.TXT");
};

// The dialog opened on a prepared menu; help pages are recorded.
struct ConfigureRun : Session {
    void OpenConfigure(const Prepare& prepare = kMenu) {
        OpenDialog([](shell::MenuState& s) { config::ConfigureDialog(s); }, prepare);
    }
    bool ConfigureShown() const { return harness.Row(2).find(" Configure ") != std::string::npos; }
    bool PromptShown() const { return harness.Row(kPromptRow).find(kPrompt) != std::string::npos; }
    // The letter of the Edit a command dialog's letter box, or ' ' when it is not open.
    char EditedLetter() const {
        // The title is looked for first, since the letter box means something only while that
        // dialog is open.
        return harness.Row(2).find(" Edit a Command ") != std::string::npos ? Letter() : ' ';
    }
};

class ConfigureDialogTest : public ::testing::Test, public ConfigureRun {};

TEST_F(ConfigureDialogTest, ShowsItsChoicesAndButtonsAndEnterAtOnceClosesIt) {
    OpenConfigure();
    EXPECT_EQ(harness.Picture(2, 13, 16, 66),
              "╔══════════════════ Configure ══════════════════╗\n"
              "║                                               ║══\n"
              "║                                  ►   Ok   ◄▄  ║fi\n"
              "║   General...                      ▀▀▀▀▀▀▀▀▀▀  ║ s\n"
              "║   Menu...                           Save   ▄  ║p\n"
              "║   Window Colors...                ▀▀▀▀▀▀▀▀▀▀  ║t\n"
              "║   Mouse...                          Help   ▄  ║══\n"
              "║   Preferences...                  ▀▀▀▀▀▀▀▀▀▀  ║──\n"
              "║   Edit a Command ►                            ║\n"
              "║                                               ║\n"
              "╚═══════════════════════════════════════════════╝▀▀\n"
              "          ▄   I)                    ▄   P)");
    // The hotkey letters in letterColour, the labels in text1Colour.
    EXPECT_EQ(harness.AttrPicture(5, 5, 19, 31, {{0x70, 't'}, {config_test::kLetterColour, 'h'}}),
              "thttttttttttt");
    EXPECT_EQ(tk->HotkeyColour, config_test::kLetterColour);
    // Ok has the focus on opening, so a bare Enter closes the dialog.
    Type("<Enter>");
    ASSERT_TRUE(finished);
    EXPECT_EQ(harness.Picture(1, 25), MainScreen(kMenu));
    EXPECT_EQ(tk->HotkeyColour, hotkey_colour_before);
}

TEST_F(ConfigureDialogTest, TheChoicesOpenByLetterInEitherCaseAndByClick) {
    struct Case {
        const char* name;
        const char* keys;
        int click_row; // 0: no click
        const char* shows;
        int shows_row;
    };
    const Case cases[] = {
        {"G", "G", 0, " Configure General ", 2},
        {"g", "g", 0, " Configure General ", 2},
        {"a click on General...", "", 5, " Configure General ", 2},
        {"E", "E", 0, kPrompt, kPromptRow},
        {"e", "e", 0, kPrompt, kPromptRow},
        {"a click on Edit a Command", "", 10, kPrompt, kPromptRow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigureRun run;
        run.OpenConfigure();
        const std::string dialog = run.harness.Picture(1, 25);
        run.Type(c.keys);
        if (c.click_row != 0) {
            run.harness.Click(44, c.click_row); // the end of the row's click region
        }
        EXPECT_NE(run.harness.Row(c.shows_row).find(c.shows), std::string::npos);
        run.Type("<Esc>"); // back in the Configure dialog, drawn as before
        EXPECT_EQ(run.harness.Picture(1, 25), dialog);
        // Esc must leave just the opened window; if it reached Configure as well, finished would
        // be true.
        EXPECT_FALSE(run.finished);
    }
}

TEST_F(ConfigureDialogTest, TheButtonsAClickOutsideAndF1) {
    struct Case {
        const char* name;
        int column;
        int row;
        bool closes;
        std::vector<uint8_t> help;
    };
    // Column 47 is still in the window, but past the click region that the test above tries at
    // column 44, so nothing may open or close.
    const Case cases[] = {
        {"Ok", 55, 4, true, {}},
        {"Help", 55, 8, false, {14}},
        {"inside the window", 30, 11, false, {}},
        {"beside a choice's click region", 47, 5, false, {}},
        {"outside the window", 5, 20, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigureRun run;
        run.OpenConfigure();
        run.harness.Click(c.column, c.row);
        EXPECT_EQ(run.finished, c.closes);
        EXPECT_EQ(run.help_topics, c.help);
    }
    // The loop used runs of its own; the fixture's own session starts here. Alt+O after F1 shows
    // that the dialog goes on taking keys after the help page.
    OpenConfigure();
    Type("<F1><Alt+O>");
    EXPECT_EQ(help_topics, std::vector<uint8_t>{14});
    EXPECT_TRUE(finished);
}

TEST_F(ConfigureDialogTest, SaveWritesBothFilesAndSaysSo) {
    OpenConfigure([](shell::MenuState& s) {
        kMenu(s);
        s.general.protectionLevel = shell::kProtectionHigh;
        s.menuModified = 1;
        s.generalModified = 1;
    });
    // Neither file exists beforehand, so what is read later was written by Save.
    ASSERT_FALSE(harness.ReadProgramFile("GENERAL.DAT"));
    ASSERT_FALSE(harness.ReadProgramFile("MENU0000.DAT"));
    harness.Click(55, 6); // Save
    EXPECT_NE(harness.Picture(1, 25).find("Data has been saved... Press a key."),
              std::string::npos);
    EXPECT_NE(harness.Picture(1, 25).find(" Information "), std::string::npos);
    Type("<F1>");
    EXPECT_EQ(help_topics, std::vector<uint8_t>{60});
    Type("x"); // any key
    EXPECT_EQ(harness.Picture(1, 25).find("Data has been saved"), std::string::npos);
    EXPECT_TRUE(ConfigureShown());
    // Both files are compared whole with ones built by the test helpers from the same changes.
    EXPECT_EQ(harness.ReadProgramFile("GENERAL.DAT"),
              test_support::MakeGeneralFile(
                  [](shell::MenuState& s) { s.general.protectionLevel = shell::kProtectionHigh; }));
    EXPECT_EQ(harness.ReadProgramFile("MENU0000.DAT"),
              test_support::MakeMenuFile([](shell::MenuState& s) {
                  kMenu(s);
                  // kMenu does not set this colour, yet the session ran with it and Save writes
                  // it, so the expected file needs it.
                  s.menu.windowColours.letterColour = config_test::kLetterColour;
              }));
    EXPECT_EQ(state->menuModified, 0);
    EXPECT_EQ(state->generalModified, 0);

    // Here x answers the message, so that Esc reaches the dialog.
    Type("<Alt+S>x<Esc>"); // the key too
    EXPECT_TRUE(finished);
}

TEST_F(ConfigureDialogTest, ALetterAtThePromptEditsThatCommandAndTheDialogComesBack) {
    OpenConfigure();
    const std::string dialog = harness.Picture(1, 25);
    Type("e");
    // The Configure window closed first: the main screen shows through the shadow.
    EXPECT_EQ(harness.Picture(3, 7, 15, 67),
              "╔═════════════════════════════════════════════════╗══\n"
              "║                                                 ║ig\n"
              "║    Enter which command to edit [A..U] >         ║sh\n"
              "║                                                 ║\n"
              "╚═════════════════════════════════════════════════╝");
    // The cursor waits in the answer cell, and it must be there again after the help page.
    EXPECT_EQ(harness.Cursor().column, kAnswerColumn);
    EXPECT_EQ(harness.Cursor().row, kPromptRow);
    EXPECT_EQ(harness.Cursor().style, machine::CursorStyle::Underline);
    Type("<F1>");
    EXPECT_EQ(help_topics, std::vector<uint8_t>{24});
    EXPECT_EQ(harness.Cursor().column, kAnswerColumn);
    Type("vb"); // past U: ignored; B is the second command, upper-cased
    EXPECT_EQ(EditedLetter(), 'B');
    EXPECT_EQ(Field(config_test::kNameRow), "Notes");
    Type("<Esc>");
    EXPECT_EQ(harness.Picture(1, 25), dialog);
    EXPECT_FALSE(finished);
    // Enter closes at once, as Ok has the focus in the dialog that came back.
    Type("<Enter>");
    EXPECT_TRUE(finished);
    EXPECT_EQ(harness.Picture(1, 25), MainScreen(kMenu));
}

TEST_F(ConfigureDialogTest, AtThePromptTheCursorKeysMarkACommandForEnter) {
    OpenConfigure();
    Type("e<Enter>"); // no marker yet: nothing
    EXPECT_TRUE(PromptShown());
    Type("<Down>"); // the first cursor key only shows the marker, on A
    EXPECT_EQ(harness.Char(kAnswerColumn, kPromptRow), 'A');
    // From A this goes to B, to C and back to B, and the prompt's answer cell follows the marker.
    Type("<Down><Down><Up>");
    EXPECT_EQ(harness.Char(kAnswerColumn, kPromptRow), 'B');
    Type("<Enter>");
    EXPECT_EQ(EditedLetter(), 'B');
    Type("<Esc>");
    EXPECT_TRUE(ConfigureShown());
    // The marker is part of the main screen's state, so it must not stay behind when the choice is
    // done.
    EXPECT_EQ(state->selectionShown, 0);
}

TEST_F(ConfigureDialogTest, AtThePromptAClickOnACommandEditsIt) {
    OpenConfigure();
    // Home brings up the marker first, so that the press has one to take away.
    Type("e<Home>");
    EXPECT_EQ(harness.Char(kAnswerColumn, kPromptRow), 'A');
    const shell::CommandEntry& b = Entry(1);
    // One column in from the entry's start, so the click falls on the command itself.
    harness.MoveMouse(b.column + 1, b.row);
    harness.PressMouse(); // the marker goes
    EXPECT_EQ(harness.Char(kAnswerColumn, kPromptRow), ' ');
    EXPECT_EQ(state->selectionShown, 0);
    // The edit dialog is looked for after the release; the press by itself has cleared the marker.
    harness.ReleaseMouse();
    EXPECT_EQ(EditedLetter(), 'B');
}

TEST_F(ConfigureDialogTest, EscAtThePromptEditsNothing) {
    OpenConfigure();
    const std::string dialog = harness.Picture(1, 25);
    // Right shows the marker, so Esc has both the marker and the cursor to put away.
    Type("e<Right><Esc>");
    EXPECT_EQ(harness.Picture(1, 25), dialog);
    EXPECT_EQ(harness.Cursor().style, machine::CursorStyle::Hidden);
    EXPECT_EQ(state->selectionShown, 0);
    Type("<Enter>");
    EXPECT_TRUE(finished);
    // Neither the abandoned prompt nor closing with Ok may mark the menu as changed.
    EXPECT_EQ(state->menuModified, 0);
}

} // namespace
