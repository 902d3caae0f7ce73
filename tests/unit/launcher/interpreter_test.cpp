// The interpreter on real files and a real /bin/sh: the batch files the menu writes, with
// their drive, CD, command, Pause and x lines; the safety rule for a directory that is gone;
// echo and code page 437; the prompt; batch files run with /C; and what failures say.
#include <gtest/gtest.h>

#include <string>

#include "launcher/interpreter.h"
#include "launcher/messages.h"
#include "launcher_fixture.h"

namespace launcher_test {
namespace {

using launcher::BatchOutcome;
using launcher::Interpreter;
using launcher::LineEncoding;

// Whether a file of this name is anywhere in the tree.
bool AnywhereIn(const std::string& root, const std::string& name) {
    // Looks by name through the whole tree, because a command that ran in the wrong directory
    // could have left its file in any of them. The name must match in case too.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().filename() == name) {
            return true;
        }
    }
    return false;
}

class InterpreterTest : public LauncherTest {};

// The directory is made as Apps/Ledger but the batch says APPS\LEDGER, so the CD line has to find
// it whatever the case. The command after it must then run there, and the lines after the pause
// must lead back to M: before the x line hands over its token.
TEST_F(InterpreterTest, TheMenusBatchRunsTheCommandInItsDirectoryAndBringsTheMenuBack) {
    MakeDirectory('D', "Apps/Ledger");
    Interpreter interpreter(console_, MakeSetup());
    const BatchOutcome outcome = interpreter.RunBatch(BatchText({
        "@Echo Off",
        "D:",
        "CD D:\\APPS\\LEDGER",
        "ombrelin-command /C pwd > where.txt; echo \"[$0]\" >> where.txt ",
        "Pause",
        "M:",
        "CD M:\\",
        "x h39c2cb",
    }));
    // The output of pwd carries the host's spelling of the directory, not the batch's, and $0
    // tells which shell ran the text.
    EXPECT_EQ(ReadFile(Path('D', "Apps/Ledger/where.txt")),
              Path('D', "Apps/Ledger") + "\n[/bin/sh]\n");
    // The drive, CD and x lines leave nothing on the console when they succeed, and the command's
    // output went to its file, so the pause is all there is to see.
    EXPECT_EQ(console_.transcript, "Press any key to continue . . .<key>\n");
    EXPECT_TRUE(outcome.restart);
    EXPECT_EQ(outcome.token, "h39c2cb");
    EXPECT_EQ(interpreter.Prompt(), "M:\\>");
    // The x line of a batch given to RunBatch is reported through the outcome, for the caller to
    // act on. No session is started for it here, unlike for a batch run by name.
    EXPECT_EQ(sessions_started_, "");
}

