// Choosing files with the file browser in a real terminal, through the launcher: a file picked
// at a command's parameter prompt reaches the command as one argument, spaces and semicolons
// and all; a program picked in Edit a Command runs from its own directory.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "pty_terminal.h"
#include "session_fixture.h"
#include "support/menu_files.h"

namespace e2e {
namespace {

using test_support::MakeMenuFile;
using test_support::SetCommand;

constexpr char kAltB[] = "\x1b"
                         "b";
constexpr char kAltEnter[] = "\x1b\r";
constexpr char kAltO[] = "\x1bo";
constexpr char kDown[] = "\x1b[B";

// A name the host shell would split, and run the second half of, if it were not quoted.
constexpr char kAwkwardName[] = "a b;touch hacked.txt";

class BrowserTest : public SessionTest {
protected:
    static bool MenuShown(PtyTerminal& terminal) {
        return terminal.WaitUntil(
            [&] { return terminal.RowText(22).find("U)") != std::string::npos; }, kWait);
    }
    // From wherever the browser starts: the drive entries, E: (after C: and D:), then its
    // "Sub Dir", whose path shows under the list.
    static bool BrowseToSubDir(PtyTerminal& terminal) {
        if (!RowShows(terminal, 5, "Browse")) {
            return false;
        }
        terminal.Send("[");
        terminal.Pump(milliseconds(100));
        terminal.Send(std::string(kDown) + kDown + "\r");
        if (!RowShows(terminal, 21, "E:\\ ")) {
            return false;
        }
        terminal.Send("S\r");
        return RowShows(terminal, 21, "E:\\Sub Dir\\");
    }
};

TEST_F(BrowserTest, AFilePickedAtTheParameterPromptReachesTheCommandAsOneArgument) {
    WriteFile(work_ + "/Sub Dir/" + kAwkwardName, "x");
    WriteFile(home_ + "/MENU0000.DAT", MakeMenuFile([](shell::MenuState& s) {
                  SetCommand(s, 0, "Args", "E:\\", "printf '<%s>\\n' [File] > args.txt");
              }));
    PtyTerminal terminal(80, 25);
    StartLauncher(terminal);
    ASSERT_TRUE(MenuShown(terminal)) << terminal.ScreenText();

    terminal.Send("a");
    ASSERT_TRUE(Shows(terminal, "Parameters")) << terminal.ScreenText();
    terminal.Send(kAltB);
    ASSERT_TRUE(BrowseToSubDir(terminal)) << terminal.ScreenText();
    terminal.Send("a\r");
    ASSERT_TRUE(terminal.WaitUntil(
        [&] { return terminal.RowText(4).find("Browse") == std::string::npos; }, kWait))
        << terminal.ScreenText();
    terminal.Send("\r");
    ASSERT_TRUE(
        terminal.WaitUntil([&] { return ReadFile(work_ + "/args.txt").has_value(); }, kWait))
        << terminal.ScreenText();
    ASSERT_TRUE(MenuShown(terminal)) << terminal.ScreenText();

    const std::string chosen = work_ + "/Sub Dir/" + kAwkwardName;
    EXPECT_EQ(ReadFile(work_ + "/args.txt"), "<" + chosen + ">\n");
    EXPECT_FALSE(ReadFile(work_ + "/hacked.txt")) << "the name was split by the shell";
}

TEST_F(BrowserTest, AProgramPickedInEditACommandRunsFromItsOwnDirectory) {
    const std::string program = work_ + "/Sub Dir/my tool;x";
    WriteFile(program, "#!/bin/sh\necho ran > ran.txt\n");
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    PtyTerminal terminal(80, 25);
    StartLauncher(terminal);
    ASSERT_TRUE(MenuShown(terminal)) << terminal.ScreenText();

    // The marker on A, then Edit a Command on it; Browse fills the Location and the Command.
    terminal.Send(kDown);
    terminal.Pump(milliseconds(100));
    terminal.Send(kAltEnter);
    ASSERT_TRUE(RowShows(terminal, 2, "Edit a Command")) << terminal.ScreenText();
    terminal.Send("Tool");
    terminal.Send(kAltB);
    ASSERT_TRUE(BrowseToSubDir(terminal)) << terminal.ScreenText();
    terminal.Send("m\r");
    ASSERT_TRUE(RowShows(terminal, 11, "'./my tool;x'")) << terminal.ScreenText();
    EXPECT_NE(terminal.RowText(7).find("E:\\Sub Dir"), std::string::npos) << terminal.ScreenText();
    terminal.Send(kAltO);
    ASSERT_TRUE(RowShows(terminal, 11, "A) Tool")) << terminal.ScreenText();

    terminal.Send("a");
    ASSERT_TRUE(Shows(terminal, "Save before")) << terminal.ScreenText();
    terminal.Send("y");
    ASSERT_TRUE(MenuShown(terminal)) << terminal.ScreenText();
    EXPECT_TRUE(terminal.WaitUntil([&] { return ReadFile(work_ + "/Sub Dir/ran.txt").has_value(); },
                                   kWait));
    EXPECT_EQ(ReadFile(work_ + "/Sub Dir/ran.txt"), "ran\n");
}

} // namespace
} // namespace e2e
