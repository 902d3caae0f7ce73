// Running commands from the menu program: the letters, the " Parameters " prompt, the batch
// file that each kind of run leaves, quick runs, the two DOS shells, and moving through the tree
// of sub-menus up to the farewell.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "host/posix/posix_process.h"
#include "machine/cp437.h"
#include "menu_model/menu_token.h"
#include "menu_program.h"
#include "shell/run_batch.h"
#include "shell/startup.h"
#include "shell/sub_menus.h"
#include "shell_fixture.h"
#include "support/menu_files.h"
#include "support/temp_dir.h"
#include "ui/screen_cells.h"

namespace {

using shell_test::MenuProgramTest;
using shell_test::ScopedComspec;
using test_support::MakeMenuFile;
using test_support::SetCommand;

// Option bits for the last argument of SetCommand. They combine with |, as in the quick run that
// also leaves for DOS.
constexpr uint8_t kQuickRun = shell::kOptionQuickRun;
constexpr uint8_t kPause = shell::kOptionPause;
constexpr uint8_t kExitToDos = shell::kOptionExitToDos;

// COMSPEC is set to a made-up name, so the expected batch files do not depend on the environment
// the tests run in. A test writes its menu files, starts the program, types keys and then reads
// the batch file or the list of child processes.
class RunCommandTest : public MenuProgramTest {
protected:
    RunCommandTest() : comspec_("ombrelin-command") {}

