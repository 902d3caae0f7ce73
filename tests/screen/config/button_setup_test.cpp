// The " Button Setup " dialog: the look it shows on its own buttons, the switches, the colours
// from the picker (the shadow without a background, the focus colour beside the brackets bit),
// Reset with the video mode's defaults, and what Ok, Cancel and the ways out leave behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "config/button_setup.h"
#include "edit_command_fixture.h"
#include "ui/toolkit.h"

namespace {

using config_test::Prepare;
using config_test::Session;

// Drives the button dialog with typed keys and mouse clicks, then reads the result from the screen
// cells, the menu's buttonLook and the toolkit's defaults. ButtonRun opens the dialog on a
// prepared menu and keeps that preparation, so the main screen can be drawn again for comparison.
// The table tests build a new ButtonRun for each row, so an edit stored by one case cannot reach
// the next. The look is stored on the way out by Ok, so finished is asserted before the stored
// values are compared.
constexpr int kValueColumn = 38;

struct ButtonRun : Session {
    void OpenButtons(const Prepare& prepare = {}) {
        // Kept for ExpectScreenBack, which must start its reference session from the same menu.
        prepare_ = prepare;
        OpenDialog([](shell::MenuState& s) { config::ButtonSetupDialog(s); }, prepare);
    }
    std::string Value(int row) const {
        // Nine cells from the value column, 38 to 46. Comparing with a short text such as No works
        // because Picture leaves out the blanks at the end of a row.
        return harness.Picture(row, row, kValueColumn, kValueColumn + 8);
    }
    // The screen is the main screen again, characters and colours.
    void ExpectScreenBack() const {
        Session reference;
        // The empty program opens nothing, so the reference shows the main screen as it stood
        // before the dialog.
        reference.Start([](shell::MenuState&) {}, prepare_);
        EXPECT_EQ(harness.Picture(1, 25), reference.harness.Picture(1, 25));
        EXPECT_EQ(harness.Cells(), reference.harness.Cells());
    }

    Prepare prepare_;
};

class ButtonSetupTest : public ::testing::Test, public ButtonRun {};

void CustomLook(shell::MenuState& s) {
    s.menu.buttonLook.textColour = 0x30;
    s.menu.buttonLook.letterColour = 0x3E;
    s.menu.buttonLook.shadowColour = 0x07;
    // The word comes to 02CFh: the marks' number 2 in the high byte, the brackets in bit 7 and the
    // focus colour in bits 0-6.
    s.menu.buttonLook.lookWord.Set(0x024F | 0x80); // focus 4Fh, brackets, guillemets
}

TEST_F(ButtonSetupTest, ShowsTheLookOnItsOwnButtonsAndPutsTheScreenBack) {
    OpenButtons(CustomLook);
    EXPECT_EQ(harness.Picture(4, 15, 16, 68),
              "╔═════════════════ Button Setup ══════════════════╗gu\n"
              "║                                                 ║he\n"
              "║                                    »   Ok   «▄  ║\n"
              "║   Normal text       ♦♦♦♦            ▀▀▀▀▀▀▀▀▀▀  ║\n"
              "║   Fisrt letter      ♦♦♦♦           [Reset   ]▄  ║══\n"
              "║   Shadow            ♦♦♦♦            ▀▀▀▀▀▀▀▀▀▀  ║──\n"
              "║   Put brackets[]    Yes            [Cancel  ]▄  ║\n"
              "║   Selection color   ♦♦♦♦            ▀▀▀▀▀▀▀▀▀▀  ║\n"
              "║   Selection chars   »   «          [Help    ]▄  ║▀▀\n"
              "║                                     ▀▀▀▀▀▀▀▀▀▀  ║\n"
              "╚═════════════════════════════════════════════════╝▀▀\n"
              "          ▄   J)                    ▄   Q)");
    // Labels in text1Colour with letterColour letters, texts in text2Colour, the samples in
    // their colours; the buttons in the edited colours (b face, l letter, S shadow 7 on the
    // dialog's grey), Ok focused in the focus colour f.
    const std::map<uint8_t, char> legend = {{0x70, 't'}, {config_test::kLetterColour, 'h'},
                                            {0x71, 'v'}, {0x30, 'b'},
                                            {0x3E, 'l'}, {0x4F, 'f'},
                                            {0x07, 's'}, {0x77, 'S'}};
    // Rows 11 and 12 both begin with Selection, so their letters are the o of color and the a of
    // chars, and the h stands further right there. Ok has the focus and is painted wholly in the
    // focus colour, without a letter of its own.
    EXPECT_EQ(harness.AttrPicture(6, 12, 19, 64, legend),
              "ttttttttttttttttttttttttttttttttttffffffffffSt\n"
              "thtttttttttttttttttbbbbttttttttttttSSSSSSSSSSt\n"
              "thtttttttttttttttttlllltttttttttttblbbbbbbbbSt\n"
              "thtttttttttttttttttssssttttttttttttSSSSSSSSSSt\n"
              "thtttttttttttttttttvvvttttttttttttbbbbbbbbbbSt\n"
              "tttttttttttthttttttffffttttttttttttSSSSSSSSSSt\n"
              "ttttttttttttthtttttvvvvvttttttttttbbbbbbbbbbSt");
    EXPECT_EQ(tk->HotkeyColour, config_test::kLetterColour);
    Type("<Esc>");
    ASSERT_TRUE(finished);
    // HotkeyColour belongs to the toolkit, not to the dialog, so the colour lent for its letters
    // has to be given back on closing.
    EXPECT_EQ(tk->HotkeyColour, hotkey_colour_before);
    ExpectScreenBack();
}

TEST_F(ButtonSetupTest, TheSwitchesStepRoundAndTheRowsActAsTheirLetters) {
    struct Case {
        const char* keys;
        int click_row; // 0: no click; else a click on the row's label
        const char* brackets;
        const char* marks;
        uint16_t word; // stored by Ok, from 0100h
    };
    // The marks step 1, 2, 3, 0 in the high byte and come round: AAA from 0100h gives 0000h, AAAA
    // gives 0100h again. P flips bit 7, so one press gives 0180h and two give 0100h.
    const Case cases[] = {
        {"a", 0, "No", "»   «", 0x0200},  {"AA", 0, "No", ">   <", 0x0300},
        {"AAA", 0, "No", "None", 0x0000}, {"AAAA", 0, "No", "►   ◄", 0x0100},
        {"p", 0, "Yes", "►   ◄", 0x0180}, {"PP", 0, "No", "►   ◄", 0x0100},
        {"", 12, "No", "»   «", 0x0200},  {"", 10, "Yes", "►   ◄", 0x0180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " " + std::to_string(c.click_row));
        ButtonRun run;
        run.OpenButtons([](shell::MenuState& s) { s.menu.buttonLook.lookWord.Set(0x0100); });
        run.Type(c.keys);
        if (c.click_row != 0) {
            run.harness.Click(30, c.click_row);
        }
        EXPECT_EQ(run.Value(10), c.brackets);
        EXPECT_EQ(run.Value(12), c.marks);
        // The dialog's own buttons follow: brackets at the ends of the unfocused faces.
        EXPECT_EQ(run.harness.Char(53, 8) == '[', (c.word & 0x80) != 0);
        run.Type("<Alt+O>");
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.state->menu.buttonLook.lookWord.Get(), c.word);
        EXPECT_EQ(run.tk->ButtonStyleDefault, c.word);
        EXPECT_EQ(run.state->menuModified, 1);
    }
}

