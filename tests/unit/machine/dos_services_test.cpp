// The rest of the DOS services: the date and time, the environment and running programs.
#include <gtest/gtest.h>

#include <ctime>

#include "dos_fixture.h"

namespace {

using namespace machine;
using dos_test::DosTest;

// Checks the DOS services that answer from the real host: its clock, its environment and its
// processes. The Exec tests go through the DOS layer, which turns DOS paths and code page 437
// arguments into host ones. The PosixProcessTest cases call the process runner directly. Both run
// real shell scripts, so they need a POSIX shell at /bin/sh or on the path.
TEST_F(DosTest, DateIsTodaysLocalDateWithItsWeekday) {
    std::tm before{};
    std::tm after{};
    DosDate date;
    do { // around midnight, ask again
        const std::time_t now = std::time(nullptr);
        localtime_r(&now, &before);
        date = Dos().GetDate();
        const std::time_t later = std::time(nullptr);
        localtime_r(&later, &after);
    } while (before.tm_mday != after.tm_mday);
    // The C library counts years from 1900 and months from 0, so both are shifted. Weekdays count
    // from 0 for Sunday on both sides.
    EXPECT_EQ(date.year, before.tm_year + 1900);
    EXPECT_EQ(date.month, before.tm_mon + 1);
    EXPECT_EQ(date.day, before.tm_mday);
    EXPECT_EQ(date.weekday, before.tm_wday);
    const DosTime time = Dos().GetTime();
    EXPECT_LT(time.hour, 24);
    EXPECT_LT(time.hundredths, 100);
}

TEST_F(DosTest, EnvironmentComesInCodePage437) {
    const dos_test::ScopedVariable comspec("COMSPEC",
                                           "/usr/bin/ombrelin-cmd --caf\xC3\xA9 \xE6\x97\xA5");
    EXPECT_EQ(Dos().GetEnvironment("COMSPEC"), "/usr/bin/ombrelin-cmd --caf\x82 ?");
    const dos_test::ScopedVariable missing("OMBRELIN_NOT_SET", nullptr);
    // A variable that is not set is told apart from an empty one.
    EXPECT_EQ(Dos().GetEnvironment("OMBRELIN_NOT_SET"), std::nullopt);
}

TEST_F(DosTest, ExecRunsInTheCurrentDirectoryAndGivesTheStatus) {
    config.drives[0] = "/"; // A: reaches /bin/sh
    dos_test::fs::create_directories(temp.Path() / "e/Work Dir");
    Dos().SetCurrentDrive(dos_test::kDriveE);
    ASSERT_EQ(Dos().ChangeDirectory("work dir"), kDosOk);
    int status = -1;
    // The relative file name is part of the check: where.txt lands in the directory the child was
    // started in.
    ASSERT_EQ(Dos().Exec("A:\\BIN\\SH", {"-c", "pwd -P > where.txt; exit 3"}, status), kDosOk);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(dos_test::ReadHostFile(temp / "e/Work Dir/where.txt"), temp / "e/Work Dir\n");
    ASSERT_EQ(host->children.size(), 1u);
    EXPECT_EQ(host->children[0].program, "/bin/sh");
}

TEST_F(DosTest, ExecFindsBareNamesOnThePathAndConvertsArguments) {
    int status = -1;
    // The shell takes the argument after its script as $0. The printf adds no newline, so the file
    // holds exactly the converted bytes.
    ASSERT_EQ(Dos().Exec("sh", {"-c", "printf %s \"$0\" > arg.txt", "caf\x82"}, status), kDosOk);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(dos_test::ReadHostFile(temp / "c/arg.txt"), "caf\xC3\xA9");
    EXPECT_EQ(Dos().Exec("ombrelin-no-such-program", {}, status), kDosFileNotFound);
    EXPECT_EQ(Dos().Exec("C:\\MISSING.EXE", {}, status), kDosFileNotFound);
}

TEST(PosixProcessTest, ReportsHowTheChildEnded) {
    struct Case {
        std::string script;
        int status;
    };
    // A child ended by a signal reports 128 plus the signal number, as shells do: TERM is 15 and
    // gives 143.
    const Case cases[] = {
        {"exit 0", 0},
        {"exit 255", 255},
        {"kill -TERM $$", 128 + 15},
    };
    for (const Case& c : cases) {
        const machine::ChildProcess child{"/bin/sh", {"-c", c.script}, "/"};
        EXPECT_EQ(host::posix::RunProcess(child, ""), c.status) << c.script;
    }
    // A child that could not be started gives -1, which no exit status from 0 to 255 can be
    // mistaken for.
    EXPECT_EQ(host::posix::RunProcess({"/bin/sh", {"-c", "exit 0"}, "/no/such/dir"}, ""), -1);
    EXPECT_EQ(host::posix::RunProcess({"/no/such/program", {}, "/"}, ""), -1);
}

TEST(PosixProcessTest, RedirectsOutputToALog) {
    dos_test::TempDir temp;
    const std::string log = temp / "child.log";
    // The cat would wait for ever if the child shared a terminal's input.
    const machine::ChildProcess child{"/bin/sh", {"-c", "echo out; echo err >&2; cat"}, "/"};
    EXPECT_EQ(host::posix::RunProcess(child, log), 0); // cat reads /dev/null and ends
    EXPECT_EQ(dos_test::ReadHostFile(log), "out\nerr\n");
}

} // namespace
