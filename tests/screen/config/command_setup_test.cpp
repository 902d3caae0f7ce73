// The " Command Setup " dialog: the look of the commands and their style on working copies,
// the colours from the picker, Reset with the video mode's defaults, and Ok laying the commands
// out again for the chosen style while every other way out leaves look, style and layout alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "config/command_setup.h"
#include "edit_command_fixture.h"

namespace {

using config_test::Prepare;
using config_test::Session;

// Runs the command dialog by keys and clicks and checks what Ok must store together: commandLook,
// commandStyle and the layout, meaning commandWidth and the commands' columns. CommandRun opens
// the dialog on a prepared menu and can draw the main screen for the same preparation. Several
// tests first put a command at column 4, off its place at 3, so a layout run leaves a mark that
// can be read. The table tests make a new CommandRun for each row, because a stored edit would
// change the start of the next.
constexpr int kValueColumn = 38;

struct CommandRun : Session {
    void OpenCommands(const Prepare& prepare = {}) {
        prepare_ = prepare;
        OpenDialog([](shell::MenuState& s) { config::CommandSetupDialog(s); }, prepare);
    }
    std::string Value(int row) const {
        return harness.Picture(row, row, kValueColumn, kValueColumn + 8);
    }
    // Session's function of the same name is hidden by this one, so it has to be named with its
    // class; the kept preparation gives the same menu the dialog was opened on.
    std::string MainScreen() const { return Session::MainScreen(prepare_); }

    Prepare prepare_;
};

class CommandSetupTest : public ::testing::Test, public CommandRun {};

// Line style with a command a cell off its place, so that laying out shows.
void CustomLook(shell::MenuState& s) {
    // The order is command, sub-menu, shadow and highlight colour, then brackets and selection
    // chars. Highlight 00h stands for none and is shown as Disable.
    s.menu.commandLook = {0x1E, 0x1B, 0x07, 0x00, 1, shell::kMarksAngles};
    s.menu.commandStyle = shell::kStyleLine;
    // 24 is the width that goes with Line, 23 the one for Button, so a change of style shows in
    // the width too.
    s.menu.commandWidth = 24;
    s.menu.commands[0].column = 4;
}

TEST_F(CommandSetupTest, ShowsTheLookAndStyleAndPutsTheScreenBack) {
    OpenCommands(CustomLook);
    // The dialog's own buttons keep the button look, triangles and no brackets, although the
    // commands being edited have brackets and angle marks.
    EXPECT_EQ(harness.Picture(4, 16, 16, 68),
              "╔═════════════════ Command Setup ═════════════════╗gu\n"
              "║                                                 ║he\n"
              "║                                    ►   Ok   ◄▄  ║\n"
              "║   DOS command       ♦♦♦♦            ▀▀▀▀▀▀▀▀▀▀  ║\n"
              "║   Sub-Menu          ♦♦♦♦            Reset    ▄  ║══\n"
              "║   Highlight         Disable         ▀▀▀▀▀▀▀▀▀▀  ║──\n"
              "║   Shadow            ♦♦♦♦            Cancel   ▄  ║\n"
              "║   Put brackets[]    Yes             ▀▀▀▀▀▀▀▀▀▀  ║\n"
              "║   Selection chars   >   <           Help     ▄  ║\n"
              "║   Command type      Line            ▀▀▀▀▀▀▀▀▀▀  ║\n"
              "║                                                 ║\n"
              "╚═════════════════════════════════════════════════╝\n");
    // Labels in text1Colour with letterColour letters, the samples in their colours and the
    // texts in text2Colour.
    const std::map<uint8_t, char> legend = {{0x70, 't'}, {config_test::kLetterColour, 'h'},
                                            {0x71, 'v'}, {0x1E, 'c'},
                                            {0x1B, 's'}, {0x07, 'w'}};
    // Sub-Menu has the s, so Shadow answers to w, its last letter; likewise Selection chars
    // answers to a.
    EXPECT_EQ(harness.AttrPicture(7, 13, 19, 47, legend), "thtttttttttttttttttcccctttttt\n"
                                                          "thtttttttttttttttttsssstttttt\n"
                                                          "thtttttttttttttttttvvvvvvvttt\n"
                                                          "tttttthttttttttttttwwwwtttttt\n"
                                                          "thtttttttttttttttttvvvttttttt\n"
                                                          "ttttttttttttthtttttvvvvvttttt\n"
                                                          "thtttttttttttttttttvvvvvvtttt");
    EXPECT_EQ(tk->HotkeyColour, config_test::kLetterColour);
    Type("<Esc>");
    ASSERT_TRUE(finished);
    EXPECT_EQ(tk->HotkeyColour, hotkey_colour_before);
    EXPECT_EQ(harness.Picture(1, 25), MainScreen());
}

TEST_F(CommandSetupTest, TheSwitchesStepRoundAndOkLaysTheCommandsOutForTheStyle) {
    struct Case {
        const char* keys;
        int click_row; // 0: no click; else a click on the row's label
        const char* marks;
        uint8_t brackets;
        uint8_t style;
    };
    // From the defaults: the triangles, no brackets, Button.
    const Case cases[] = {
        {"a", 0, "»   «", 0, shell::kStyleButton}, {"AAAA", 0, "►   ◄", 0, shell::kStyleButton},
        {"p", 0, "►   ◄", 1, shell::kStyleButton}, {"PP", 0, "►   ◄", 0, shell::kStyleButton},
        {"c", 0, "►   ◄", 0, shell::kStyleLine},   {"CC", 0, "►   ◄", 0, shell::kStyleButton},
        {"", 12, "»   «", 0, shell::kStyleButton}, {"", 11, "►   ◄", 1, shell::kStyleButton},
        {"", 13, "►   ◄", 0, shell::kStyleLine},
    };
    // AAAA, PP and CC come back to the start: the marks run 1, 2, 3, 0, 1, and the other two
    // settings flip. They show that Ok lays out and marks the menu even when no setting differs in
    // the end.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " " + std::to_string(c.click_row));
        CommandRun run;
        run.OpenCommands([](shell::MenuState& s) { s.menu.commands[0].column = 4; });
        run.Type(c.keys);
        if (c.click_row != 0) {
            // Column 30 lies within the three labels clicked; the shortest, Command type, covers
            // columns 20 to 31.
            run.harness.Click(30, c.click_row);
        }
        EXPECT_EQ(run.Value(11), c.brackets != 0 ? "Yes" : "No");
        EXPECT_EQ(run.Value(12), c.marks);
        EXPECT_EQ(run.Value(13), c.style == shell::kStyleLine ? "Line" : "Button");
        run.Type("<Alt+O>");
        ASSERT_TRUE(run.finished);
        const shell::MenuBlock& menu = run.state->menu;
        EXPECT_EQ(menu.commandLook.brackets, c.brackets);
        EXPECT_EQ(menu.commandStyle, c.style);
        EXPECT_EQ(menu.commandWidth, c.style == shell::kStyleLine ? 24 : 23);
        EXPECT_EQ(menu.commands[0].column, 3);
        EXPECT_EQ(run.state->menuModified, 1);
    }
}