// A command meant for one directory could do damage in another, so a drive or CD line that fails
// holds back the command after it. In the first two cases both lines fail, each with its own
// message, and yet one command is held back once.
TEST_F(InterpreterTest, AFailedDriveOrCdLineKeepsTheNextCommandFromRunning) {
    const struct {
        const char* name;
        const char* drive_line;
        const char* cd_line;
        const char* messages;
    } cases[] = {
        {"a drive not in the table", "Q:", "CD Q:\\WORK",
         "Invalid drive specification\nInvalid directory\n"},
        {"a drive whose directory is missing", "E:", "CD E:\\",
         "Invalid drive specification\nInvalid directory\n"},
        {"a directory that is gone", "D:", "CD D:\\GONE", "Invalid directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The console outlives the cases, so its transcript is emptied for each; the interpreter
        // is made anew and carries no drive, directory or held command over.
        console_.transcript.clear();
        Interpreter interpreter(console_, MakeSetup());
        const BatchOutcome outcome = interpreter.RunBatch(BatchText({
            "@Echo Off",
            c.drive_line,
            c.cd_line,
            "ombrelin-command /C echo harm > harm.txt",
            "Pause",
            "ombrelin-command /C echo later > later.txt",
            "M:",
            "CD M:\\",
            "x 0",
        }));
        // The notice takes the place of the command's run, and the Pause line after it still waits
        // for its key. The CD that failed is thus spent on the first command and does not touch
        // the second.
        EXPECT_EQ(console_.transcript, std::string(c.messages) + launcher::kNotRunHere +
                                           "\nPress any key to continue . . .<key>\n");
        EXPECT_FALSE(AnywhereIn(base_, "harm.txt"));
        // Only the one command is held back; the rest of the batch goes on.
        EXPECT_TRUE(AnywhereIn(base_, "later.txt"));
        EXPECT_TRUE(outcome.restart);
        // Where later.txt lands depends on which line failed, so it is found by name. It has to go
        // before the next case, which would otherwise pass on this one's file. The loop ends right
        // after the removal, as there is one such file and the walk need not go on over a changed
        // directory.
        for (const auto& entry : fs::recursive_directory_iterator(base_)) {
            if (entry.path().filename() == "later.txt") {
                fs::remove(entry.path());
                break;
            }
        }
    }
}

// Echo is on when a batch starts. The "D:" line is shown behind "M:\>" because the prompt is
// written before the line takes effect, and "@" hides the very line that turns echo off. An Echo
// with no text tells the state instead of writing an empty line.
TEST_F(InterpreterTest, EchoShowsLinesAfterThePromptAndTextAsTheScreenShowsIt) {
    Interpreter interpreter(console_, MakeSetup());
    const BatchOutcome outcome = interpreter.RunBatch(BatchText({
        "Echo hello",
        "D:",
        "@Echo Off",
        "Echo \xFF",
        "Echo Type \"EXIT\" \x11\xC4\xD9 to return to Ombrelin. . .",
        "Echo",
        "@Echo Thanks for using Ombrelin.",
    }));
    // The bytes are shown as code page 437 has them: FF is a no-break space, so that line looks
    // empty but is not, and 11 C4 D9 draw the bent arrow of the Enter key.
    EXPECT_EQ(console_.transcript, "M:\\>Echo hello\n"
                                   "hello\n"
                                   "M:\\>D:\n"
                                   "\u00A0\n"
                                   "Type \"EXIT\" ◄─┘ to return to Ombrelin. . .\n"
                                   "ECHO is off\n"
                                   "Thanks for using Ombrelin.\n");
    // With no x line the batch asks for no return to the menu.
    EXPECT_FALSE(outcome.restart);
}

// A line with the interpreter's name and no /C opens a prompt inside the batch. Leaving it by any
// of the four ways must let the batch go on with its next line, not end it.
TEST_F(InterpreterTest, TheDosShellLineGivesAPromptUntilExitInAnyCaseOrTheEndOfInput) {
    MakeDirectory('D', "Apps");
    const struct {
        const char* name;
        std::optional<std::string> leave; // nothing: the input ends
        const char* after_leave;
    } cases[] = {
        {"exit", "exit", ""},
        {"EXIT", "EXIT", ""},
        {"Exit with blanks", " Exit ", ""},
        {"the end of input", std::nullopt, "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        console_.transcript.clear();
        // The empty entry in the middle acts as Ctrl+C, which gives up the line and brings a new
        // prompt. Running out of entries is the end of the input, which is how the last case
        // leaves.
        console_.typed = {"d:", "cd apps", "echo typed > typed.txt", std::nullopt};
        if (c.leave) {
            console_.typed.push_back(*c.leave);
        }
        Interpreter interpreter(console_, MakeSetup());
        const BatchOutcome outcome = interpreter.RunBatch(BatchText({
            "@Echo Off",
            "Echo \xFF",
            "ombrelin-command",
            "M:",
            "CD M:\\",
            "x h39c2cb",
        }));
        // The prompt follows each change of place and spells it as the host does: typing "d:"
        // gives "D:\>" and "cd apps" gives "D:\Apps>". At the end of input no line was typed, so a
        // line end is written to close the open prompt.
        EXPECT_EQ(console_.transcript, "\u00A0\n"
                                       "M:\\>d:\n"
                                       "D:\\>cd apps\n"
                                       "D:\\Apps>echo typed > typed.txt\n"
                                       "D:\\Apps>\n" // Ctrl+C: a new prompt
                                       "D:\\Apps>" +
                                           (c.leave ? *c.leave + "\n" : std::string()) +
                                           c.after_leave);
        EXPECT_EQ(ReadFile(Path('D', "Apps/typed.txt")), "typed\n");
        EXPECT_TRUE(outcome.restart);
        // The prompt shares its drive and directory with the batch, so the batch's own M: and CD
        // lines are what bring it back from D:\Apps.
        EXPECT_EQ(interpreter.Prompt(), "M:\\>");
        // Removed so that the next case has to write the file itself.
        fs::remove(Path('D', "Apps/typed.txt"));
    }
}

TEST_F(InterpreterTest, ThePromptLeavesEchoAndTheRestToTheShellAndHoldsNoCommandBack) {
    WriteFile(Path('M', "SUB.BAT"), BatchText({"@Echo Off", "Echo in sub", "x t1"}));
    console_.typed = {"cd \\nowhere", "echo ok > ok.txt", "sub.bat", "x t2", "pause", "exit"};
    Interpreter interpreter(console_, MakeSetup());
    interpreter.Interactive();
    EXPECT_EQ(console_.transcript, "M:\\>cd \\nowhere\n"
                                   "Invalid directory\n"
                                   "M:\\>echo ok > ok.txt\n"
                                   "M:\\>sub.bat\n"
                                   "in sub\n"
                                   "M:\\>x t2\n"
                                   "M:\\>pause\n"
                                   "The command could not be run.\n" // the shell's, at the prompt
                                   "M:\\>exit\n");
    EXPECT_EQ(ReadFile(Path('M', "ok.txt")), "ok\n");
    // Here both x lines start a session, the one inside SUB.BAT and the one typed by hand, and the
    // prompt goes on after each. The order shows that the first was started before the second line
    // was read.
    EXPECT_EQ(sessions_started_, "t1;t2;");
}

// The name in the batch ends in byte 90, a capital É, while the directory on the host ends in a
// small é, so matching has to ignore case beyond the plain letters as well. The command text is
// converted before the shell gets it: bytes 82 and AB arrive in the file as é and ½ in UTF-8.
TEST_F(InterpreterTest, CodePage437BecomesUtf8ForTheHostAndHostNamesStayWhole) {
    MakeDirectory('D', "Café");
    Interpreter interpreter(console_, MakeSetup());
    interpreter.RunBatch(BatchText({
        "@Echo Off",
        "D:",
        "CD D:\\CAF\x90", // É, the capital of é in code page 437
        "ombrelin-command /C echo caf\x82 \xAB > name.txt",
    }));
    EXPECT_EQ(console_.transcript, "");
    EXPECT_EQ(ReadFile(Path('D', "Café/name.txt")), "café ½\n");
    // The prompt shows the directory's own name, not the batch's spelling of it.
    EXPECT_EQ(interpreter.Prompt(), "D:\\Café>");
}

// The batch file may be named with a drive, relative to the current directory, with a trailing
// blank, or by its host path, and the case need not match. Its x line starts a session, since
// there is no batch around it to hand a token to. A batch file that does not exist gives the
// general message and starts nothing.
TEST_F(InterpreterTest, ASlashCTextNamingABatchFileRunsItAsAnInterpreterOfItsOwn) {
    MakeDirectory('D', "Jobs");
    const std::string sub = BatchText({"@Echo Off", "Echo in sub", "x tok"});
    WriteFile(Path('M', "SUB.BAT"), sub);
    WriteFile(Path('D', "Jobs/host.bat"), sub);
    const struct {
        std::string text;
        const char* transcript;
        const char* sessions;
    } cases[] = {
        {"M:\\SUB.BAT", "in sub\n", "tok;"},
        {"sub.bat ", "in sub\n", "tok;"},
        {"D:\\JOBS\\HOST.BAT", "in sub\n", "tok;"},
        {Path('D', "Jobs/host.bat"), "in sub\n", "tok;"},
        {"M:\\GONE.BAT", "The command could not be run.\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        console_.transcript.clear();
        // The record of sessions is shared by the cases like the transcript, and a token left over
        // would make the missing file look as if it had run.
        sessions_started_.clear();
        Interpreter interpreter(console_, MakeSetup());
        interpreter.RunCommandText(c.text, LineEncoding::Utf8);
        EXPECT_EQ(console_.transcript, c.transcript);
        EXPECT_EQ(sessions_started_, c.sessions);
    }
}

// The inner x line starts a session of its own and must not set the outer batch's restart, or the
// outer batch would end before "Echo back". The last line, "Echo on", is not shown because echo is
// still off when it is read.
TEST_F(InterpreterTest, ABatchRunFromABatchReturnsToItAndItsXLineIsNotTheCallers) {
    WriteFile(Path('M', "SUB.BAT"), BatchText({"@Echo Off", "Echo in sub", "x inner"}));
    Interpreter interpreter(console_, MakeSetup());
    const BatchOutcome outcome = interpreter.RunBatch(
        BatchText({"@Echo Off", "ombrelin-command /C SUB.BAT", "Echo back", "Echo on"}));
    EXPECT_EQ(console_.transcript, "in sub\nback\n");
    EXPECT_EQ(sessions_started_, "inner;");
    EXPECT_FALSE(outcome.restart);
}

// Nothing in the file ends the recursion, so the interpreter's limit has to. The message comes
// once, from the level that hits the limit, and the levels above it add none of their own as they
// end.
TEST_F(InterpreterTest, BatchFilesThatRunThemselvesStopAtAFixedDepth) {
    WriteFile(Path('M', "SELF.BAT"), BatchText({"@Echo Off", "ombrelin-command /C SELF.BAT"}));
    Interpreter interpreter(console_, MakeSetup());
    interpreter.RunCommandText("SELF.BAT", LineEncoding::Utf8);
    EXPECT_EQ(console_.transcript, "The batch files run one another too deeply.\n");
}

// Once the limit is hit, the second call at each level must be skipped too, or the nest would keep
// climbing back to the limit and repeat the message. The batch that made the first call is not
// part of the nest, so its "Echo back" still runs.
TEST_F(InterpreterTest, ANestThatWentTooDeepStopsWholeAndTheFirstBatchGoesOn) {
    // Run twice from every level, the nest would take 2^32 runs to end by the depth alone.
    WriteFile(Path('M', "TWICE.BAT"), BatchText({"@Echo Off", "ombrelin-command /C TWICE.BAT",
                                                 "ombrelin-command /C TWICE.BAT"}));
    Interpreter interpreter(console_, MakeSetup());
    interpreter.RunBatch(BatchText({"@Echo Off", "ombrelin-command /C TWICE.BAT", "Echo back"}));
    EXPECT_EQ(console_.transcript, "The batch files run one another too deeply.\nback\n");
}

// The status is the shell's own: 127 for a command not found, 126 for a file that cannot be
// executed. A death by signal is answered as 128 plus its number, so 9 gives 137 and 11 gives 139.
// "exit 3" gets no message, as a single command run this way hands its status to the caller; a
// batch does explain it.
TEST_F(InterpreterTest, AFailedCommandIsExplainedAndItsStatusAnswered) {
    WriteFile(Path('M', "plain.txt"), "not a program");
    // In the kill cases $$ is the shell's own process number, so the shell itself dies of the
    // signal and the interpreter sees that, not an exit status.
    const struct {
        const char* text;
        int status;
        const char* message;
        const char* shell_says; // in the shell's own output
    } cases[] = {
        {"true", 0, "", ""},
        {"exit 3", 3, "", ""},
        {"no-such-command-here", 127, "The command could not be run.\n", "not found"},
        {"./plain.txt", 126, "The command could not be run.\n", "Permission denied"},
        {"kill -9 $$", 137, "The command was stopped (signal 9: SIGKILL).\n", ""},
        {"kill -SEGV $$", 139, "The command was stopped (signal 11: SIGSEGV).\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        console_.transcript.clear();
        Interpreter interpreter(console_, MakeSetup());
        EXPECT_EQ(interpreter.RunCommandText(c.text, LineEncoding::Utf8), c.status);
        EXPECT_EQ(console_.transcript, c.message);
        EXPECT_NE(CommandOutput().find(c.shell_says), std::string::npos) << CommandOutput();
    }
}

// The menu's return would wipe a failure off the screen before it could be read, so the batch
// waits for a key after one. A Pause right after the command already does that, and the user must
// not have to press twice: "exit 3" shows one key prompt with or without it. A command that
// succeeds brings no wait of its own.
TEST_F(InterpreterTest, AFailedCommandInABatchIsHeldUntilAKeyUnlessTheBatchPausesNext) {
    const std::string held = std::string(launcher::kPressAnyKey) + "<key>\n";
    const struct {
        const char* command;
        bool pause;           // the batch pauses after the command by itself
        bool return_lines;    // the batch brings the menu back (no exit to DOS)
        std::string expected; // what the user sees
    } cases[] = {
        {"true", false, true, ""},
        {"true", true, true, held},
        {"exit 3", false, true, "The command ended with status 3.\n" + held},
        {"exit 3", true, true, "The command ended with status 3.\n" + held},
        {"exit 3", false, false, "The command ended with status 3.\n" + held},
        {"no-such-command-here", false, true, "The command could not be run.\n" + held},
        {"kill -9 $$", false, true, "The command was stopped (signal 9: SIGKILL).\n" + held},
        {"cd D:\\GONE", false, true,
         std::string("Invalid directory\n") + launcher::kNotRunHere + "\n" + held},
    };
    for (const auto& c : cases) {
        const std::string command = c.command;
        SCOPED_TRACE(command + (c.pause ? ", Pause" : "") + (c.return_lines ? "" : ", no x line"));
        std::vector<std::string> lines = {"@Echo Off"};
        // Here the CD line fails, and the command behind it is never started. Being held back
        // counts as a failure, so it waits for a key as well.
        if (command.starts_with("cd ")) {
            lines.push_back(command);
            lines.push_back("ombrelin-command /C echo harm > harm.txt");
        } else {
            lines.push_back("ombrelin-command /C " + command);
        }
        // Pause has to come directly after the command, since it is the next line that decides
        // whether the interpreter waits by itself.
        if (c.pause) {
            lines.push_back("Pause");
        }
        // Without these lines the command is the last of the batch, and a failure there must still
        // wait for a key.
        if (c.return_lines) {
            lines.insert(lines.end(), {"M:", "CD M:\\", "x h39c2cb"});
        }
        std::string batch;
        for (const std::string& line : lines) {
            // The line ends go between the lines only, so the last line has none and must still be
            // run.
            batch += (batch.empty() ? "" : "\r\n") + line;
        }
        // The batch run by the session, and the same batch run by the menu's quick run.
        for (const bool quick_run : {false, true}) {
            console_.transcript.clear();
            Interpreter interpreter(console_, MakeSetup());
            if (quick_run) {
                // The file is written anew for each case, and running it by name has to show the
                // user the same as handing its text to RunBatch.
                WriteFile(Path('M', "KESTRUN.BAT"), batch);
                interpreter.RunCommandText("M:\\KESTRUN.BAT", LineEncoding::Utf8);
            } else {
                // Only this way of running gives back an outcome, so the restart is checked here
                // alone.
                EXPECT_EQ(interpreter.RunBatch(batch).restart, c.return_lines);
            }
            EXPECT_EQ(console_.transcript, c.expected) << (quick_run ? "quick run" : "batch");
        }
    }
    // No case removes harm.txt, so one look at the end covers both ways of running the batch.
    EXPECT_FALSE(AnywhereIn(base_, "harm.txt"));
}

} // namespace
} // namespace launcher_test
