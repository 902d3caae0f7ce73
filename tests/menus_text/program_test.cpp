// The ombrelin-menus program on temporary program directories: its command line, a round trip
// through a text file, and a faulty text that leaves every file as it was.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/menu_files.h"
#include "support/temp_dir.h"
#include "version/version.h"

namespace {

#ifdef OMBRELIN_MENUS_PATH

// The status stays -1 for a run that did not exit by itself, a value no exit status can take.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// A file that is not there reads as an empty string, without a failure.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement. The program
// started next finds the whole file.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class ProgramTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so every test starts with its own two directories,
    // both empty until FillHome or an import writes to them.
    ProgramTest() {
        std::filesystem::create_directory(dir / "home");
        std::filesystem::create_directory(dir / "empty");
    }

    // Runs the program with `args` (through `prefix`, such as setpriv, when given), standard
    // input from /dev/null, OMBRELIN_HOME at home.
    Outcome Start(const std::vector<std::string>& args,
                  const std::vector<std::string>& prefix = {}) const {
        // Output goes to files and not through pipes, so the child cannot block on a full pipe
        // while the parent waits for it. Each run overwrites the output of the one before.
        const std::string out_path = dir / "stdout";
        const std::string err_path = dir / "stderr";
        const std::string home = dir / "home";
        const pid_t child = fork();
        if (child == 0) {
            // Set after the fork, so only the child sees it and the test's own environment stays
            // as it was.
            setenv("OMBRELIN_HOME", home.c_str(), 1);
            const int in = open("/dev/null", O_RDONLY);
            const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            dup2(in, 0);
            dup2(out, 1);
            dup2(err, 2);
            std::vector<char*> argv;
            for (const std::string& word : prefix) {
                // execv wants pointers to non-const char but does not change the words. They point
                // into the caller's strings, which live until the new program takes over.
                argv.push_back(const_cast<char*>(word.c_str()));
            }
            argv.push_back(const_cast<char*>(OMBRELIN_MENUS_PATH));
            for (const std::string& arg : args) {
                argv.push_back(const_cast<char*>(arg.c_str()));
            }
            // execv finds the end of the arguments by this null pointer.
            argv.push_back(nullptr);
            // The first word is the program to run: setpriv when there is a prefix, which then
            // starts ombrelin-menus itself. There is no search along PATH, so it has to be a full
            // path.
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit skips the exit handlers and buffers copied from
            // the test process, and 127 differs from the statuses 0, 1 and 2 the tests expect.
            _exit(127);
        }
        int status = 0;
        // The output files are complete only once the child has ended, so the wait comes before
        // reading them.
        waitpid(child, &status, 0);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out_path),
                ReadFile(err_path)};
    }

    // The program directory with a main menu, a sub-menu and the settings.
    void FillHome() const {
        WriteFile(dir / "home/GENERAL.DAT", test_support::MakeGeneralFile([](shell::MenuState& s) {
                      // Not the default, which is 2, so a lost setting would show. The test of the
                      // faulty text also searches the export for this 9.
                      s.general.saverDelay = 9;
                  }));
        WriteFile(dir / "home/MENU0000.DAT", test_support::MakeMenuFile([](shell::MenuState& s) {
                      test_support::SetCommand(s, 0, "^Tools", "", "");
                  }));
        WriteFile(dir / "home/MENUA000.DAT", test_support::MakeMenuFile([](shell::MenuState& s) {
                      s.menu.title.Set("Tools");
                  }));
    }

    test_support::TempDir dir{"ombrelin-menus"};
};