    // `id` is the four characters after "MENU" in the file name: "C000" gives MENUC000.DAT. Write
    // the file before the program opens that menu.
    void WriteMenu(const char* id, const std::function<void(shell::MenuState&)>& edit) {
        harness.WriteProgramFile(std::string("MENU") + id + ".DAT", MakeMenuFile(edit));
    }
    // A missing file reads as an empty string here, so the tests that need the file to be absent
    // call ReadProgramFile themselves.
    std::string Batch() const { return harness.ReadProgramFile("KESTRUN.BAT").value_or(""); }

private:
    ScopedComspec comspec_;
};

TEST_F(RunCommandTest, ALetterAsksEachPlaceholderAndLeavesTheBatchFileForTheOuterOne) {
    WriteMenu("0000", [](shell::MenuState& s) {
        // Slot 1 is command B. The first placeholder brings a default after its '=', the second
        // only a name, so its field has to be typed.
        SetCommand(s, 1, "Ledger", "D:\\APPS\\LEDGER", "LEDGER [File=MAY.DAT] [Year]", kPause);
    });
    StartAtMenu();
    harness.TypeKey("b");
    // The characters to the right of the box belong to the menu behind it: the separator on row 9
    // and command shadows on rows 12 and 14.
    EXPECT_EQ(harness.Picture(9, 14, 12, 71),
              "╔══════════════════════ Parameters ══════════════════════╗──\n"
              "║                                                        ║\n"
              "║   File                                                 ║\n"
              "║   MAY.DAT                                              ║▀▀\n"
              "║                                                        ║\n"
              "╚════════════════════════════════════════════════════════╝▀▀");
    EXPECT_EQ(harness.Attr(16, 12), 0x1F); // the field in inputColour
    // Enter keeps the default MAY.DAT and moves on to the next placeholder, whose name then
    // appears on the same row.
    harness.TypeKey("Enter");
    EXPECT_EQ(harness.Picture(11, 11, 16, 19), "Year");
    harness.TypeText("1991");
    harness.TypeKey("Ctrl+Enter");
    ASSERT_TRUE(harness.Ended());
    EXPECT_EQ(harness.ExitStatus(), 0);
    EXPECT_EQ(Batch(), "@Echo Off\r\nD:\r\nCD D:\\APPS\\LEDGER\r\n"
                       "ombrelin-command /C LEDGER  MAY.DAT   1991 \r\nPause\r\nM:\r\nCD M:\\\r\n"
                       "x h39c2cb");
    EXPECT_NE(harness.Row(1).find("Ombrelin"), std::string::npos);
    EXPECT_EQ(harness.Cursor().row, 3);
}

TEST_F(RunCommandTest, EscOrAClickOutsideThePromptCancelsTheRun) {
    WriteMenu("0000", [](shell::MenuState& s) { SetCommand(s, 0, "Edit", "", "vi [File=]"); });
    StartAtMenu();
    // Comparing with this picture after each cancel shows that the prompt is gone and the menu
    // behind it is whole again.
    const std::string menu = harness.Picture(1, 25);
    harness.TypeKey("a");
    harness.TypeKey("Esc");
    EXPECT_EQ(harness.Picture(1, 25), menu);
    harness.TypeKey("a");
    harness.Click(2, 2);
    EXPECT_EQ(harness.Picture(1, 25), menu);
    EXPECT_FALSE(harness.Ended());
    EXPECT_FALSE(harness.ReadProgramFile("KESTRUN.BAT"));
}

// The command is a host program: it gets the chosen file's host path, as one shell word.
TEST_F(RunCommandTest, AFileChosenAtThePromptGivesItsHostPathQuoted) {
    WriteMenu("0000", [](shell::MenuState& s) { SetCommand(s, 0, "Edit", "", "vi [File=x]"); });
    // The name contains a blank and a ';', so it stays one word for the shell only if it is
    // quoted.
    harness.WriteProgramFile("zz notes;1.txt", "");
    StartAtMenu();
    harness.TypeKey("a");
    harness.TypeKey("Ctrl+B");
    ASSERT_EQ(harness.Picture(5, 5, 34, 59), "╔════════ Browse ════════╗");
    harness.TypeKey("Esc");
    // The default "x" is there for this check: a field that began empty could not show whether Esc
    // in the browser had changed it.
    EXPECT_EQ(harness.Picture(12, 12, 16, 17), "x") << "leaving the browser changes nothing";
    harness.TypeKey("Alt+B");
    harness.TypeText("z");
    // The first Enter takes the file in the browser, the second accepts the field and runs the
    // command.
    harness.TypeKey("Enter");
    harness.TypeKey("Enter");
    ASSERT_TRUE(harness.Ended());
    const std::string path = harness.ProgramDirectory() + "/zz notes;1.txt";
    EXPECT_NE(Batch().find("ombrelin-command /C vi  '" + path + "' \r\n"), std::string::npos)
        << Batch();
}

// A temporary directory of its own, removed with everything in it.
class ScratchDirectory : public test_support::TempDir {
public:
    ScratchDirectory() : TempDir("ombrelin-answer") {}
    std::string Path() const { return String(); }
};

// What the user types is arguments, never shell code: the command line written by whoever set
// the menu up keeps its syntax, and the answer goes into it as quoted words. Each line is run by
// a real /bin/sh in an empty directory, which must stay empty.
TEST(ParameterAnswerTest, ATypedAnswerReachesTheShellAsArgumentsOnly) {
    // An answer is split into words at blanks, with the user's own quotes respected: 'x'"; touch
    // PWNED" is the single word x; touch PWNED. Words with characters special to the shell come
    // out in single quotes, plain ones such as touch or -n stay bare, and an apostrophe closes the
    // quotes, is escaped and opens them again. An empty answer gives no word at all.
    const struct {
        const char* answer; // code page 437, typed into the prompt
        const char* words;  // what the placeholder becomes in the batch file
        const char* output; // of printf, one <argument> each, UTF-8
    } cases[] = {
        {"x; touch PWNED $(id -u)", "'x;' touch PWNED '$(id' '-u)'",
         "<x;><touch><PWNED><$(id><-u)>"},
        {"a&&touch PWNED||touch PWNED&", "'a&&touch' 'PWNED||touch' 'PWNED&'",
         "<a&&touch><PWNED||touch><PWNED&>"},
        {"|touch PWNED", "'|touch' PWNED", "<|touch><PWNED>"},
        {"`touch PWNED`", "'`touch' 'PWNED`'", "<`touch><PWNED`>"},
        {">PWNED <PWNED 2>PWNED", "'>PWNED' '<PWNED' '2>PWNED'", "<>PWNED><<PWNED><2>PWNED>"},
        {"* ~ $HOME ${IFS} #x", "'*' '~' '$HOME' '${IFS}' '#x'", "<*><~><$HOME><${IFS}><#x>"},
        {"\"two words\" 'and more' it's", "'two words' 'and more' 'it'\\''s'",
         "<two words><and more><it's>"},
        {"'x'\"; touch PWNED\"", "'x; touch PWNED'", "<x; touch PWNED>"},
        {"C:\\DATA\\FILE.TXT -n", "'C:\\DATA\\FILE.TXT' -n", "<C:\\DATA\\FILE.TXT><-n>"},
        {"caf\x82 na\xA4o", "'caf\x82' 'na\xA4o'", "<caf\xC3\xA9><na\xC3\xB1o>"},
        {"", "", "<>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // A run ends the program, so each case needs a harness of its own.
        host::headless::Harness harness(shell_test::MenuHarnessOptions());
        ScopedComspec comspec("ombrelin-command");
        harness.WriteProgramFile("MENU0000.DAT", MakeMenuFile([](shell::MenuState& s) {
                                     // printf repeats its format for each argument, so the output
                                     // shows where one word ends and the next begins. With no
                                     // argument it prints a single empty pair, the "<>" of the
                                     // last case.
                                     SetCommand(s, 0, "Echo", "", "printf '<%s>' [Name=]");
                                 }));
        harness.Start([] { shell::OmbrelinMain({"M:\\OMBRELIN.EXE"}); });
        harness.Advance(shell_test::kAboutBoxMs);
        harness.TypeKey("a");
        harness.TypeText(c.answer);
        harness.TypeKey("Enter");
        ASSERT_TRUE(harness.Ended());
        const std::string batch = harness.ReadProgramFile("KESTRUN.BAT").value_or("");
        const std::string start = "ombrelin-command /C ";
        const size_t from = batch.find(start);
        ASSERT_NE(from, std::string::npos) << batch;
        // `from` is where the interpreter's name starts and find returns a position in the whole
        // batch, so both `from` and the prefix length are taken off to get the length of the
        // command line.
        const std::string line =
            batch.substr(from + start.size(), batch.find("\r\n", from) - from - start.size());
        // One of the two blanks after the format is the command line's own; the other, and the one
        // at the end, come with the placeholder.
        EXPECT_EQ(line, std::string("printf '<%s>'  ") + c.words + " ");

        // The output goes to a second directory, because a file of the test's own in `run` would
        // spoil the check that it stays empty.
        ScratchDirectory run;
        ScratchDirectory out;
        // An empty path would mean that no directory was made, and the output file would then be
        // "/output" in the root; stop before the shell runs.
        ASSERT_FALSE(run.Path().empty());
        ASSERT_FALSE(out.Path().empty());
        const std::string output = out.Path() + "/output";
        // The batch line is in code page 437 and the expected output in UTF-8, so the line is
        // converted first: byte 0x82 becomes C3 A9.
        const machine::ChildProcess shell{
            "/bin/sh", {"-c", machine::Cp437ToUtf8(line)}, run.Path()};
        ASSERT_EQ(host::posix::RunProcess(shell, output), 0);
        // A separator, pipe, redirection or substitution taken as syntax would create PWNED in
        // this directory.
        EXPECT_TRUE(std::filesystem::is_empty(run.Path())) << "the answer ran as code";
        std::ifstream printed(output, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(printed), {}), c.output);
    }
}

TEST_F(RunCommandTest, APathTheFieldCannotHoldIsRefusedAndTheFieldKept) {
    WriteMenu("0000", [](shell::MenuState& s) { SetCommand(s, 0, "Edit", "", "vi [File=x]"); });
    const std::string deep(70, 'd');
    std::filesystem::create_directories(harness.ProgramDirectory() + "/" + deep);
    harness.WriteProgramFile(deep + "/f", "");
    StartAtMenu();
    harness.TypeKey("a");
    // Cells hold attributes as well as characters, so the later comparison also notices a colour
    // the message box failed to put back.
    const std::vector<uint16_t> prompt = harness.Cells();
    harness.TypeKey("Alt+B");
    // Typing "d" and Enter goes into the long directory, "f" and Enter chooses the file in it. The
    // path is refused only at that point.
    harness.TypeText("d");
    harness.TypeKey("Enter");
    harness.TypeText("f");
    harness.TypeKey("Enter");
    EXPECT_EQ(harness.Picture(11, 11, 19, 61), "║   This path does not fit in the field.  ║")
        << harness.Picture(1, 25);
    harness.TypeKey("Enter");
    EXPECT_EQ(harness.Cells(), prompt) << "the box left the prompt as it was\n"
                                       << harness.Picture(1, 25);
    EXPECT_EQ(harness.Picture(12, 12, 16, 17), "x");
}

TEST_F(RunCommandTest, AnEmptySlotAndAnEmptyCommandLineRunNothing) {
    WriteMenu("0000", [](shell::MenuState& s) { SetCommand(s, 0, "Nothing", "", ""); });
    StartAtMenu();
    // Slot A has a name but an empty command line, slot B was never filled; neither may write a
    // batch file.
    harness.TypeKey("a");
    harness.TypeKey("b");
    EXPECT_FALSE(harness.Ended());
    EXPECT_FALSE(harness.ReadProgramFile("KESTRUN.BAT"));
}

TEST_F(RunCommandTest, AQuickRunCommandRunsTheBatchFileAndComesBackToTheMenu) {
    // `true` succeeds without doing anything, so the child is over at once. This object is
    // destroyed before the fixture's own, so COMSPEC goes back in the right order.
    ScopedComspec comspec("true");
    WriteMenu("0000", [](shell::MenuState& s) {
        SetCommand(s, 0, "Quick", "", "date", kQuickRun);
        SetCommand(s, 1, "Quick and out", "", "date", kQuickRun | kExitToDos);
    });
    StartAtMenu();
    const std::string menu = harness.Picture(1, 25);
    harness.TypeKey("a");
    EXPECT_FALSE(harness.Ended());
    EXPECT_EQ(harness.Picture(1, 25), menu);
    // There are no lines for the way back, because the menu is still running and waits for the
    // child.
    EXPECT_EQ(Batch(), "@Echo Off\r\ntrue /C date");
    ASSERT_EQ(harness.Children().size(), 1U);
    EXPECT_EQ(harness.Children()[0].program, "true");
    // The interpreter is given the batch file, not the command line itself.
    EXPECT_EQ(harness.Children()[0].args, (std::vector<std::string>{"/C", "M:\\KESTRUN.BAT"}));

    // With both bits the command still runs as a child, the second in the list, and only then does
    // the program end.
    harness.TypeKey("b");
    EXPECT_TRUE(harness.Ended());
    EXPECT_EQ(harness.Children().size(), 2U);
}

TEST_F(RunCommandTest, ExitToDosLeavesNoWayBack) {
    WriteMenu("0000", [](shell::MenuState& s) { SetCommand(s, 0, "Out", "", "ls", kExitToDos); });
    StartAtMenu();
    harness.TypeKey("a");
    ASSERT_TRUE(harness.Ended());
    EXPECT_EQ(Batch(), "@Echo Off\r\nombrelin-command /C ls");
}

// The DOS shell through the batch file: the hint, an interactive interpreter, and the way back.
constexpr char kDosShellBatch[] = "@Echo Off\r\nEcho \xFF\r\n"
                                  "Echo Type \"EXIT\" \x11\xC4\xD9 to return to Ombrelin. . .\r\n"
                                  "ombrelin-command\r\nM:\r\nCD M:\\\r\nx h39c2cb";

// The parameter is the name of the key; the base class supplies the interpreter's name and
// Batch().
class DosShellKeyTest : public RunCommandTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DosShellKeyTest, LeavesForTheDosShellThroughTheBatchFile) {
    StartAtMenu();
    harness.TypeKey(GetParam());
    ASSERT_TRUE(harness.Ended());
    // The interpreter stands without /C, so it stays open until EXIT, and only then do the lines
    // that lead back to the menu run.
    EXPECT_EQ(Batch(), kDosShellBatch);
}

