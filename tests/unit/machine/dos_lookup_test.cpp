// DOS paths looked up on the host: case-blind, shown as the host spells them, never above the
// drive's directory, and every host name reachable by the name DOS shows for it.
#include <gtest/gtest.h>

#include "dos_fixture.h"

namespace {

using namespace machine;
using dos_test::DosTest;
using dos_test::WriteHostFile;

// Drives the DOS path lookup against real entries made under a temporary directory, whose c, e and
// m directories serve as drives C:, E: and M:. Tests lay out host entries, call the DOS services,
// then compare the error code and the spelling that comes back. Current directories are kept
// between calls, so within one test the later steps depend on the earlier ones. The tests of the
// starting place fill in config before their first call of Dos().
std::string CurrentDirectory(machine::Dos& dos, uint8_t drive = 0) {
    std::string directory;
    EXPECT_EQ(dos.GetCurrentDirectory(drive, directory), kDosOk);
    return directory;
}

TEST_F(DosTest, ChangeDirectoryIgnoresCaseAndShowsTheHostSpelling) {
    dos_test::fs::create_directories(temp.Path() / "c/Apps/Ledger 2024");
    dos_test::fs::create_directories(temp.Path() / "c/other");
    struct Case {
        std::string path;
        DosError error;
        std::string directory; // afterwards
    };
    // The rows run in order on one machine, each starting where the row before ended. A refused
    // change must leave the directory alone, which is why both missing paths still show Apps. The
    // OTHER row starts at the root, goes down two levels, climbs back two and ends in other.
    const Case cases[] = {
        {"\\APPS\\LEDGER 2024", kDosOk, "Apps\\Ledger 2024"},
        {"..", kDosOk, "Apps"},
        {"..\\..\\..\\..", kDosOk, ""}, // ".." stops at the drive's root
        {"apps/ledger 2024/../../OTHER", kDosOk, "other"},
        {"\\", kDosOk, ""},
        {"apps\\", kDosOk, "Apps"},
        {".", kDosOk, "Apps"},
        {"missing", kDosPathNotFound, "Apps"},
        {"\\missing\\deeper", kDosPathNotFound, "Apps"},
        {"C:\\Apps\\Ledger 2024\\..\\..", kDosOk, ""},
        {"", kDosPathNotFound, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Dos().ChangeDirectory(c.path), c.error) << c.path;
        EXPECT_EQ(CurrentDirectory(Dos()), c.directory) << c.path;
    }
}

TEST_F(DosTest, ChangeDirectoryRefusesFilesAndDrivesOutsideTheTable) {
    WriteHostFile(temp / "c/file.txt", "x");
    EXPECT_EQ(Dos().ChangeDirectory("file.txt"), kDosPathNotFound);
    EXPECT_EQ(Dos().ChangeDirectory("Q:\\"), kDosPathNotFound);
    // A question mark stands for a character in names, but is no drive letter.
    EXPECT_EQ(Dos().ChangeDirectory("?:\\"), kDosPathNotFound);
}

TEST_F(DosTest, AnExactSpellingWinsOverACaseBlindOne) {
    // These three names differ only in case, so the test needs a host file system that keeps them
    // apart.
    WriteHostFile(temp / "c/readme", "lower");
    WriteHostFile(temp / "c/README", "upper");
    WriteHostFile(temp / "c/ReadMe", "mixed");
    struct Case {
        std::string name;
        std::string content;
    };
    // Byte order puts capitals first: R (52h) comes before r (72h), and README before ReadMe
    // because E (45h) comes before e (65h).
    const Case cases[] = {
        {"readme", "lower"},
        {"README", "upper"},
        {"ReadMe", "mixed"},
        {"rEADME", "upper"}, // none exact: the first in byte order
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DosRead(c.name), c.content) << c.name;
    }
}