TEST_F(ProgramTest, HelpVersionAndAWrongCommandLine) {
    const Outcome help = Start({"--help"});
    EXPECT_EQ(help.status, 0);
    // Searching backwards from position 0 can match only there, so this tests for a prefix.
    EXPECT_EQ(help.out.rfind("Usage: ombrelin-menus", 0), 0u) << help.out;
    const Outcome version = Start({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "ombrelin-menus (Ombrelin) " + std::string(version::kVersion) + "\n");

    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"-x", "export"}, "unknown option '-x'"},
        {{}, "say export or import"},
        {{"merge"}, "unknown command 'merge'"},
        {{"export", "--dry-run"}, "--dry-run is for import"},
        {{"import"}, "import takes one file"},
        {{"export", "0V00"}, "not a menu identifier"},
        {{"--home"}, "--home needs a directory"},
    };
    for (const Case& c : cases) {
        const Outcome run = Start(c.args);
        // A wrong command line ends with 2, whereas faults in files or directories end with 1 in
        // the tests below.
        EXPECT_EQ(run.status, 2) << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(ProgramTest, ExportThenImportIntoAnEmptyDirectoryGivesTheSameFiles) {
    FillHome();
    const std::string text_path = dir / "menus.toml";
    ASSERT_EQ(Start({"export", "-o", text_path}).status, 0);
    // OMBRELIN_HOME still names the filled directory here, so the files can reach the empty one
    // only if --home takes precedence.
    const Outcome run = Start({"--home", dir / "empty", "import", text_path});
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* name : {"GENERAL.DAT", "MENU0000.DAT", "MENUA000.DAT"}) {
        EXPECT_EQ(ReadFile(dir / ("empty/" + std::string(name))),
                  ReadFile(dir / ("home/" + std::string(name))))
            << name;
    }
    // Stored as the menu stores them: read-only and the owner's alone.
    EXPECT_EQ(std::filesystem::status(dir / "empty/MENU0000.DAT").permissions(),
              std::filesystem::perms::owner_read);

    // A file the menu would not read is a fault, and so is a directory that is not there.
    std::filesystem::create_directory(dir / "damaged");
    WriteFile(dir / "damaged/MENUA000.DAT", "not a menu");
    const Outcome damaged = Start({"--home", dir / "damaged", "export"});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_EQ(damaged.err,
              "ombrelin-menus: " + (dir / "damaged/MENUA000.DAT") + ": not a menu file\n");
    const Outcome missing = Start({"--home", dir / "missing", "export"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot find the program directory"), std::string::npos);

    // Naming a menu narrows the export to that menu: neither the settings nor the main menu may
    // appear.
    const Outcome one = Start({"export", "A000"});
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_NE(one.out.find("title = \"Tools\""), std::string::npos);
    EXPECT_EQ(one.out.find("[general]"), std::string::npos);
    EXPECT_EQ(one.out.find("id = \"0000\""), std::string::npos);
}

TEST_F(ProgramTest, AFaultyTextOrADryRunChangesNoFile) {
    FillHome();
    const std::string good = dir / "good.toml";
    ASSERT_EQ(Start({"export", "-o", good}).status, 0);
    // The fault is in the last menu: the general settings and the first menu before it are fine.
    std::string text = ReadFile(good);
    // Both searched texts are 15 characters long. The changed delay is valid and comes before the
    // fault, so an importer that wrote the settings before reading the rest would be caught by the
    // comparison below.
    text.replace(text.find("saver_delay = 9"), 15, "saver_delay = 10");
    text.replace(text.find("title = \"Tools\""), 15, "title = \"Tools\"\nlook = 1");
    const size_t line =
        1 + static_cast<size_t>(std::count(
                text.begin(), text.begin() + static_cast<long>(text.find("\nlook = 1")) + 1, '\n'));
    const std::string bad = dir / "bad.toml";
    WriteFile(bad, text);
    const std::string before_general = ReadFile(dir / "home/GENERAL.DAT");
    const std::string before_menu = ReadFile(dir / "home/MENU0000.DAT");

    const Outcome refused = Start({"import", bad});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, bad + ":" + std::to_string(line) + ": unknown key 'look'\n");
    const Outcome missing = Start({"import", dir / "none.toml"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("none.toml"), std::string::npos);

    // Takes out the 9 characters of the line end and the faulty key. The text is now valid but
    // still has the delay of 10, so the dry run has a real change to announce.
    text.replace(text.find("\nlook = 1"), 9, "");
    WriteFile(bad, text);
    const Outcome dry = Start({"import", "--dry-run", bad});
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_NE(dry.out.find("would write " + (dir / "home/GENERAL.DAT")), std::string::npos)
        << dry.out;

    EXPECT_EQ(ReadFile(dir / "home/GENERAL.DAT"), before_general);
    EXPECT_EQ(ReadFile(dir / "home/MENU0000.DAT"), before_menu);
    // A default-constructed iterator is the end, so the distance is the number of entries. The
    // runs above must not have put anything here either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "empty"), {}), 0);

    // The same text without --dry-run does change the settings, which shows that the unchanged
    // files above were not just a text with nothing new in it.
    ASSERT_EQ(Start({"import", bad}).status, 0);
    EXPECT_NE(ReadFile(dir / "home/GENERAL.DAT"), before_general);
}

TEST_F(ProgramTest, ADirectoryThatCannotBeWrittenIsReportedAndKeepsItsFiles) {
    // Only root may switch to another user, and root's own writes would not be stopped by the
    // permissions set below.
    if (geteuid() != 0 || access("/usr/bin/setpriv", X_OK) != 0) {
        GTEST_SKIP() << "needs root and setpriv to run the program as nobody";
    }
    FillHome();
    const std::string text = dir / "menus.toml";
    ASSERT_EQ(Start({"export", "-o", text}).status, 0);
    // nobody may pass through the test directory and read the text, not write the menus.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all |
                                                 std::filesystem::perms::others_exec);
    // Others may list and enter the directory but not write to it, so replacing a menu file is
    // what must fail.
    std::filesystem::permissions(dir / "home", std::filesystem::perms::owner_all |
                                                   std::filesystem::perms::others_read |
                                                   std::filesystem::perms::others_exec);
    std::filesystem::permissions(text, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::others_read);
    const std::string before = ReadFile(dir / "home/MENU0000.DAT");
    const Outcome refused =
        Start({"--home", dir / "home", "import", text},
              {"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"});
    EXPECT_EQ(refused.status, 1);
    // The comparison covers the whole error output: the program reports the main menu's file,
    // though the text holds settings too, and adds no second message.
    EXPECT_EQ(refused.err, "ombrelin-menus: " + (dir / "home/MENU0000.DAT") + ": access denied\n");
    EXPECT_EQ(ReadFile(dir / "home/MENU0000.DAT"), before);
}

#endif

} // namespace