INSTANTIATE_TEST_SUITE_P(Keys, DosShellKeyTest, ::testing::Values("Ctrl+Enter", "Alt+D"));

TEST_F(RunCommandTest, ShiftEnterRunsTheInterpreterWithTheMenuWaiting) {
    ScopedComspec comspec("true");
    StartAtMenu();
    const std::string menu = harness.Picture(1, 25);
    machine::KeyEvent shift_enter{13, 0x1C, 0x01};
    harness.TypeKey(shift_enter);
    EXPECT_FALSE(harness.Ended());
    ASSERT_EQ(harness.Children().size(), 1U);
    EXPECT_EQ(harness.Children()[0].program, "true");
    // No arguments means an interactive interpreter. It runs as a child of the waiting menu, so no
    // batch file is needed for the return.
    EXPECT_TRUE(harness.Children()[0].args.empty());
    EXPECT_EQ(harness.Picture(1, 25), menu);
    EXPECT_FALSE(harness.ReadProgramFile("KESTRUN.BAT"));
}

TEST_F(RunCommandTest, SubMenusNestAndEscClimbsBackToTheQuitQuestion) {
    WriteMenu("0000", [](shell::MenuState& s) {
        s.menu.title.Set("Main menu");
        // The '^' in front of the name makes the command open a sub-menu. Slot 2 is C, so it leads
        // to the menu stored as C000.
        SetCommand(s, 2, "^Tools", "", "");
    });
    WriteMenu("C000", [](shell::MenuState& s) {
        s.menu.title.Set("Tools");
        SetCommand(s, 0, "^Archives", "", "");
        SetCommand(s, 1, "Sort", "", "sort [File]");
    });
    StartAtMenu();
    harness.TypeKey("c");
    EXPECT_NE(harness.Row(2).find("Tools"), std::string::npos);
    harness.TypeKey("a");
    // Never saved: the opening command's name without its '^', and no commands.
    EXPECT_NE(harness.Row(2).find("Archives"), std::string::npos);
    harness.TypeKey("Esc");
    EXPECT_NE(harness.Row(2).find("Tools"), std::string::npos);
    harness.TypeKey("Esc");
    EXPECT_NE(harness.Row(2).find("Main menu"), std::string::npos);
    // There is no level above the main menu, so here Esc asks about quitting instead of climbing.
    harness.TypeKey("Esc");
    EXPECT_NE(harness.Picture(1, 25).find("Do you really want to quit?"), std::string::npos);
    harness.TypeKey("n");
    EXPECT_FALSE(harness.Ended());
    // Alt+Q leads to the same question, and the "n" before it must have left the program running.
    harness.TypeKey("Alt+Q");
    harness.TypeKey("y");
    ASSERT_TRUE(harness.Ended());
    EXPECT_EQ(Batch(), "@Echo Thanks for using Ombrelin.");
}

