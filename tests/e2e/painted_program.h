// Starting the screen painter for a test and waiting for its picture; shared by the e2e tests
// that look at what happens to a painted screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "paint_sequence.h"
#include "pty_terminal.h"
#include "screen_check.h"

namespace e2e {

struct PainterRun {
    uint32_t seed = 7;
    int writes = 500;
    int cursor_row = 20; // 0-based
    int cursor_column = 10;
    std::string end = "wait";
    std::vector<std::string> extra_arguments;
    std::string colours = "truecolor";
    std::vector<std::string> environment; // more "NAME=value"

    std::array<uint16_t, 2000> Expected() const { return PaintedScreen(seed, writes); }
};

// Starts the painter in `terminal`.
void StartPainter(PtyTerminal& terminal, const PainterRun& run);

// Waits until the painter's picture is on the screen, in exact colours; the differences left
// when it is not.
std::string AwaitPicture(PtyTerminal& terminal, const PainterRun& run,
                         milliseconds timeout = milliseconds(5000));

// The terminal's modes and termios, as they are after a program gave the terminal back: ""
// when so, else what differs.
std::string GivenBackProblems(PtyTerminal& terminal);

// The same for a terminal that the program holds: raw termios, mouse reporting on.
std::string HeldProblems(PtyTerminal& terminal);

} // namespace e2e