TEST_F(CommandSetupTest, ColoursComeFromThePicker) {
    struct Case {
        const char* keys; // the picker starts on the colour and Right moves one foreground
        shell::CommandLook look;
    };
    // From {1Fh, 1Ah, 08h, 00h}.
    const Case cases[] = {
        {"d<Right><Enter>", {0x20, 0x1A, 0x08, 0x00, 0, 1}},
        {"s<Right><Enter>", {0x1F, 0x1B, 0x08, 0x00, 0, 1}},
        {"h<Right><Enter>", {0x1F, 0x1A, 0x08, 0x01, 0, 1}},
        {"h<Right><Left><Enter>", {0x1F, 0x1A, 0x08, 0x00, 0, 1}},
        // Down moves one background: the shadow keeps only its foreground.
        {"w<Right><Down><Enter>", {0x1F, 0x1A, 0x09, 0x00, 0, 1}},
        {"d<Right><Esc>", {0x1F, 0x1A, 0x08, 0x00, 0, 1}},
    };
    // d and Right step 1Fh over into the next background, 20h; h with Right and Left ends at 00h
    // again, which is Disable; w goes 08h, 09h, 19h and drops the background, leaving 09h.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        CommandRun run;
        // Set to 00h so that the highlight starts disabled and one Right turns it on as 01h.
        run.OpenCommands([](shell::MenuState& s) { s.menu.commandLook.highlightColour = 0; });
        run.Type(c.keys);
        EXPECT_EQ(run.harness.Attr(kValueColumn, 7), c.look.commandColour);
        EXPECT_EQ(run.harness.Attr(kValueColumn, 8), c.look.subMenuColour);
        EXPECT_EQ(run.harness.Attr(kValueColumn, 10), c.look.shadowColour);
        // Without a highlight colour the row holds a word in place of the sample, so the attribute
        // there says nothing about the highlight.
        if (c.look.highlightColour != 0) {
            EXPECT_EQ(run.Value(9), "♦♦♦♦");
            EXPECT_EQ(run.harness.Attr(kValueColumn, 9), c.look.highlightColour);
        } else {
            EXPECT_EQ(run.Value(9), "Disable");
        }
        run.Type("<Alt+O>");
        ASSERT_TRUE(run.finished);
        const shell::CommandLook& look = run.state->menu.commandLook;
        EXPECT_EQ(look.commandColour, c.look.commandColour);
        EXPECT_EQ(look.subMenuColour, c.look.subMenuColour);
        EXPECT_EQ(look.shadowColour, c.look.shadowColour);
        EXPECT_EQ(look.highlightColour, c.look.highlightColour);
    }
}

