// The programs as an administrator meets them: --help, --version and an unknown long option with
// no terminal at all (a new session, standard input from /dev/null, the output into files), the
// session's one message when there is no terminal, and the layout `cmake --install` makes, where
// `ombrelin` started by hand finds its help file under share/ombrelin.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "about_box.h"
#include "pty_terminal.h"
#include "support/temp_dir.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

#if defined(OMBRELIN_MENU_PATH) && defined(OMBRELIN_LAUNCHER_PATH) && defined(OMBRELIN_VELSOR_PATH)

constexpr auto kWait = milliseconds(8000);

struct Finished {
    int status = -1; // the exit status; -1 when the program did not exit by itself
    std::string out;
    std::string err;
};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `argv` (argv[0] a path, or a name looked up on PATH) in a session of its own with no
// controlling terminal: standard input from /dev/null, standard output and error into files.
Finished RunWithoutTerminal(const std::vector<std::string>& argv, const fs::path& scratch) {
    const fs::path out = scratch / "out.txt";
    const fs::path err = scratch / "err.txt";
    const pid_t pid = fork();
    if (pid == 0) {
        setsid();
        const int in_fd = open("/dev/null", O_RDONLY);
        const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in_fd < 0 || out_fd < 0 || err_fd < 0 || dup2(in_fd, 0) < 0 || dup2(out_fd, 1) < 0 ||
            dup2(err_fd, 2) < 0) {
            _exit(126);
        }
        std::vector<char*> args;
        for (const std::string& arg : argv) {
            args.push_back(const_cast<char*>(arg.c_str()));
        }
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    Finished finished;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        finished.status = WEXITSTATUS(status);
    }
    finished.out = ReadText(out);
    finished.err = ReadText(err);
    return finished;
}

// Every program of a session, from the directory the build puts them in.
std::vector<std::string> Programs() {
    const fs::path bin = fs::path(OMBRELIN_LAUNCHER_PATH).parent_path();
    std::vector<std::string> programs = {OMBRELIN_MENU_PATH, OMBRELIN_LAUNCHER_PATH,
                                         OMBRELIN_VELSOR_PATH, (bin / "ombrelin-command").string()};
    for (const char* optional : {"ombrelin-keys", "ombrelin-menus"}) {
        if (fs::exists(bin / optional)) {
            programs.push_back((bin / optional).string());
        }
    }
    return programs;
}

class InstalledProgramsTest : public ::testing::Test {
protected:
    test_support::TempDir temp_{"ombrelin-e2e-installed"};
};

TEST_F(InstalledProgramsTest, HelpVersionAndAnUnknownOptionNeedNoTerminal) {
    for (const std::string& program : Programs()) {
        const std::string name = fs::path(program).filename().string();
        SCOPED_TRACE(name);
        const Finished help = RunWithoutTerminal({program, "--help"}, temp_.Path());
        EXPECT_EQ(help.status, 0);
        EXPECT_TRUE(help.out.starts_with("Usage: " + name)) << help.out;
        EXPECT_EQ(help.err, "");

        const Finished version = RunWithoutTerminal({program, "--version"}, temp_.Path());
        EXPECT_EQ(version.status, 0);
        EXPECT_TRUE(std::regex_match(
            version.out, std::regex(name + R"( \(Ombrelin\) [0-9]+\.[0-9]+\.[0-9]+\n)")))
            << version.out;
        EXPECT_EQ(version.err, "");

        // Never a start of the program: an error on standard error, status 2.
        const Finished unknown = RunWithoutTerminal({program, "--no-such-option"}, temp_.Path());
        EXPECT_EQ(unknown.status, 2);
        EXPECT_EQ(unknown.out, "");
        EXPECT_NE(unknown.err.find("--no-such-option"), std::string::npos) << unknown.err;
    }
}

TEST_F(InstalledProgramsTest, ASessionWithNoTerminalSaysSoOnceAndEnds) {
    const fs::path home = temp_.Path() / "home";
    fs::create_directory(home);
    setenv("OMBRELIN_HOME", home.c_str(), 1);
    const Finished session = RunWithoutTerminal({OMBRELIN_LAUNCHER_PATH}, temp_.Path());
    unsetenv("OMBRELIN_HOME");
    EXPECT_EQ(session.status, 1);
    EXPECT_EQ(session.out, "");
    EXPECT_NE(session.err.find("needs a terminal"), std::string::npos) << session.err;
    EXPECT_EQ(session.err.find("unexpectedly"), std::string::npos) << session.err;
    EXPECT_EQ(std::count(session.err.begin(), session.err.end(), '\n'), 1) << session.err;
}

