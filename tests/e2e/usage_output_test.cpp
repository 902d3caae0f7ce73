// The usage argument of both programs needs no terminal: with standard output going to a pipe
// or a file, the usage text goes there as plain text and the program ends with status 0, also in
// a session with no controlling terminal at all; a terminal that is there is left untouched.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "painted_program.h"
#include "pty_terminal.h"

namespace e2e {
namespace {

#if defined(OMBRELIN_MENU_PATH) && defined(OMBRELIN_VELSOR_PATH)

// Compared with the program's whole output, so the newline in front and the empty line at the end
// count as much as the words.
constexpr char kMenuUsage[] = "\nTo run Ombrelin, type \"Menu\".\n\n";

// What the saver's usage screen shows, down to the cursor: the banner line, two empty lines,
// the option table and the keys.
constexpr char kSaverUsage[] = "Velsor 1.0 - the graphic screen saver of the Ombrelin menu shell.\n"
                               "\n"
                               "\n"
                               "╔═══════════╦═════════════════════════╦═══════╗\n"
                               "║ Parameter ║ Task                    ║ Delay ║\n"
                               "╠═══════════╬═════════════════════════╬═══════╣\n"
                               "║ /K        ║ Kaleidoscope (default)  ║   20  ║\n"
                               "║ /1        ║ GraphicDemo1            ║    3  ║\n"
                               "║ /2        ║ GraphicDemo2            ║   15  ║\n"
                               "║ /3        ║ GraphicDemo3            ║    0  ║\n"
                               "║ /4        ║ GraphicDemo4            ║   10  ║\n"
                               "║ /5        ║ GraphicDemo5            ║   10  ║\n"
                               "║ /6        ║ GraphicDemo6            ║   10  ║\n"
                               "║ /A        ║ Alternate from /K to /6 ║       ║\n"
                               "║ /NoMouse  ║ Turn off mouse checking ║       ║\n"
                               "║ /Delay=nn ║ Set the speed (0 to 99) ║   nn  ║\n"
                               "╚═══════════╩═════════════════════════╩═══════╝\n"
                               "\n"
                               " Space Bar      Go to next screen saver.\n"
                               " +              Increase the speed.\n"
                               " -              Decrease the speed.\n";

// The first element of argv is the path of the program to run. The expected text is the complete
// output, not a part to look for.
struct UsageCase {
    const char* name;
    std::vector<std::string> argv;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// UsageCase. Failure messages then show the case's name.
void PrintTo(const UsageCase& usage, std::ostream* out) { *out << usage.name; }

const std::vector<UsageCase>& UsageCases() {
    static const std::vector<UsageCase> cases = {
        {"menu", {OMBRELIN_MENU_PATH, "/?"}, kMenuUsage},
        {"menu, a question mark inside", {OMBRELIN_MENU_PATH, "x?y", "h39c2cb"}, kMenuUsage},
        {"saver", {OMBRELIN_VELSOR_PATH, "/?"}, kSaverUsage},
        {"saver, options before it", {OMBRELIN_VELSOR_PATH, "/3", "/k?"}, kSaverUsage},
    };
    return cases;
}

// Collects until end of file, which a pipe reports only once every copy of its write end is
// closed. A read error also ends the loop, and the text so far is returned.
std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        // A signal that arrives before any data is not the end of the output, so the read is tried
        // again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return text;
        }
        text.append(buffer, static_cast<size_t>(got));
    }
}

struct Finished {
    // The raw value from waitpid, not an exit code: on Linux an exit with 127 is stored as 127 *
    // 256 = 32512.
    int wait_status = 0;
    std::string out;
};