TEST_F(CommandSetupTest, OnlyOkStoresTheLookStyleAndLayout) {
    struct Case {
        const char* name;
        const char* keys;
        int click_column; // 0: no click
        int click_row;
        bool stored;
    };
    const Case cases[] = {
        {"Alt+O", "<Alt+O>", 0, 0, true},         {"Ctrl+Enter", "<Ctrl+Enter>", 0, 0, true},
        {"Enter on Ok", "<Enter>", 0, 0, true},   {"Esc", "<Esc>", 0, 0, false},
        {"the Cancel button", "", 57, 10, false}, {"a click outside", "", 5, 22, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandRun run;
        run.OpenCommands(CustomLook);
        // Four edits from CustomLook: c turns Line into Button, p clears the brackets, a steps the
        // marks from 3 round to 0, and d with Right takes 1Eh to 1Fh.
        run.Type("cpad<Right><Enter>");
        run.Type(c.keys);
        if (c.click_column != 0) {
            run.harness.Click(c.click_column, c.click_row);
        }
        ASSERT_TRUE(run.finished);
        const shell::MenuBlock& menu = run.state->menu;
        EXPECT_EQ(menu.commandLook.commandColour, c.stored ? 0x1F : 0x1E);
        EXPECT_EQ(menu.commandLook.brackets, c.stored ? 0 : 1);
        EXPECT_EQ(menu.commandLook.selectionChars, c.stored ? 0 : 3);
        EXPECT_EQ(menu.commandStyle, c.stored ? shell::kStyleButton : shell::kStyleLine);
        EXPECT_EQ(menu.commandWidth, c.stored ? 23 : 24);
        // After Ok the Button layout moves the command back to 3; otherwise the displaced 4 stays,
        // so a layout run on a mere edit would be caught.
        EXPECT_EQ(menu.commands[0].column, c.stored ? 3 : 4);
        EXPECT_EQ(run.state->menuModified, c.stored ? 1 : 0);
        // After Ok the commands are laid out anew, so the main screen may rightly differ from the
        // one drawn for CustomLook.
        if (!c.stored) {
            EXPECT_EQ(run.harness.Picture(1, 25), run.MainScreen());
        }
    }
}

TEST_F(CommandSetupTest, ResetTakesTheVideoModesDefaultsAndButtonOnlyWithOk) {
    for (const uint8_t mode : {shell::kVideoColor, shell::kVideoMonochrome, shell::kVideoLcd}) {
        // ok picks both the way to Reset and the way out: the button followed by Alt+O, or Alt+R
        // followed by Esc.
        for (const bool ok : {false, true}) {
            SCOPED_TRACE(std::to_string(mode) + (ok ? " Ok" : " Esc"));
            CommandRun run;
            run.OpenCommands([mode](shell::MenuState& s) {
                s.menu.videoMode = mode;
                CustomLook(s);
            });
            shell::CommandLook expected{};
            // Filled from the state that holds the video mode, on a record that starts as zeros,
            // so nothing of CustomLook can slip into the expected look.
            shell::DefaultCommandLook(*run.state, expected);
            if (ok) {
                run.harness.Click(57, 8); // the Reset button
            } else {
                run.Type("<Alt+R>");
            }
            EXPECT_EQ(run.harness.Attr(kValueColumn, 7), expected.commandColour);
            // Reset also turns the type from CustomLook's Line to Button, still on the working
            // copy.
            EXPECT_EQ(run.Value(13), "Button");
            run.Type(ok ? "<Alt+O>" : "<Esc>");
            ASSERT_TRUE(run.finished);
            const shell::MenuBlock& menu = run.state->menu;
            if (ok) {
                // Comparing the record's bytes covers the colours, brackets and marks at once.
                EXPECT_TRUE(std::ranges::equal(shell::RecordBytes(menu.commandLook),
                                               shell::RecordBytes(expected)));
            } else {
                EXPECT_EQ(menu.commandLook.commandColour, 0x1E);
            }
            EXPECT_EQ(menu.commandStyle, ok ? shell::kStyleButton : shell::kStyleLine);
            EXPECT_EQ(menu.commandWidth, ok ? 23 : 24);
        }
    }
}

TEST_F(CommandSetupTest, HelpOpensTopicTwelveAndTheDialogStays) {
    OpenCommands();
    Type("<F1>");
    harness.Click(57, 12);
    // x belongs to none of the rows, so the dialog must take it without closing.
    Type("x");
    EXPECT_EQ(help_topics, (std::vector<uint8_t>{12, 12}));
    EXPECT_FALSE(finished);
    Type("<Esc>");
    EXPECT_TRUE(finished);
}

} // namespace
