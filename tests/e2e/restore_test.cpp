// Every way out gives the terminal back as it was: the modes set at start (mouse reporting,
// bracketed paste, no autowrap, hidden cursor) undone, the termios as before, no reply left
// for the shell to read, the alternate screen never used. An exit leaves the last picture in
// place and the cursor where the program had it; a signal or a crash clears the picture and
// puts the cursor at the top, so that the shell's prompt does not land in its middle.
#include <gtest/gtest.h>

#include <signal.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <string>

#include "painted_program.h"

namespace e2e {
namespace {

struct WayOut {
    const char* name;
    const char* end;   // the painter's --end
    int signal_number; // sent once the screen is painted; 0: a key is typed instead
    int exit_status;   // expected, when `killed_by` is 0
    int killed_by;
};

void PrintTo(const WayOut& way, std::ostream* out) { *out << way.name; }

class RestoreTest : public ::testing::TestWithParam<WayOut> {};

TEST_P(RestoreTest, TerminalIsGivenBack) {
    const WayOut& way = GetParam();
    PainterRun run;
    run.end = way.end;
    // In a sanitizer build the crash would be the sanitizer's to report (after the terminal
    // is restored); here it must end the process as it does in the product.
    run.environment = {"ASAN_OPTIONS=handle_segv=0"};
    PtyTerminal terminal(80, 25);
    StartPainter(terminal, run);
    ASSERT_EQ(AwaitPicture(terminal, run), "") << way.name;
    if (way.signal_number != 0) {
        terminal.Signal(way.signal_number);
    } else {
        terminal.Send("x");
    }
    const std::optional<int> status = terminal.WaitExit(milliseconds(3000));
    ASSERT_TRUE(status.has_value()) << way.name << ": still running";
    if (way.killed_by != 0) {
        EXPECT_TRUE(KilledBy(*status, way.killed_by))
            << way.name << ": " << DescribeWaitStatus(*status);
    } else {
        EXPECT_TRUE(ExitedWith(*status, way.exit_status))
            << way.name << ": " << DescribeWaitStatus(*status);
    }
    EXPECT_EQ(GivenBackProblems(terminal), "") << way.name;
    EXPECT_EQ(terminal.PendingInput(), "") << way.name << ": left for the shell to read";
    if (way.killed_by == 0) {
        EXPECT_EQ(CompareScreen(terminal, run.Expected(), ColourCheck::Rgb), "") << way.name;
        EXPECT_EQ(terminal.CursorRow(), run.cursor_row) << way.name;
        EXPECT_EQ(terminal.CursorColumn(), run.cursor_column) << way.name;
        return;
    }
    std::array<uint16_t, 2000> blank{};
    blank.fill(0x0720); // blanks in the terminal's own colours
    EXPECT_EQ(CompareScreen(terminal, blank, ColourCheck::Rgb), "") << way.name;
    EXPECT_EQ(terminal.CursorRow(), 0) << way.name;
    EXPECT_EQ(terminal.CursorColumn(), 0) << way.name;
}

INSTANTIATE_TEST_SUITE_P(WaysOut, RestoreTest,
                         ::testing::Values(WayOut{"Exit(0)", "exit0", 0, 0, 0},
                                           WayOut{"Exit(255)", "exit255", 0, 255, 0},
                                           WayOut{"return from main", "return", 0, 0, 0},
                                           WayOut{"null pointer write", "segv", 0, 0, SIGSEGV},
                                           WayOut{"SIGTERM", "wait", SIGTERM, 0, SIGTERM},
                                           WayOut{"SIGHUP", "wait", SIGHUP, 0, SIGHUP},
                                           WayOut{"SIGINT", "wait", SIGINT, 0, SIGINT},
                                           WayOut{"SIGQUIT", "wait", SIGQUIT, 0, SIGQUIT},
                                           WayOut{"SIGABRT", "wait", SIGABRT, 0, SIGABRT}),
                         [](const ::testing::TestParamInfo<WayOut>& param) {
                             return std::to_string(param.index);
                         });

} // namespace
} // namespace e2e