// Runs `argv` in a session of its own (so with no controlling terminal), standard input from
// /dev/null, standard output into a pipe and standard error into the same pipe.
Finished RunWithoutTerminal(const std::vector<std::string>& argv) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) {
        // The fatal ASSERT macros work only in functions returning void, hence the recorded
        // failure and an empty result.
        ADD_FAILURE() << "pipe";
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        // The forked child leads no process group yet, which setsid requires in order to succeed.
        setsid();
        const int null_fd = open("/dev/null", O_RDONLY);
        dup2(null_fd, STDIN_FILENO);
        dup2(pipe_fds[1], STDOUT_FILENO);
        // Anything printed as an error lands among the usage text and makes the exact comparison
        // fail.
        dup2(pipe_fds[1], STDERR_FILENO);
        close(pipe_fds[0]);
        std::vector<char*> args;
        args.reserve(argv.size() + 1);
        for (const std::string& arg : argv) {
            args.push_back(const_cast<char*>(arg.c_str()));
        }
        // execv finds the end of the arguments by this null pointer, the extra slot counted in the
        // reserve above.
        args.push_back(nullptr);
        execv(args[0], args.data());
        // Reached only if execv fails. _exit skips exit handlers and the flushing of stdio buffers
        // copied from the test process, and 127 cannot pass as status 0.
        _exit(127);
    }
    // While the parent holds this write end open, ReadAll would never see end of file.
    close(pipe_fds[1]);
    Finished finished;
    // Read before waiting: a child that fills the pipe blocks until someone reads, and waitpid
    // would then wait for it forever.
    finished.out = ReadAll(pipe_fds[0]);
    close(pipe_fds[0]);
    waitpid(child, &finished.wait_status, 0);
    return finished;
}

class UsageOutputTest : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageOutputTest, WithNoTerminalTheTextGoesToStandardOutputAndTheStatusIsZero) {
    const Finished finished = RunWithoutTerminal(GetParam().argv);
    EXPECT_TRUE(ExitedWith(finished.wait_status, 0))
        << DescribeWaitStatus(finished.wait_status) << "\n"
        << finished.out;
    EXPECT_EQ(finished.out, GetParam().expected);
}

TEST_P(UsageOutputTest, InATerminalWithOutputRedirectedTheTextGoesToTheFileAlone) {
    // The process id keeps test programs running at the same time from writing to one file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("ombrelin-usage-" + std::to_string(getpid()) + ".txt");
    // "sh" becomes $0 and the file $1; after the shift, "$@" is the program with its arguments,
    // for the first case the menu path and "/?". exec replaces the shell, so the status is the
    // program's own.
    std::vector<std::string> argv = {"/bin/sh", "-c", "out=$1; shift; exec \"$@\" > \"$out\"", "sh",
                                     file.string()};
    argv.insert(argv.end(), GetParam().argv.begin(), GetParam().argv.end());
    PtyTerminal terminal(80, 25);
    // A line placed before the start, so that a program clearing or redrawing the screen would be
    // noticed.
    terminal.FeedScreen("user@host:~$ usage > file\r\n");
    terminal.Start(argv);
    const std::optional<int> status = terminal.WaitExit(milliseconds(4000));
    // Must stop the test here, since the next line dereferences the optional.
    ASSERT_TRUE(status.has_value()) << "still running\n" << terminal.ScreenText();
    EXPECT_TRUE(ExitedWith(*status, 0)) << DescribeWaitStatus(*status);
    std::ifstream in(file, std::ios::binary);
    // Stream buffer iterators keep spaces and newlines, which the comparison needs. A file that
    // could not be opened gives an empty text and fails it.
    const std::string written((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    EXPECT_EQ(written, GetParam().expected);
    EXPECT_EQ(terminal.RowText(0), "user@host:~$ usage > file");
    // Row 0 holds the line fed in earlier; the 24 rows below it must still be blank.
    for (int row = 1; row < terminal.Rows(); ++row) {
        EXPECT_EQ(terminal.RowText(row), "") << "row " << row << "\n" << terminal.ScreenText();
    }
    EXPECT_EQ(GivenBackProblems(terminal), "");
}

// No name generator is given, so the tests are numbered by position in UsageCases; the case names
// hold spaces and commas, which test names may not.
INSTANTIATE_TEST_SUITE_P(Programs, UsageOutputTest, ::testing::ValuesIn(UsageCases()));

#endif

} // namespace
} // namespace e2e