TEST_F(RunCommandTest, AMenuFourLevelsDeepComesBackWithItsWholeId) {
    WriteMenu("CAUB", [](shell::MenuState& s) {
        SetCommand(s, 0, "Deep", "", "pwd");
        SetCommand(s, 1, "^Deeper", "", "");
    });
    // A token opens its menu directly, without passing through the three above it.
    StartMenu({shell::EncodeMenuToken("CAUB")});
    harness.TypeKey("b"); // no fifth level: nothing happens
    EXPECT_NE(harness.Picture(1, 25).find("Deep"), std::string::npos);
    harness.TypeKey("a");
    ASSERT_TRUE(harness.Ended());
    const std::string batch = Batch();
    // The last line has no line end, so it is whatever follows the last newline; the first two
    // characters are then skipped to reach the token.
    const std::string last = batch.substr(batch.rfind('\n') + 1);
    ASSERT_TRUE(last.starts_with("x "));
    EXPECT_EQ(shell::DecodeMenuToken(last.substr(2)), "CAUB");
}

TEST_F(RunCommandTest, AltXFromASubMenuEndsWithoutAQuestion) {
    WriteMenu("0000", [](shell::MenuState& s) { SetCommand(s, 2, "^Tools", "", ""); });
    StartAtMenu();
    harness.TypeKey("c");
    // Esc would climb to the main menu first and ask there; Alt+X does neither, yet leaves the
    // same farewell file.
    harness.TypeKey("Alt+X");
    ASSERT_TRUE(harness.Ended());
    EXPECT_EQ(Batch(), "@Echo Thanks for using Ombrelin.");
}

} // namespace

