/*
 * Launches the painter from a run description, waits for its picture, and checks the terminal's
 * modes and termios. The checks return text rather than a verdict: each mismatch adds a line, and
 * an empty string means that nothing differed. A test can therefore compare the result with "" and
 * have the reasons printed on failure.
 */
#include "painted_program.h"

namespace e2e {
namespace {

struct Mode {
    int number;
    int value; // DECRQM: 1 set, 2 reset
};

// Goes through the whole list instead of stopping at the first mismatch. DecMode's -1 for a
// missing answer equals no wanted value, so it is reported too.
std::string ModeProblems(PtyTerminal& terminal, std::initializer_list<Mode> modes) {
    std::string problems;
    for (const Mode mode : modes) {
        const int value = terminal.DecMode(mode.number);
        if (value != mode.value) {
            problems += "mode " + std::to_string(mode.number) + " is " + std::to_string(value) +
                        ", want " + std::to_string(mode.value) + "\n";
        }
    }
    return problems;
}

} // namespace

void StartPainter(PtyTerminal& terminal, const PainterRun& run) {
    std::vector<std::string> argv = {PainterPath(), "--seed=" + std::to_string(run.seed),
                                     "--writes=" + std::to_string(run.writes), "--end=" + run.end,
                                     "--cursor=" + std::to_string(run.cursor_row) + "," +
                                         std::to_string(run.cursor_column)};
    argv.insert(argv.end(), run.extra_arguments.begin(), run.extra_arguments.end());
    std::vector<std::string> environment = {"OMBRELIN_COLORS=" + run.colours};
    environment.insert(environment.end(), run.environment.begin(), run.environment.end());
    terminal.Start(argv, environment);
}

std::string AwaitPicture(PtyTerminal& terminal, const PainterRun& run, milliseconds timeout) {
    const auto expected = run.Expected();
    // The wait's result is dropped because it says only whether the picture came; the comparison
    // is run again for the text of the differences, which is empty on success.
    terminal.WaitUntil([&] { return CompareScreen(terminal, expected, ColourCheck::Rgb).empty(); },
                       timeout);
    return CompareScreen(terminal, expected, ColourCheck::Rgb);
}

std::string GivenBackProblems(PtyTerminal& terminal) {
    std::string problems = ModeProblems(
        terminal, {{1000, 2}, {1002, 2}, {1003, 2}, {1006, 2}, {2004, 2}, {7, 1}, {25, 1}});
    if (!SameTermios(terminal.SlaveTermios(), terminal.InitialTermios())) {
        problems += "termios differs from before the start\n";
    }
    // This flag stays set once raised, so a program that entered the alternate screen and left it
    // again is still reported.
    if (terminal.AlternateScreenUsed()) {
        problems += "the alternate screen was used\n";
    }
    return problems;
}

std::string HeldProblems(PtyTerminal& terminal) {
    // 1000, 1002 and 1003 are one setting in a terminal: the last one set (any motion) holds.
    std::string problems = ModeProblems(terminal, {{1003, 1}, {1006, 1}, {2004, 1}, {7, 2}});
    const termios now = terminal.SlaveTermios();
    // Raw here means no line editing, echo or signal keys, and no carriage return translation or
    // flow control on input; other termios flags are not looked at.
    if ((now.c_lflag & (ICANON | ECHO | ISIG)) != 0 || (now.c_iflag & (ICRNL | IXON)) != 0) {
        problems += "termios is not raw\n";
    }
    return problems;
}

} // namespace e2e