TEST_F(InstalledProgramsTest, EveryManPageFormatsWithoutAWarning) {
    const fs::path pages = fs::path(OMBRELIN_TEST_DATA).parent_path().parent_path() / "man";
    ASSERT_TRUE(fs::is_directory(pages)) << pages;
    if (RunWithoutTerminal({"groff", "--version"}, temp_.Path()).status != 0) {
        GTEST_SKIP() << "groff is not installed";
    }
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(pages)) {
        if (entry.path().extension() != ".1") {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        const Finished formatted =
            RunWithoutTerminal({"groff", "-ww", "-z", "-man", entry.path().string()}, temp_.Path());
        EXPECT_EQ(formatted.status, 0);
        EXPECT_EQ(formatted.err, "");
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

// The build tree this test program was built in (it lives in tests/ of it).
std::optional<fs::path> BuildTree() {
    const fs::path tree = fs::canonical("/proc/self/exe").parent_path().parent_path();
    if (!fs::exists(tree / "CMakeCache.txt") || !fs::exists(tree / "cmake_install.cmake")) {
        return std::nullopt;
    }
    return tree;
}

TEST_F(InstalledProgramsTest, AnInstallHoldsTheProgramsTheirHelpAndTheirPagesAndFindsItsHelp) {
    const std::optional<fs::path> tree = BuildTree();
    if (!tree) {
        GTEST_SKIP() << "not run from a build tree with install rules";
    }
    const fs::path prefix = temp_.Path() / "prefix";
    const Finished install = RunWithoutTerminal(
        {"cmake", "--install", tree->string(), "--prefix", prefix.string()}, temp_.Path());
    ASSERT_EQ(install.status, 0) << install.out << install.err;

    for (const char* file :
         {"bin/ombrelin", "bin/menu", "bin/ombrelin-command", "bin/velsor", "bin/ombrelin-keys",
          "share/ombrelin/OMBRELIN.HLP", "share/man/man1/ombrelin.1.gz", "share/man/man1/menu.1.gz",
          "share/man/man1/ombrelin-command.1.gz", "share/man/man1/velsor.1.gz",
          "share/man/man1/ombrelin-keys.1.gz", "share/doc/ombrelin/copyright",
          "share/doc/ombrelin/README.md"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    }
    // Only programs for users: no benchmark, test program or build tool.
    for (const auto& entry : fs::directory_iterator(prefix / "bin")) {
        const std::string name = entry.path().filename().string();
        EXPECT_FALSE(name.ends_with("_bench") || name.find("test") != std::string::npos ||
                     name == "ombrelin-helpc" || name == "screen_painter" || name == "OMBRELIN.HLP")
            << name;
    }
    // The copyright names its holders.
    EXPECT_NE(ReadText(prefix / "share/doc/ombrelin/copyright").find("The Ombrelin authors"),
              std::string::npos);

    // `ombrelin` started by hand, from the install, on a fresh program directory: the session it
    // hands itself to puts the installed help file there, and F1 shows it.
    const fs::path home = temp_.Path() / "home";
    fs::create_directory(home);
    PtyTerminal terminal(80, 25);
    terminal.Start({(prefix / "bin/ombrelin").string()}, {"OMBRELIN_HOME=" + home.string()});
    ASSERT_TRUE(PassAboutBox(terminal)) << terminal.ScreenText();
    EXPECT_EQ(ReadText(home / "OMBRELIN.HLP"), ReadText(prefix / "share/ombrelin/OMBRELIN.HLP"));
    ASSERT_TRUE(terminal.WaitUntil(
        [&] { return terminal.RowText(22).find("U)") != std::string::npos; }, kWait));
    terminal.Send("\x1bOP"); // F1
    EXPECT_TRUE(terminal.WaitUntil(
        [&] { return terminal.RowText(2).find(" Help ") != std::string::npos; }, kWait))
        << terminal.ScreenText();
    EXPECT_EQ(terminal.ScreenText().find("Help File Not Found"), std::string::npos)
        << terminal.ScreenText();
    terminal.Send("\x1b"); // Esc closes the help
    ASSERT_TRUE(terminal.WaitUntil(
        [&] { return terminal.RowText(2).find(" Help ") == std::string::npos; }, kWait));
    terminal.Send("\x1bx"); // Alt+X
    EXPECT_TRUE(terminal.WaitExit(kWait));
    // The session ended and left no batch file behind.
    EXPECT_FALSE(fs::exists(home / "KESTRUN.BAT"));
}

#endif

} // namespace
} // namespace e2e
