// The look of the menu changed in a real terminal: Menu setup reached from Configure, a new
// title typed in place, the frame's colour picked with the keyboard cursor and the colour
// picker, saved on quitting, and shown again by the next start.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "menu_model/menu_records.h"
#include "pty_terminal.h"
#include "session_fixture.h"

namespace e2e {
namespace {

constexpr char kAltC[] = "\x1b"
                         "c";
constexpr char kAltO[] = "\x1bo";
constexpr char kCtrlY[] = "\x19";
constexpr char kEsc[] = "\x1b";
constexpr char kHome[] = "\x1b[H";
constexpr char kPgUp[] = "\x1b[5~";
constexpr char kRight[] = "\x1b[C";

class MenuSetupTest : public SessionTest {
protected:
    static bool MenuShown(PtyTerminal& terminal, const std::string& title) {
        return terminal.WaitUntil(
            [&] {
                return terminal.RowText(1).find(title) != std::string::npos &&
                       terminal.RowText(22).find("U)") != std::string::npos;
            },
            kWait);
    }
    // Waits out the lone Esc's wait for a following byte, so that the next key is not taken as
    // an Alt key.
    static void SendEsc(PtyTerminal& terminal) {
        terminal.Send(kEsc);
        terminal.Pump(milliseconds(300));
    }
};

TEST_F(MenuSetupTest, ANewTitleAndFrameColourAreSavedAndShownAtTheNextStart) {
    ScreenCell frame_before;
    {
        PtyTerminal terminal(80, 25);
        StartLauncher(terminal);
        ASSERT_TRUE(MenuShown(terminal, "Welcome to Ombrelin")) << terminal.ScreenText();
        frame_before = terminal.Cell(0, 0);

        terminal.Send(kAltC);
        ASSERT_TRUE(RowShows(terminal, 2, " Configure ")) << terminal.ScreenText();
        terminal.Send("m");
        ASSERT_TRUE(RowShows(terminal, 16, "Cursor >>")) << terminal.ScreenText();
        // The focus starts on the title field.
        terminal.Send(std::string(kCtrlY) + "Family Menu");
        // The keyboard cursor to the top-left corner, on the outer frame, picks its colour.
        terminal.Send(kAltC);
        terminal.Pump(milliseconds(100));
        terminal.Send(kPgUp);
        terminal.Send(kHome);
        terminal.Send("\r");
        ASSERT_TRUE(Shows(terminal, " Colors ")) << terminal.ScreenText();
        terminal.Send(kRight);
        terminal.Send("\r");
        ASSERT_TRUE(terminal.WaitUntil(
            [&] { return terminal.ScreenText().find(" Colors ") == std::string::npos; }, kWait))
            << terminal.ScreenText();
        terminal.Send(kAltO);
        ASSERT_TRUE(RowShows(terminal, 2, " Configure ")) << terminal.ScreenText();
        SendEsc(terminal);
        ASSERT_TRUE(MenuShown(terminal, "Family Menu")) << terminal.ScreenText();

        ASSERT_TRUE(QuitSaving(terminal));
    }

    const std::optional<shell::MenuBlock> menu = SavedMainMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->title.View(), "Family Menu");
    EXPECT_EQ(menu->screenColours.frameColour, 0x72); // one foreground on from the default 71h

    PtyTerminal terminal(80, 25);
    StartLauncher(terminal);
    ASSERT_TRUE(MenuShown(terminal, "Family Menu")) << terminal.ScreenText();
    const ScreenCell frame_after = terminal.Cell(0, 0);
    EXPECT_EQ(frame_after.character, frame_before.character);
    EXPECT_EQ(frame_after.bg_rgb, frame_before.bg_rgb);
    EXPECT_NE(frame_after.fg_rgb, frame_before.fg_rgb);
}

} // namespace
} // namespace e2e