TEST_F(ButtonSetupTest, ColoursComeFromThePicker) {
    struct Case {
        const char* keys; // the picker starts on the colour and Right moves one foreground
        uint16_t word_before;
        shell::TextAttr text;
        shell::TextAttr letter;
        uint8_t shadow;
        uint16_t word;
    };
    // The start is 20h, 2Fh and 08h. Right on 2Fh runs over into the next background, 30h. Down
    // adds 10h: the shadow goes 08h, 09h, 19h and keeps 09h, and in 03C5h the focus colour 45h
    // becomes 55h, which with bit 7 gives D5h.
    const Case cases[] = {
        {"n<Right><Enter>", 0x0100, 0x21, 0x2F, 0x08, 0x0100},
        {"f<Right><Enter>", 0x0100, 0x20, 0x30, 0x08, 0x0100},
        {"n<Right><Esc>", 0x0100, 0x20, 0x2F, 0x08, 0x0100},
        // Down moves one background: the shadow keeps only its foreground.
        {"s<Right><Down><Enter>", 0x0100, 0x20, 0x2F, 0x09, 0x0100},
        // The focus colour goes into bits 0-6, beside the brackets bit.
        {"o<Right><Enter>", 0x0180, 0x20, 0x2F, 0x08, 0x0181},
        {"o<Down><Enter>", 0x03C5, 0x20, 0x2F, 0x08, 0x03D5},
        {"o<Esc>", 0x0180, 0x20, 0x2F, 0x08, 0x0180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ButtonRun run;
        run.OpenButtons(
            [&c](shell::MenuState& s) { s.menu.buttonLook.lookWord.Set(c.word_before); });
        run.Type(c.keys);
        EXPECT_EQ(run.harness.Attr(kValueColumn, 7), c.text);
        EXPECT_EQ(run.harness.Attr(kValueColumn, 8), c.letter);
        EXPECT_EQ(run.harness.Attr(kValueColumn, 9), c.shadow);
        // Focus colour 0 means none: the row then reads Disable and has no sample whose attribute
        // could be compared.
        if ((c.word & 0x7F) != 0) {
            EXPECT_EQ(run.harness.Attr(kValueColumn, 11), c.word & 0x7F);
        } else {
            EXPECT_EQ(run.Value(11), "Disable");
        }
        EXPECT_EQ(run.Value(10), (c.word & 0x80) != 0 ? "Yes" : "No");
        // Column 55 is the e of Reset, past the end cell and the R, which is painted in the letter
        // colour.
        EXPECT_EQ(run.harness.Attr(55, 8), c.text) << "the Reset face";
        run.Type("<Alt+O>");
        ASSERT_TRUE(run.finished);
        const shell::ButtonLook& look = run.state->menu.buttonLook;
        EXPECT_EQ(look.textColour, c.text);
        EXPECT_EQ(look.letterColour, c.letter);
        EXPECT_EQ(look.shadowColour, c.shadow);
        EXPECT_EQ(look.lookWord.Get(), c.word);
    }
}

TEST_F(ButtonSetupTest, OnlyOkStoresTheLookAndMarksTheMenu) {
    struct Case {
        const char* name;
        const char* keys;
        int click_column; // 0: no click
        int click_row;
        bool stored;
    };
    // Two Downs from Ok pass Reset and reach Cancel; column 5 of row 22 lies to the left of the
    // window and below it.
    const Case cases[] = {
        {"Alt+O", "<Alt+O>", 0, 0, true},
        {"Ctrl+Enter", "<Ctrl+Enter>", 0, 0, true},
        {"Enter on Ok", "<Enter>", 0, 0, true},
        {"the Ok button", "", 57, 6, true},
        {"Esc", "<Esc>", 0, 0, false},
        {"the Cancel button", "", 57, 10, false},
        {"Enter on Cancel", "<Down><Down><Enter>", 0, 0, false},
        {"a click outside", "", 5, 22, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonRun run;
        run.OpenButtons(CustomLook);
        const uint16_t style_before = run.tk->ButtonStyleDefault;
        const shell::TextAttr text_before = run.tk->ButtonTextColour;
        // From CustomLook: p clears bit 7, 02CFh to 024Fh; a steps the marks from 2 to 3, giving
        // 034Fh; n with Right takes 30h to 31h, and s with Right 07h to 08h.
        run.Type("pan<Right><Enter>s<Right><Enter>");
        run.Type(c.keys);
        if (c.click_column != 0) {
            run.harness.Click(c.click_column, c.click_row);
        }
        ASSERT_TRUE(run.finished);
        const shell::ButtonLook& look = run.state->menu.buttonLook;
        EXPECT_EQ(look.textColour, c.stored ? 0x31 : 0x30);
        EXPECT_EQ(look.shadowColour, c.stored ? 0x08 : 0x07);
        const uint16_t word = c.stored ? 0x034F : 0x02CF;
        EXPECT_EQ(look.lookWord.Get(), word);
        EXPECT_EQ(run.tk->ButtonStyleDefault, c.stored ? word : style_before);
        // The colours of later buttons come from the menu's look when it is applied.
        EXPECT_EQ(run.tk->ButtonTextColour, text_before);
        EXPECT_EQ(run.state->menuModified, c.stored ? 1 : 0);
        // Holds after Ok too: the reference starts from the unedited CustomLook, so the new button
        // look must not show on the main screen.
        run.ExpectScreenBack();
    }
}

TEST_F(ButtonSetupTest, ResetTakesTheDefaultsOfTheVideoMode) {
    for (const uint8_t mode : {shell::kVideoColor, shell::kVideoMonochrome, shell::kVideoLcd}) {
        for (const bool button : {false, true}) {
            SCOPED_TRACE(std::to_string(mode) + (button ? " the Reset button" : " Alt+R"));
            ButtonRun run;
            run.OpenButtons([mode](shell::MenuState& s) {
                s.menu.videoMode = mode;
                CustomLook(s);
            });
            shell::ButtonLook expected = run.state->menu.buttonLook;
            // The expected look comes from the same defaults function, run on the state that holds
            // the video mode, so no default colour is written out here.
            shell::DefaultButtonLook(*run.state, expected);
            if (button) {
                run.harness.Click(57, 8);
            } else {
                run.Type("<Alt+R>");
            }
            EXPECT_EQ(run.harness.Attr(kValueColumn, 7), expected.textColour);
            EXPECT_EQ(run.Value(10), (expected.lookWord.Get() & 0x80) != 0 ? "Yes" : "No");
            // Holds in the three modes, since their defaults leave bits 0-6 of the word at 0.
            EXPECT_EQ(run.Value(11), "Disable");
            EXPECT_EQ(run.state->menu.buttonLook.textColour, 0x30) << "not before Ok";
            run.Type("<Alt+O>");
            ASSERT_TRUE(run.finished);
            const shell::ButtonLook& look = run.state->menu.buttonLook;
            EXPECT_EQ(look.textColour, expected.textColour);
            EXPECT_EQ(look.letterColour, expected.letterColour);
            EXPECT_EQ(look.shadowColour, expected.shadowColour);
            EXPECT_EQ(look.lookWord.Get(), expected.lookWord.Get());
        }
    }
}

TEST_F(ButtonSetupTest, HelpOpensTopicElevenAndTheDialogStays) {
    OpenButtons();
    Type("<F1>");
    harness.Click(57, 12);
    // No row has the letter x, so it must neither close the dialog nor add a help page.
    Type("x");
    EXPECT_EQ(help_topics, (std::vector<uint8_t>{11, 11}));
    EXPECT_FALSE(finished);
    Type("<Esc>");
    EXPECT_TRUE(finished);
    EXPECT_EQ(state->menuModified, 0);
}

} // namespace
