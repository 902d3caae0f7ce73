// Making and changing commands in a real terminal, through the launcher: Alt+Enter on a marked
// empty slot, the fields and the options of Edit a Command, the new command run with its
// parameter prompt, then edited again and the next one made with PgDn, and the menu file saved
// on quitting holding exactly what was typed.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "menu_model/menu_records.h"
#include "pty_terminal.h"
#include "session_fixture.h"

namespace e2e {
namespace {

// Keys as the terminal sends them: Alt+Enter and the Alt letters with the ESC prefix.
constexpr char kAltEnter[] = "\x1b\r";
constexpr char kAltO[] = "\x1bo";
constexpr char kAltP[] = "\x1bp";
constexpr char kAltC[] = "\x1b"
                         "c";
constexpr char kDown[] = "\x1b[B";
constexpr char kPgDn[] = "\x1b[6~";
constexpr char kCtrlY[] = "\x19";

class EditCommandTest : public SessionTest {
protected:
    static bool MenuShown(PtyTerminal& terminal) {
        return terminal.WaitUntil(
            [&] {
                return terminal.RowText(1).find("Welcome to Ombrelin") != std::string::npos &&
                       terminal.RowText(22).find("U)") != std::string::npos;
            },
            kWait);
    }
    // The marker shown on A by the first Down, then moved to C; Alt+Enter opens the dialog.
    static bool EditC(PtyTerminal& terminal) {
        terminal.Send(kDown);
        terminal.Pump(milliseconds(100));
        terminal.Send(kDown);
        terminal.Pump(milliseconds(100));
        terminal.Send(kDown);
        terminal.Pump(milliseconds(100));
        terminal.Send(kAltEnter);
        return RowShows(terminal, 2, "Edit a Command") && RowShows(terminal, 5, " C ");
    }
};

TEST_F(EditCommandTest, ANewCommandIsMadeRunEditedAndSavedAsTyped) {
    PtyTerminal terminal(80, 25);
    StartLauncher(terminal);
    ASSERT_TRUE(MenuShown(terminal)) << terminal.ScreenText();

    ASSERT_TRUE(EditC(terminal)) << terminal.ScreenText();
    terminal.Send("  Report \r");
    terminal.Send("  E:\\SUB DIR  \r");
    terminal.Send(" printf %s [Text=hi] > out.txt ");
    terminal.Send(kAltP);
    ASSERT_TRUE(RowShows(terminal, 8, "═ Option ═")) << terminal.ScreenText();
    terminal.Send("p");
    ASSERT_TRUE(RowShows(terminal, 14, "Yes")) << terminal.ScreenText();
    terminal.Send(kAltO);
    ASSERT_TRUE(terminal.WaitUntil(
        [&] { return terminal.ScreenText().find("═ Option ═") == std::string::npos; }, kWait));
    terminal.Send(kAltO);
    ASSERT_TRUE(RowShows(terminal, 15, "C)   Report")) << terminal.ScreenText();

    // Running it saves the menu first, asks the placeholder, and runs in the trimmed location.
    terminal.Send("c");
    ASSERT_TRUE(Shows(terminal, "Data has been modified. Save before quit?"))
        << terminal.ScreenText();
    terminal.Send("y");
    ASSERT_TRUE(Shows(terminal, "Parameters")) << terminal.ScreenText();
    terminal.Send(std::string(kCtrlY) + "world\r");
    ASSERT_TRUE(Shows(terminal, "Press any key to continue")) << terminal.ScreenText();
    EXPECT_EQ(ReadFile(work_ + "/Sub Dir/out.txt"), "world");
    terminal.Send(" ");
    ASSERT_TRUE(MenuShown(terminal)) << terminal.ScreenText();

    // Edited again: the fields show what was stored; PgDn keeps it and goes on to D.
    ASSERT_TRUE(EditC(terminal)) << terminal.ScreenText();
    EXPECT_NE(terminal.RowText(4).find("  Report"), std::string::npos);
    EXPECT_NE(terminal.RowText(7).find("E:\\SUB DIR"), std::string::npos);
    EXPECT_NE(terminal.RowText(10).find("printf %s [Text=hi] > out.txt"), std::string::npos);
    terminal.Send(kPgDn);
    ASSERT_TRUE(RowShows(terminal, 5, " D ")) << terminal.ScreenText();
    terminal.Send("Second");
    terminal.Send(kAltC);
    terminal.Send("echo two  ");
    terminal.Send(kAltO);
    ASSERT_TRUE(RowShows(terminal, 17, "D) Second")) << terminal.ScreenText();

    ASSERT_TRUE(QuitSaving(terminal));
    const std::optional<shell::MenuBlock> saved = SavedMainMenu();
    ASSERT_TRUE(saved);
    const shell::MenuBlock& menu = *saved;
    const shell::CommandEntry& made = menu.commands[2];
    EXPECT_EQ(made.name.View(), "  Report ");
    EXPECT_EQ(made.location.View(), "E:\\SUB DIR");
    EXPECT_EQ(made.commandLine.View(), " printf %s [Text=hi] > out.txt ");
    EXPECT_EQ(made.optionFlags, shell::kOptionPause);
    const shell::CommandEntry& next = menu.commands[3];
    EXPECT_EQ(next.name.View(), "Second");
    EXPECT_EQ(next.location.View(), "");
    EXPECT_EQ(next.commandLine.View(), "echo two  ");
}

} // namespace
} // namespace e2e
