// Reading batch lines: every line the menu writes, the forms DOS accepts beside them, and where
// the interpreter's name ends and a user's own command begins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/batch_line.h"

namespace launcher {
namespace {

// Checks how a batch file is taken apart, from splitting its bytes into lines to telling what one
// line asks for. The parser is given the interpreter's name along with the line, so the same text
// can be the interpreter's call or an ordinary host command, depending on that name. Separate
// tests cover the change of shown text from code page 437 to UTF-8 and the recognition of batch
// file names.
constexpr char kComspec[] = "ombrelin-command";

// The defaults let a row name only what matters to it. Drives count from 0 for A, so "D:" is 3 and
// "m:" is 12.
struct LineCase {
    const char* line;
    LineKind kind;
    std::string text = "";
    bool quiet = false;
    int drive = 0;
    bool echo_on = false;
};

// SCOPED_TRACE prints the case through this operator, so a failure shows the line it came from.
std::ostream& operator<<(std::ostream& out, const LineCase& c) {
    return out << '"' << c.line << '"';
}

TEST(BatchLineTest, EveryLineIsReadAsItsCommandWithItsText) {
    // Blanks are kept or dropped by kind: Echo loses just the one blank after the command, Run
    // keeps the trailing blank of its command, and a Host line is trimmed at both ends. A command
    // word has to end where the name ends, so "echoes" and "xterm" go to the host, while "cd\" and
    // "Echo." need no blank. The byte 0xFF counts as text, so "Echo \xFF" prints it instead of
    // showing the echo state.
    const LineCase cases[] = {
        // What the menu writes.
        {"@Echo Off", LineKind::SetEcho, "", true, 0, false},
        {"Echo On", LineKind::SetEcho, "", false, 0, true},
        {"Echo \xFF", LineKind::Echo, "\xFF"},
        {"Echo Type \"EXIT\" \x11\xC4\xD9 to return", LineKind::Echo,
         "Type \"EXIT\" \x11\xC4\xD9 to return"},
        {"@Echo Thanks for using Ombrelin.", LineKind::Echo, "Thanks for using Ombrelin.", true},
        {"D:", LineKind::Drive, "", false, 3},
        {"m:", LineKind::Drive, "", false, 12},
        {"CD D:\\APPS\\LEDGER", LineKind::ChangeDirectory, "D:\\APPS\\LEDGER"},
        {"CD M:\\", LineKind::ChangeDirectory, "M:\\"},
        {"ombrelin-command /C LEDGER  MAY.DAT ", LineKind::Run, "LEDGER  MAY.DAT "},
        {"OMBRELIN-COMMAND /c vim", LineKind::Run, "vim"},
        {" /C ls -l", LineKind::Run, "ls -l"}, // COMSPEC was empty
        {"ombrelin-command", LineKind::Interactive},
        {"Pause", LineKind::Pause},
        {"x h39c2cb", LineKind::Restart, "h39c2cb"},
        // Other forms of the same commands.
        {"echo  two blanks", LineKind::Echo, " two blanks"},
        {"Echo.", LineKind::Echo, ""},
        {"Echo", LineKind::ShowEcho},
        {"Echo   ", LineKind::ShowEcho},
        {"chdir apps", LineKind::ChangeDirectory, "apps"},
        {"cd\\", LineKind::ChangeDirectory, "\\"},
        {"CD..", LineKind::ChangeDirectory, ".."},
        {"cd", LineKind::ChangeDirectory, ""},
        {"  @  pause", LineKind::Pause, "", true},
        {"exit", LineKind::Exit},
        {"EXIT ", LineKind::Exit},
        {"", LineKind::Nothing},
        {"   ", LineKind::Nothing},
        {"REM ombrelin-command /C rm -rf x", LineKind::Nothing},
        // Everything else goes to the host shell whole.
        {"ombrelin-commander /C x", LineKind::Host, "ombrelin-commander /C x"},
        {"ombrelin-command /K x", LineKind::Host, "ombrelin-command /K x"},
        {"cdrom-eject", LineKind::Host, "cdrom-eject"},
        {"echoes", LineKind::Host, "echoes"},
        {"remind me", LineKind::Host, "remind me"},
        {"xterm", LineKind::Host, "xterm"},
        {"D: E:", LineKind::Host, "D: E:"},
        {"1:", LineKind::Host, "1:"},
        {" ls *.tmp ", LineKind::Host, "ls *.tmp"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c);
        const BatchLine line = ParseBatchLine(c.line, kComspec);
        EXPECT_EQ(line.kind, c.kind);
        EXPECT_EQ(line.text, c.text);
        EXPECT_EQ(line.quiet, c.quiet);
        // The drive and the echo state are compared only for the kinds that set them; for other
        // kinds no value is promised.
        if (c.kind == LineKind::Drive) {
            EXPECT_EQ(line.drive, c.drive);
        }
        if (c.kind == LineKind::SetEcho) {
            EXPECT_EQ(line.echo_on, c.echo_on);
        }
    }
}

// An empty name must match nothing: the empty line stays Nothing and does not become Interactive,
// as the bare interpreter name does when one is given.
TEST(BatchLineTest, WithoutComspecTheInterpreterNameIsAnOrdinaryCommand) {
    EXPECT_EQ(ParseBatchLine("ombrelin-command /C ls", "").kind, LineKind::Host);
    EXPECT_EQ(ParseBatchLine("", "").kind, LineKind::Nothing);
}

// A line feed ends a line and does not open another, so a closing "\r\n" adds no empty line, while
// a last line without one still counts. Empty lines in between are kept.
TEST(BatchLineTest, LinesSplitAtLineFeedsWithoutTheirCarriageReturns) {
    const struct {
        const char* bytes;
        std::vector<std::string> lines;
    } cases[] = {
        {"@Echo Off\r\nPause\r\nx 0", {"@Echo Off", "Pause", "x 0"}},
        {"one\ntwo\r\n", {"one", "two"}},
        {"\r\n\r\nlast", {"", "", "last"}},
        {"", {}},
        {"a\rb", {"a\rb"}}, // a CR inside a line is the line's own
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(SplitBatchLines(c.bytes), c.lines);
    }
}

// Low codes such as 0x01 and 0x11 are drawn as glyphs, but tab, carriage return and line feed pass
// through unchanged because they still have to move the cursor.
TEST(BatchLineTest, ShownTextUsesTheScreenGlyphsButKeepsTheConsoleControls) {
    EXPECT_EQ(ShownTextToHost("\x11\xC4\xD9"), "◄─┘");
    EXPECT_EQ(ShownTextToHost("\xFF"), "\u00A0");
    EXPECT_EQ(ShownTextToHost("caf\x82 \x01"), "café ☺");
    EXPECT_EQ(ShownTextToHost("a\tb\r\n"), "a\tb\r\n");
}

// A name is needed before the extension, so ".bat" alone is refused. Blanks around the name are
// ignored, but the extension must come last, which rules out a name with arguments.
TEST(BatchLineTest, ABatchFileIsNamedByItsExtensionInAnyCase) {
    EXPECT_TRUE(NamesBatchFile("M:\\KESTRUN.BAT"));
    EXPECT_TRUE(NamesBatchFile(" job.bat "));
    EXPECT_FALSE(NamesBatchFile(".bat"));
    EXPECT_FALSE(NamesBatchFile("run.bat x"));
    EXPECT_FALSE(NamesBatchFile("combat"));
}

} // namespace
} // namespace launcher