namespace {

// These tests call the shell functions directly on the state, which lets them set the modified
// flag or a menu id without typing their way there.
class LeavingStateTest : public shell_test::ShellTest {};

TEST_F(LeavingStateTest, ShellHereKeepsUnsavedChangesAndAsksNothing) {
    ScopedComspec comspec("true");
    // A question box would keep the body waiting for a key, so `returned` still being false would
    // mean that something was asked.
    bool returned = false;
    uint8_t modified = 0;
    Run([&](shell::MenuState& s) {
        s.menuModified = 1;
        shell::ShellHere(s);
        modified = s.menuModified;
        returned = true;
    });
    ASSERT_TRUE(returned);
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(harness.Children().size(), 1U);
    EXPECT_FALSE(harness.ReadProgramFile("MENU0000.DAT"));
}

// The interpreter starts at the text cursor: its prompt must come on the row under the hint, as
// after the batch file's Echo line, not over the hint's end.
TEST_F(LeavingStateTest, ShellHereStartsTheInterpreterOnTheRowBelowTheHint) {
    ScopedComspec comspec("true");
    std::string hint_row;
    host::headless::CursorView at_start;
    Run([&](shell::MenuState& s) {
        // The runner is called at the moment the interpreter would start, which is the only time
        // to catch the hint and the cursor before ShellHere goes on. Returning 0 reports a
        // successful child.
        machine::Pc().DosServices().SetChildRunner([&](const machine::ChildProcess&) {
            machine::Machine& pc = machine::Pc();
            // The BIOS counts columns and rows from 0, the harness from 1.
            at_start.column = pc.BiosCursorColumn() + 1;
            at_start.row = pc.BiosCursorRow() + 1;
            for (int column = 1; column <= 80; ++column) {
                hint_row += static_cast<char>(ui::VideoPeekByte(ui::CellOffset(column, 3)));
            }
            return 0;
        });
        shell::ShellHere(s);
    });
    // The blanks after the hint show that nothing of the menu is left beside it on the row.
    EXPECT_TRUE(hint_row.starts_with(std::string(shell::kExitHint) + "   ")) << hint_row;
    EXPECT_EQ(at_start.column, 1);
    EXPECT_EQ(at_start.row, 4);
}

TEST_F(LeavingStateTest, ASubMenuCommandAtTheFourthLevelAsksToSaveAndThenDoesNothing) {
    bool returned = false;
    std::string id;
    Run([&](shell::MenuState& s) {
        shell::SetMenuId(s, "CAUB");
        s.menuModified = 1;
        // The question about saving comes before the level is checked, so it appears even though
        // no fifth level can be opened. The body is then still waiting inside this call, and
        // `returned` becomes true only after the "n".
        shell::OpenSubMenu(s, 3);
        id = s.menuId.View();
        returned = true;
    });
    ASSERT_NE(harness.Picture(1, 25).find("Save before quit?"), std::string::npos);
    harness.TypeKey("n");
    ASSERT_TRUE(returned);
    EXPECT_EQ(id, "CAUB");
}

} // namespace
