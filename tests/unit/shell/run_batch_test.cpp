// The expansion of placeholders and the bytes of KESTRUN.BAT.
#include "shell/run_batch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using shell::ExpandCommandLine;
using shell::RunBatch;
using shell::RunBatchText;

// One call of the prompt: the text shown and the default offered with it.
struct Asked {
    std::string prompt;
    std::string value;
};

// Expands with every prompt answered by its default (or by `answer` when given), noting what
// was asked.
std::optional<std::string> Expand(const std::string& line, std::vector<Asked>& asked,
                                  std::optional<std::string> answer = std::nullopt) {
    // The views are copied into strings because they need not stay valid after the call returns.
    // An answer given to Expand goes to each prompt alike; without one, each prompt gets its own
    // default back.
    return ExpandCommandLine(line, [&](std::string_view prompt, std::string_view value) {
        asked.push_back({std::string(prompt), std::string(value)});
        return std::optional<std::string>(answer.value_or(std::string(value)));
    });
}

TEST(ExpandCommandLine, ReplacesEachPlaceholderWithItsAnswerBetweenBlanks) {
    struct Case {
        std::string line;
        std::string expanded;
        std::vector<std::string> prompts;
        std::vector<std::string> values;
    };
    // The blanks around an answer add to those already in the line, which is why LEDGER is
    // followed by two. The first = ends the prompt, so Name=a=b offers a=b. A bracket left open
    // runs to the end of the line, and empty brackets get a prompt text of their own. An empty
    // answer still leaves its two blanks: [One] [Two=2] begins with 2 + 1 + 1 = 4.
    const Case cases[] = {
        {"ls -l", "ls -l", {}, {}},
        {"LEDGER [File=MAY.DAT]", "LEDGER  MAY.DAT ", {"File"}, {"MAY.DAT"}},
        {"fmt []", "fmt   ", {"Enter the parameters:"}, {""}},
        {"copy [Disk=A:] x", "copy  A:  x", {"Disk"}, {"A:"}},
        {"echo [=x]", "echo  x ", {""}, {"x"}},
        {"vi [Name=a=b", "vi  a=b ", {"Name"}, {"a=b"}},
        {"[One] [Two=2]", "    2 ", {"One", "Two"}, {"", "2"}},
    };
    for (const Case& c : cases) {
        std::vector<Asked> asked;
        const std::optional<std::string> expanded = Expand(c.line, asked);
        ASSERT_TRUE(expanded) << c.line;
        EXPECT_EQ(*expanded, c.expanded) << c.line;
        // ASSERT, because the loop below indexes both lists by the number of prompts asked.
        ASSERT_EQ(asked.size(), c.prompts.size()) << c.line;
        for (size_t i = 0; i < asked.size(); ++i) {
            EXPECT_EQ(asked[i].prompt, c.prompts[i]) << c.line;
            EXPECT_EQ(asked[i].value, c.values[i]) << c.line;
        }
    }
}

TEST(ExpandCommandLine, DropsAnAnswerThatWouldReachTwoHundredCharacters) {
    std::vector<Asked> asked;
    // With its two blanks an answer of 49 takes 51 characters. Three make 153; a fourth would
    // bring the line to 204, so just its blanks are added, giving 155.
    const std::string answer(49, 'a');
    // Four answers fit (4 * 51 = 204 would not): the fourth is dropped, its blanks stay.
    const std::optional<std::string> expanded = Expand("[a][b][c][d]", asked, answer);
    ASSERT_TRUE(expanded);
    EXPECT_EQ(*expanded, " " + answer + "  " + answer + "  " + answer + "   ");
    EXPECT_LE(expanded->size(), shell::kExpandedLimit);
}

TEST(ExpandCommandLine, ACancelledPromptCancelsTheWholeLine) {
    int asked = 0;
    const std::optional<std::string> expanded =
        ExpandCommandLine("a [x] [y]", [&](std::string_view, std::string_view) {
            ++asked;
            // An empty optional means cancelled. An empty string would be an answer, and the
            // expansion would go on to the next prompt.
            return std::optional<std::string>();
        });
    EXPECT_FALSE(expanded);
    EXPECT_EQ(asked, 1);
}

TEST(RunBatchText, WritesTheLinesOfEachKindOfRun) {
    // The full case, from which the others are copied with one or two fields changed. The drive
    // letter of location gives a line of its own before CD, since CD in DOS does not switch the
    // current drive.
    RunBatch ledger;
    ledger.comspec = "C:\\COMMAND.COM";
    ledger.location = "D:\\APPS\\LEDGER";
    ledger.commandLine = "LEDGER  MAY.DAT ";
    ledger.pause = true;
    ledger.returnLines = true;
    ledger.programDir = "C:\\MENU\\";
    ledger.menuToken = "h39c2cb";

    // Without a location there are no drive and CD lines before the command.
    RunBatch here = ledger;
    here.location.clear();
    here.pause = false;

    RunBatch shell_run = ledger;
    // location, commandLine and pause are still set in this copy, but a DOS shell run uses none of
    // them: COMSPEC is started without /C and no Pause follows.
    shell_run.dosShell = true;

    RunBatch root = here;
    // The closing backslash of programDir is removed for CD, except at the root: CD C: without it
    // would show the current directory and not change it.
    root.programDir = "C:\\";

    RunBatch quick = ledger;
    // Leaving out the return lines also leaves out the menu token, so the text stops at Pause.
    quick.returnLines = false;

    RunBatch no_comspec = here;
    no_comspec.comspec.clear();

    struct Case {
        const char* name;
        // A reference, so the batches above must outlive the table.
        const RunBatch& batch;
        std::string text;
    };
    // Lines are separated by CR LF and the last one has no line end, whether it is the token line
    // or Pause. With COMSPEC empty, the blank before /C remains at the start of the line.
    const Case cases[] = {
        {"ledger", ledger,
         "@Echo Off\r\nD:\r\nCD D:\\APPS\\LEDGER\r\nC:\\COMMAND.COM /C LEDGER  MAY.DAT \r\n"
         "Pause\r\nC:\r\nCD C:\\MENU\r\nx h39c2cb"},
        {"empty location", here,
         "@Echo Off\r\nC:\\COMMAND.COM /C LEDGER  MAY.DAT \r\nC:\r\nCD C:\\MENU\r\nx h39c2cb"},
        {"dos shell", shell_run,
         "@Echo Off\r\nEcho \xFF\r\nEcho Type \"EXIT\" \x11\xC4\xD9 to return to Ombrelin. . ."
         "\r\nC:\\COMMAND.COM\r\nC:\r\nCD C:\\MENU\r\nx h39c2cb"},
        {"root program directory", root,
         "@Echo Off\r\nC:\\COMMAND.COM /C LEDGER  MAY.DAT \r\nC:\r\nCD C:\\\r\nx h39c2cb"},
        {"no return lines", quick,
         "@Echo Off\r\nD:\r\nCD D:\\APPS\\LEDGER\r\nC:\\COMMAND.COM /C LEDGER  MAY.DAT \r\nPause"},
        {"no COMSPEC", no_comspec,
         "@Echo Off\r\n /C LEDGER  MAY.DAT \r\nC:\r\nCD C:\\MENU\r\nx h39c2cb"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunBatchText(c.batch), c.text) << c.name;
    }
}

} // namespace
