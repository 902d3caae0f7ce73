// The commands' plain, selected and pressed looks, the press animation and the mouse click, on
// the main screen.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "main_screen/main_screen.h"
#include "shell_fixture.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"

namespace {

using shell::MenuState;
using shell_test::ShellTest;

// Body, command, sub-menu, shadow (on the body), highlight; a body of 3Fh gives a shadow of 38h.
const std::map<uint8_t, char> kLegend = {{0x71, 'f'}, {0x7F, '.'}, {0x1F, 'c'}, {0x1A, 'm'},
                                         {0x78, 's'}, {0x4F, 'H'}, {0x3F, ','}, {0x38, 'S'}};

// The plain look of command A named "Editor" in Button style, columns 1..27 of rows 11..12.
const char kPlainEditor[] = "║  A) Editor             ▄\n"
                            "║  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀";
// In Button style the command covers 23 cells, columns 3 to 25. Its shadow is the lower half block
// in column 26 and the upper half blocks below, one column to the right, in columns 4 to 26.
const char kPlainEditorAttrs[] = "f.cccccccccccccccccccccccs.\n"
                                 "f..sssssssssssssssssssssss.";

// A program that draws the main screen, then acts on keys (d draws the screen again, a draws
// command `target`, h highlights it, p presses it, f flashes it) and, while the left button is
// down, asks every command for a click, as the main loop does.
class CommandButtonTest : public ShellTest {
protected:
    // Starts the program and returns once it is waiting for input. The names are set before the
    // first drawing, so the screen and the copy in fresh agree.
    void SetUp() override {
        Run([this](MenuState& s) {
            s.menu.commands[0].name.Set("Editor");
            s.menu.commands[1].name.Set("Build");
            shell::DrawMainScreen(s);
            for (;;) {
                Act(s, ui::PollKey());
                // Compared for equality, so the left button held together with another one asks
                // for no click.
                if (ui::MouseButtons() == machine::kMouseLeft) {
                    // Each command is asked in turn; ClickCommand itself finds out whether the
                    // pointer is on it and reports true only for a completed click.
                    for (int i = 0; i < shell::kCommandCount; ++i) {
                        if (shell::ClickCommand(s, i)) {
                            clicks.push_back(i);
                        }
                    }
                }
            }
        });
        // Taken after the layout and the names are in place, so that a test can undo its changes
        // by copying it back into the state the program draws from.
        fresh = *state;
    }

    // Reads target when the key is handled, so a test must set target before it types. Other codes
    // draw nothing.
    void Act(MenuState& s, ui::KeyCode key) {
        switch (key) {
        case 'd':
            shell::DrawMainScreen(s);
            break;
        case 'a':
            shell::DrawCommand(s, target);
            break;
        case 'h':
            shell::HighlightCommand(s, target);
            break;
        case 'p':
            shell::PressCommand(s, target);
            break;
        case 'f':
            shell::FlashCommand(s, target);
            break;
        default:
            break;
        }
    }

    // Command A's two rows, columns 1..27.
    std::string CommandA() const { return harness.Picture(11, 12, 1, 27); }
    std::string CommandAAttrs() const { return harness.AttrPicture(11, 12, 1, 27, kLegend); }