TEST_F(DosTest, UnrepresentableHostNamesRoundTripThroughTheirDosNames) {
    const std::string cjk = "\xE6\x97\xA5\xE8\xAA\x8C"; // two CJK characters
    const std::string latin1 = "caf\xE9";               // not UTF-8
    dos_test::fs::create_directory(temp.Path() / "c" / cjk);
    WriteHostFile(temp / ("c/" + cjk + "/notes.txt"), "inside");
    WriteHostFile(temp / ("c/" + latin1), "latin-1 name");

    FindRecord record;
    std::vector<std::string> names;
    // The mask has to let directories through, or the CJK entry would not be listed.
    for (DosError error = Dos().FindFirst("*.*", 0x33, record); error == kDosOk;
         error = Dos().FindNext(record)) {
        names.push_back(record.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"caf?", "??"})); // in host byte order

    EXPECT_EQ(DosRead("??\\NOTES.TXT"), "inside");
    EXPECT_EQ(DosRead("caf?"), "latin-1 name");
    // From here on relative names are looked up inside the CJK directory, so the write below needs
    // its leading backslash to reach the root.
    ASSERT_EQ(Dos().ChangeDirectory("??"), kDosOk);
    EXPECT_EQ(CurrentDirectory(Dos()), "??");
    // Writing through the shown name replaces the real entry instead of making a new one.
    ASSERT_EQ(DosWrite("\\caf?", "rewritten"), kDosOk);
    EXPECT_EQ(dos_test::ReadHostFile(temp / ("c/" + latin1)), "rewritten");
    // A write that took the question mark literally would leave a third entry here.
    EXPECT_EQ(dos_test::HostNames(temp / "c"), (std::vector<std::string>{latin1, cjk}));
}

TEST_F(DosTest, EachDriveKeepsItsOwnCurrentDirectory) {
    dos_test::fs::create_directories(temp.Path() / "c/one");
    dos_test::fs::create_directories(temp.Path() / "e/two/three");
    ASSERT_EQ(Dos().ChangeDirectory("one"), kDosOk);
    ASSERT_EQ(Dos().ChangeDirectory("E:\\TWO"), kDosOk); // another drive's, not the current
    EXPECT_EQ(Dos().GetCurrentDrive(), kDriveC);
    ASSERT_EQ(Dos().ChangeDirectory("e:three"), kDosOk); // relative to E:'s own directory
    EXPECT_EQ(CurrentDirectory(Dos(), 0), "one");
    EXPECT_EQ(CurrentDirectory(Dos(), 3), "one"); // 3 = C:
    // Drive numbers count from 1 for A:, so 5 is E:, while 0 means the current drive, still C: at
    // this point.
    EXPECT_EQ(CurrentDirectory(Dos(), 5), "two\\three");
    Dos().SetCurrentDrive(dos_test::kDriveE);
    EXPECT_EQ(CurrentDirectory(Dos()), "two\\three");
    WriteHostFile(temp / "e/two/three/here.txt", "on E:");
    EXPECT_EQ(DosRead("here.txt"), "on E:");
    std::string directory;
    EXPECT_EQ(Dos().GetCurrentDirectory(2, directory), kDosInvalidDrive); // B: is not there
}

TEST_F(DosTest, StartsInTheWorkingDirectoryOnTheDriveThatHoldsItMostClosely) {
    dos_test::fs::create_directories(temp.Path() / "m/sub");
    // Both A: and M: now contain the start directory. The deeper drive root must win, or the
    // answer would be A: with m\sub.
    config.drives[0] = temp.Path().string(); // A: holds every other drive
    config.start_directory = temp / "m/sub";
    EXPECT_EQ(Dos().GetCurrentDrive(), kDriveM);
    EXPECT_EQ(CurrentDirectory(Dos()), "sub");
    // The program path follows the program directory and not the current one, so sub does not
    // appear in it.
    EXPECT_EQ(Dos().ProgramPath(), "M:\\OMBRELIN.EXE");
}

TEST_F(DosTest, StartsInTheProgramDirectoryWhenNoDriveHoldsTheWorkingOne) {
    config.start_directory = "/somewhere/else";
    EXPECT_EQ(Dos().GetCurrentDrive(), kDriveM);
    EXPECT_EQ(CurrentDirectory(Dos()), "");
}

TEST_F(DosTest, ProgramPathIsTheDosPathOfTheProgramDirectory) {
    dos_test::fs::create_directories(temp.Path() / "e/Menu Data");
    config.program_directory = temp / "e/Menu Data";
    EXPECT_EQ(Dos().ProgramPath(), "E:\\Menu Data\\OMBRELIN.EXE");
}

} // namespace