    MenuState fresh;
    int target = 0;
    // Indexes of the clicked commands in order, 0 for A; a press that ends without a click leaves
    // no entry.
    std::vector<int> clicks;
};

TEST_F(CommandButtonTest, CommandsShowTheirLetterNameStyleAndShadow) {
    struct Case {
        const char* label;
        std::function<void(MenuState&)> change;
        std::string chars;
        std::string attrs;
    };
    // The "^" marks a sub-menu and is not drawn itself, so 22 letters are left. In Button style
    // they run from column 7 to 25, which shows 19 of them, up to S.
    const std::string long_sub_menu = "^ABCDEFGHIJKLMNOPQRSTUV"; // 23 characters
    const Case cases[] = {
        {"plain", [](MenuState&) {}, kPlainEditor, kPlainEditorAttrs},
        {"sub-menu", [](MenuState& s) { s.menu.commands[0].name.Set("^Games"); },
         "║  A) Games              ▄\n"
         "║  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀",
         "f.mmmmmmmmmmmmmmmmmmmmmmms.\n"
         "f..sssssssssssssssssssssss."},
        {"long sub-menu, Button", [&](MenuState& s) { s.menu.commands[0].name.Set(long_sub_menu); },
         "║  A) ABCDEFGHIJKLMNOPQRS▄\n"
         "║  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀",
         "f.mmmmmmmmmmmmmmmmmmmmmmms.\n"
         "f..sssssssssssssssssssssss."},
        {"long sub-menu, Line",
         [&](MenuState& s) {
             // Line style has no shadow, and the command takes that column too: 24 cells up to
             // column 26, one letter more than a button.
             shell::LayoutCommands(s, shell::kStyleLine);
             s.menu.commands[0].name.Set(long_sub_menu);
         },
         "║  A) ABCDEFGHIJKLMNOPQRST\n"
         "║",
         "f.mmmmmmmmmmmmmmmmmmmmmmmm.\n"
         "f.........................."},
        {"brackets over the last character",
         [&](MenuState& s) {
             // The brackets take the first and last cells of the command, columns 3 and 25, so the
             // closing one covers the S and the name ends at R.
             s.menu.commandLook.brackets = 1;
             s.menu.commands[0].name.Set(long_sub_menu);
         },
         "║ [A) ABCDEFGHIJKLMNOPQR]▄\n"
         "║  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀",
         "f.mmmmmmmmmmmmmmmmmmmmmmms.\n"
         "f..sssssssssssssssssssssss."},
        {"brackets, Line",
         [](MenuState& s) {
             shell::LayoutCommands(s, shell::kStyleLine);
             s.menu.commandLook.brackets = 1;
         },
         "║ [A) Editor             ]\n"
         "║",
         "f.cccccccccccccccccccccccc.\n"
         "f.........................."},
        {"shadow on another body colour",
         [](MenuState& s) { s.menu.screenColours.backgroundColour = 0x3F; }, kPlainEditor,
         "f,cccccccccccccccccccccccS,\n"
         "f,,SSSSSSSSSSSSSSSSSSSSSSS,"},
    };
    for (const Case& c : cases) {
        *state = fresh;
        // The program is waiting for a key meanwhile, and the 'd' that follows makes it draw from
        // the changed state.
        c.change(*state);
        harness.TypeKey('d');
        EXPECT_EQ(CommandA(), c.chars) << c.label;
        EXPECT_EQ(CommandAAttrs(), c.attrs) << c.label;
    }
}

// The markers use the same two cells as the brackets, so the selected look must replace the
// brackets and the plain look must write them again. With selectionChars 0, or an unknown value
// such as 9, those cells go blank even when brackets are on. The shadow keeps its colour
// throughout.
TEST_F(CommandButtonTest, TheSelectedLookShowsTheMarkersAndThePlainLookBringsTheBracketsBack) {
    struct Case {
        uint8_t selection_chars;
        uint8_t brackets;
        std::string selected;
        std::string plain;
    };
    const Case cases[] = {
        {0, 1, "║  A) Editor             ▄", "║ [A) Editor            ]▄"},
        {1, 0, "║ ►A) Editor            ◄▄", "║  A) Editor             ▄"},
        {2, 1, "║ »A) Editor            «▄", "║ [A) Editor            ]▄"},
        {3, 1, "║ >A) Editor            <▄", "║ [A) Editor            ]▄"},
        {9, 1, "║  A) Editor             ▄", "║ [A) Editor            ]▄"},
    };
    for (const Case& c : cases) {
        *state = fresh;
        state->menu.commandLook.selectionChars = c.selection_chars;
        state->menu.commandLook.brackets = c.brackets;
        harness.TypeKey('d');
        harness.TypeKey('h');
        EXPECT_EQ(harness.Picture(11, 11, 1, 27), c.selected)
            << "selectionChars " << int{c.selection_chars};
        EXPECT_EQ(harness.AttrPicture(11, 11, 1, 27, kLegend), "f.HHHHHHHHHHHHHHHHHHHHHHHs.")
            << "selectionChars " << int{c.selection_chars};
        harness.TypeKey('a');
        EXPECT_EQ(harness.Picture(11, 11, 1, 27), c.plain)
            << "selectionChars " << int{c.selection_chars};
        EXPECT_EQ(harness.AttrPicture(11, 11, 1, 27, kLegend), "f.cccccccccccccccccccccccs.")
            << "selectionChars " << int{c.selection_chars};
    }
}

TEST_F(CommandButtonTest, AHighlightColourOfZeroKeepsTheColours) {
    // Zero stands for no highlight colour: the markers still appear, but the colours are left
    // alone instead of turning black on black.
    state->menu.commandLook.highlightColour = 0;
    harness.TypeKey('h');
    EXPECT_EQ(CommandA(), "║ ►A) Editor            ◄▄\n"
                          "║  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀");
    EXPECT_EQ(CommandAAttrs(), kPlainEditorAttrs);
}

TEST_F(CommandButtonTest, APressedButtonMovesIntoItsShadow) {
    harness.TypeKey('p');
    // The text moves one column right, so A goes from column 4 to 5 and the command covers the
    // shadow's column 26. The half blocks below are wiped, but their cells keep the shadow's
    // colour, as does column 3, which the command has left.
    EXPECT_EQ(CommandA(), "║   A) Editor\n"
                          "║");
    EXPECT_EQ(CommandAAttrs(), "f.sccccccccccccccccccccccc.\n"
                               "f..sssssssssssssssssssssss.");
    harness.TypeKey('a');
    EXPECT_EQ(CommandA(), kPlainEditor);
    EXPECT_EQ(CommandAAttrs(), kPlainEditorAttrs);
}

TEST_F(CommandButtonTest, FlashingAButtonPressesItPlaysTheSoundAndDrawsItAgain) {
    // The harness's own clock is read, so the animation's waits can be checked.
    const uint64_t start_ms = harness.NowMs();
    harness.TypeKey('f');
    std::vector<uint32_t> tones;
    for (const auto& tone : harness.Tones()) {
        tones.push_back(tone.hz);
    }
    EXPECT_EQ(tones, (std::vector<uint32_t>{200, 400, 700, 1000}));
    EXPECT_GE(harness.NowMs() - start_ms, 70u + 100u); // the sound, then 100 ms pressed
    EXPECT_EQ(CommandA(), kPlainEditor);
    EXPECT_EQ(CommandAAttrs(), kPlainEditorAttrs);
    // The pointer must be showing again once the drawing is over.
    EXPECT_TRUE(harness.Pointer().visible);
}

TEST_F(CommandButtonTest, InLineStyleNothingFlashes) {
    shell::LayoutCommands(*state, shell::kStyleLine);
    harness.TypeKey('d');
    const std::string before = CommandA();
    harness.TypeKey('f');
    // No press animation means no sound either; an unchanged picture alone would not show that the
    // sound was left out.
    EXPECT_TRUE(harness.Tones().empty());
    EXPECT_EQ(CommandA(), before);
}

TEST_F(CommandButtonTest, APressAndReleaseOnACommandClicksIt) {
    // Row 13 is command B, because A and its shadow fill rows 11 and 12. Column 10 is pixel (10 -
    // 1) * 8 = 72; the press moves the pointer to 80, and the release brings it back to 72.
    harness.MoveMouse(10, 13);
    harness.PressMouse();
    // Pressed, with a sound; the pointer moved a cell right with the button.
    EXPECT_EQ(harness.Picture(13, 13, 1, 27), "║   B) Build");
    EXPECT_EQ(harness.Tones().size(), 4u);
    EXPECT_EQ(harness.Pointer().x, 80);
    // The click counts at the release, not at the press.
    EXPECT_TRUE(clicks.empty());
    harness.MoveMouse(11, 13); // the hand follows the pointer
    harness.ReleaseMouse();
    EXPECT_EQ(clicks, std::vector<int>{1});
    EXPECT_EQ(harness.Picture(13, 14, 1, 27), "║  B) Build              ▄\n"
                                              "║  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀");
    EXPECT_EQ(harness.Pointer().x, 72);
    EXPECT_TRUE(harness.Pointer().visible);
}

TEST_F(CommandButtonTest, DraggingOffACommandRestoresItAndReleasingOutsideClicksNothing) {
    harness.MoveMouse(10, 13);
    harness.PressMouse();
    // Row 14 holds only the button's shadow and is outside the command, so the plain look returns
    // while the mouse button is still down.
    harness.MoveMouse(10, 14);
    EXPECT_EQ(harness.Picture(13, 14, 1, 27), "║  B) Build              ▄\n"
                                              "║  ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀");
    harness.ReleaseMouse();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(CommandButtonTest, APressOnTheLastCellMovesThePointerOffAndEndsWithoutAClick) {
    // Column 25 is the command's last cell. The press pushes the pointer to column 26, which is no
    // longer on the command, so the button springs back at once and the pointer stays where it was
    // put.
    harness.MoveMouse(25, 13);
    harness.PressMouse();
    EXPECT_EQ(harness.Pointer().x, 25 * 8); // column 26, the shadow's end
    EXPECT_EQ(harness.Picture(13, 13, 1, 27), "║  B) Build              ▄");
    harness.ReleaseMouse();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(CommandButtonTest, OnlyTheLeftButtonAloneClicks) {
    for (const uint16_t buttons :
         {machine::kMouseRight, uint16_t{machine::kMouseLeft | machine::kMouseRight}}) {
        harness.MoveMouse(10, 13);
        harness.PressMouse(buttons);
        harness.ReleaseMouse();
        EXPECT_TRUE(clicks.empty()) << "buttons " << buttons;
        EXPECT_TRUE(harness.Tones().empty()) << "buttons " << buttons;
    }
}

TEST_F(CommandButtonTest, InLineStyleAPressShowsTheSelectedLook) {
    shell::LayoutCommands(*state, shell::kStyleLine);
    harness.TypeKey('d');
    harness.MoveMouse(10, 13);
    harness.PressMouse();
    // Without a shadow there is nothing to move into: the highlight and markers stand for the
    // press, and the pointer stays at pixel 72. The release still clicks and brings the plain look
    // back.
    EXPECT_EQ(harness.Picture(13, 14, 1, 27), "║ ►B) Build              ◄\n"
                                              "║");
    EXPECT_EQ(harness.AttrPicture(13, 13, 1, 27, kLegend), "f.HHHHHHHHHHHHHHHHHHHHHHHH.");
    EXPECT_EQ(harness.Pointer().x, 72);
    harness.ReleaseMouse();
    EXPECT_EQ(clicks, std::vector<int>{1});
    EXPECT_EQ(harness.Picture(13, 13, 1, 27), "║  B) Build");
    EXPECT_EQ(harness.AttrPicture(13, 13, 1, 27, kLegend), "f.cccccccccccccccccccccccc.");
}

// Positions, widths, names and styles from a bad record must be brought within the screen before
// drawing. The letter stands one column right of the command's left edge, which makes it a handy
// probe for where the command ended up.
TEST_F(CommandButtonTest, DamagedCommandRecordsStayOnTheScreen) {
    struct Case {
        const char* label;
        std::function<void(MenuState&)> change;
        int letter_column; // where the letter A lands
        int letter_row;
    };
    const Case cases[] = {
        {"at 0, 0",
         [](MenuState& s) {
             s.menu.commands[0].column = 0;
             s.menu.commands[0].row = 0;
         },
         2, 1},
        {"at 255, 255",
         [](MenuState& s) {
             // A button of 23 cells with its shadow must end at column 80, so it starts at 57 and
             // the letter lands on 58. The shadow also needs a row below, which leaves row 24 as
             // the last.
             s.menu.commands[0].column = 255;
             s.menu.commands[0].row = 255;
         },
         58, 24},
        {"at 255, 255 in Line style",
         [](MenuState& s) {
             // 24 cells without a shadow also start at column 57, but they may use row 25.
             shell::LayoutCommands(s, shell::kStyleLine);
             s.menu.commands[0].column = 255;
             s.menu.commands[0].row = 255;
         },
         58, 25},
        {"width 0", [](MenuState& s) { s.menu.commandWidth = 0; }, 4, 11},
        {"width 255",
         [](MenuState& s) {
             // So wide a command cannot start at column 50; it is moved left until the letter
             // lands on column 3.
             s.menu.commandWidth = 255;
             s.menu.commands[0].column = 50;
         },
         3, 11},
        {"a name without its zero", [](MenuState& s) { s.menu.commands[0].name.bytes.fill('N'); },
         4, 11},
        {"an unknown style",
         [](MenuState& s) {
             // The letter on column 59 fits a command of 23 cells from 58 to 80, with no column
             // kept for a shadow.
             s.menu.commandStyle = 7;
             s.menu.commands[0].column = 255;
         },
         59, 11},
    };
    for (const Case& c : cases) {
        *state = fresh;
        c.change(*state);
        // The other commands, drawn after A, may cover it: A is drawn again alone.
        harness.TypeKey('d');
        harness.TypeKey('a');
        EXPECT_EQ(harness.Char(c.letter_column, c.letter_row), 'A') << c.label;
        // The selected, pressed and flashed looks go through the same damaged record; after the
        // last plain drawing the letter must be back in the same cell.
        harness.TypeKey('h');
        harness.TypeKey('p');
        harness.TypeKey('f');
        harness.TypeKey('a');
        EXPECT_EQ(harness.Char(c.letter_column, c.letter_row), 'A') << c.label;
    }
    *state = fresh;
    state->menu.commands[0].name.bytes.fill('N');
    harness.TypeKey('d');
    // With no closing zero the name is cut by the command's edge: 19 letters fit in columns 7 to
    // 25, and the shadow after them stays whole.
    EXPECT_EQ(harness.Picture(11, 11, 1, 27), "║  A) NNNNNNNNNNNNNNNNNNN▄");
}

TEST_F(CommandButtonTest, AnIndexOutOfRangeDrawsNothing) {
    // The whole screen is kept, not just the commands' area, because a bad index could draw
    // anywhere.
    const std::string before = harness.Picture(1, 25);
    for (const int i : {-1, 21, 1000}) {
        target = i;
        for (const char key : {'a', 'h', 'p', 'f'}) {
            harness.TypeKey(key);
        }
        EXPECT_EQ(harness.Picture(1, 25), before) << "index " << i;
    }
}

} // namespace
