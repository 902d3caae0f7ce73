// Find first and find next on host directories: the attribute mask, "." and "..", patterns,
// and what the record holds.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "dos_fixture.h"

namespace {

using namespace machine;
using dos_test::DosTest;
using dos_test::WriteHostFile;

class FindTest : public DosTest {
protected:
    // The base class has already made "c" when this runs. The leading dot makes .hidden a hidden
    // file and mode 0444 makes Locked.dat read-only. Notes.TXT holds 5 bytes, a size checked
    // later, and the mixed case shows that records keep the host's spelling.
    FindTest() {
        dos_test::fs::create_directories(temp.Path() / "c/Sub/Deeper");
        WriteHostFile(temp / "c/Sub/Notes.TXT", "12345");
        WriteHostFile(temp / "c/Sub/.hidden", "");
        WriteHostFile(temp / "c/Sub/readme", "");
        WriteHostFile(temp / "c/Sub/Locked.dat", "");
        ::chmod((temp / "c/Sub/Locked.dat").c_str(), 0444);
    }

    // The names found, each followed by its attribute byte in hex.
    std::vector<std::string> Find(const std::string& pattern, uint8_t mask,
                                  FindDetail detail = FindDetail::Full) {
        std::vector<std::string> found;
        FindRecord record;
        DosError error = Dos().FindFirst(pattern, mask, record, detail);
        // The record carries the search from one call to the next, so the same object has to be
        // passed back each time.
        for (; error == kDosOk; error = Dos().FindNext(record)) {
            char attribute[4];
            std::snprintf(attribute, sizeof attribute, "%02X", record.attribute);
            found.push_back(record.name + " " + attribute);
            if (detail == FindDetail::NamesAndKinds) {
                // The three are unsigned, so one comparison with 0 checks that none of them was
                // filled in.
                EXPECT_EQ(record.size + record.time + record.date, 0U) << record.name;
            }
        }
        // Running out is the one accepted end, also when nothing matched at all. A search in a
        // missing directory ends differently, so it cannot go through this helper.
        EXPECT_EQ(error, kDosNoMoreFiles) << pattern;
        return found;
    }
};

TEST_F(FindTest, MaskDecidesWhichEntriesShow) {
    using List = std::vector<std::string>;
    struct Case {
        std::string pattern;
        uint8_t mask;
        List expected;
    };
    // The mask admits hidden (02), system (04) and directory (10) entries. Read-only (01) and
    // archive (20) never exclude one, so Locked.dat, 21, shows even with mask 0, while .hidden,
    // 22, needs the 02 in 0x33. "*.*" also matches names without a dot, such as readme, and the
    // order of the names is part of the expectation.
    const Case cases[] = {
        {"SUB\\*.*", 0x33,
         List{". 10", ".. 10", ".hidden 22", "Deeper 10", "Locked.dat 21", "Notes.TXT 20",
              "readme 20"}},
        {"sub\\*.*", 0x00, List{"Locked.dat 21", "Notes.TXT 20", "readme 20"}},
        {"sub\\*.*", 0x10,
         List{". 10", ".. 10", "Deeper 10", "Locked.dat 21", "Notes.TXT 20", "readme 20"}},
        {"sub\\*.txt", 0x33, List{"Notes.TXT 20"}},
        {"sub\\read*.*", 0x33, List{"readme 20"}},
        {"sub\\?OTES.*", 0x33, List{"Notes.TXT 20"}},
        {"sub\\*.*", 0x08, List{}},        // the volume label: there is none
        {"C:\\*.*", 0x33, List{"Sub 10"}}, // no "." or ".." at a drive's root
    };
    for (const Case& c : cases) {
        // int{} makes the mask print as a number; a uint8_t would print as a character.
        EXPECT_EQ(Find(c.pattern, c.mask), c.expected) << c.pattern << " mask " << int{c.mask};
    }
}

TEST_F(FindTest, AttributesTheProgramSetAreFoundInEitherDetail) {
    WriteHostFile(temp / "c/Sub/Kernel.sys", "");
    ASSERT_EQ(Dos().SetAttributes("sub\\Kernel.sys", kAttrSystem), kDosOk);
    ASSERT_EQ(Dos().SetAttributes("sub\\readme", kAttrHidden | kAttrArchive), kDosOk);
    // Only hidden is passed, and the directory bit stays by itself: the search below shows 10 | 02
    // = 12.
    ASSERT_EQ(Dos().SetAttributes("sub\\Deeper", kAttrHidden), kDosOk);
    // Create adds the archive bit, so this file is found as 20 | 02 = 22. SetAttributes stores
    // just what it is given, which is why Kernel.sys is 04.
    ASSERT_EQ(DosWrite("sub\\Made.bat", "x", kAttrHidden), kDosOk);
    using List = std::vector<std::string>;
    // 0x33 lacks the system bit, so Kernel.sys is missing from those lists. 0x04 lacks hidden and
    // directory, so readme, Made.bat, Deeper and the dot entries drop out. The lesser detail must
    // still give the stored hidden and system bits, or the two kinds of search would find
    // different files.
    const struct {
        FindDetail detail;
        uint8_t mask;
        List expected;
    } cases[] = {
        {FindDetail::Full, 0x33,
         List{". 10", ".. 10", ".hidden 22", "Deeper 12", "Locked.dat 21", "Made.bat 22",
              "Notes.TXT 20", "readme 22"}},
        {FindDetail::Full, 0x04, List{"Kernel.sys 04", "Locked.dat 21", "Notes.TXT 20"}},
        // Read-only is left out with the size, the time and the date.
        {FindDetail::NamesAndKinds, 0x33,
         List{". 10", ".. 10", ".hidden 22", "Deeper 12", "Locked.dat 20", "Made.bat 22",
              "Notes.TXT 20", "readme 22"}},
        {FindDetail::NamesAndKinds, 0x04, List{"Kernel.sys 04", "Locked.dat 20", "Notes.TXT 20"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Find("sub\\*.*", c.mask, c.detail), c.expected)
            << "mask " << int{c.mask} << (c.detail == FindDetail::Full ? " full" : " names");
    }
}

// A file of nobody's own in a directory nobody may not write: the directory cannot be marked,
// so the bits are not stored at all, and a search and a look-up of the file agree on them.
TEST_F(FindTest, BitsThatCannotBeFoundByASearchAreNotStored) {
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || nobody == nullptr) {
        GTEST_SKIP() << "needs root, to give a file to nobody in a directory of root's";
    }
    const std::string file = temp / "c/Sub/Theirs.txt";
    WriteHostFile(file, "");
    ASSERT_EQ(::chown(file.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    // Nobody needs search permission on each directory down to the file, but must not be able to
    // write in them; 0755 owned by root gives exactly that.
    for (const char* directory : {"", "/c", "/c/Sub"}) {
        ASSERT_EQ(::chmod((temp.Path().string() + directory).c_str(), 0755), 0);
    }
    // Giving up root cannot be undone, so it happens in a child process. The child ends with
    // _exit, which skips destructors: the fixture's would remove the temporary directory the
    // parent still uses.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, because after setuid the process no longer has the right to change
        // it.
        if (::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) {
            ::_exit(2);
        }
        uint8_t looked_up = 0;
        // The call reports success although the hidden bit is not kept; both look-ups below must
        // then show the archive bit alone. Dos() is first built here, already running as nobody.
        const bool set = Dos().SetAttributes("sub\\Theirs.txt", kAttrHidden) == kDosOk;
        const bool got = Dos().GetAttributes("sub\\Theirs.txt", looked_up) == kDosOk;
        FindRecord record;
        const bool found = Dos().FindFirst("sub\\Theirs.txt", 0x33, record) == kDosOk;
        ::_exit(set && got && found && looked_up == kAttrArchive && record.attribute == looked_up
                    ? 0
                    : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the search and the look-up differ; 2: not nobody";
}

TEST_F(FindTest, LinksAreWhatTheyLeadToAndLinksToNothingAreLeftOut) {
    const std::string sub = temp / "c/Sub";
    // The targets are relative, so the host resolves them from c/Sub, where the links are.
    ASSERT_EQ(::symlink("Deeper", (sub + "/ToDir").c_str()), 0);
    ASSERT_EQ(::symlink("Notes.TXT", (sub + "/ToFile").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", (sub + "/ToNothing").c_str()), 0);
    // The lesser detail must look through links too, or ToDir would lose its directory bit and
    // ToNothing would appear.
    for (const FindDetail detail : {FindDetail::Full, FindDetail::NamesAndKinds}) {
        EXPECT_EQ(Find("sub\\to*", 0x10, detail),
                  (std::vector<std::string>{"ToDir 10", "ToFile 20"}));
    }
}

TEST_F(FindTest, RecordHoldsSizeTimeAndDate) {
    // 2021-03-04 05:06:08 local time.
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, so 121 and 2 are March 2021. The -1 in tm_isdst
    // lets mktime work out daylight saving for that date.
    local.tm_year = 121;
    local.tm_mon = 2;
    local.tm_mday = 4;
    local.tm_hour = 5;
    local.tm_min = 6;
    local.tm_sec = 8;
    local.tm_isdst = -1;
    const timeval times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(::utimes((temp / "c/Sub/Notes.TXT").c_str(), times), 0);

    FindRecord record;
    ASSERT_EQ(Dos().FindFirst("SUB\\NOTES.TXT", 0, record), kDosOk);
    EXPECT_EQ(record.name, "Notes.TXT");
    EXPECT_EQ(record.size, 5u);
    // The hour is in the top five bits, then the minute, then the seconds in steps of two: 8
    // seconds is stored as 4, and an odd second could not be represented.
    EXPECT_EQ(record.time, 5 << 11 | 6 << 5 | 4);
    // The year counts from 1980, so 2021 is 41. The month counts from 1 here, unlike tm_mon.
    EXPECT_EQ(record.date, 41 << 9 | 3 << 5 | 4);
    EXPECT_EQ(Dos().FindNext(record), kDosNoMoreFiles);
    // Asking again after the end must give the same answer, not start the search over.
    EXPECT_EQ(Dos().FindNext(record), kDosNoMoreFiles);
}

TEST_F(FindTest, SearchesFollowTheCurrentDirectoryAndReportMissingOnes) {
    ASSERT_EQ(Dos().ChangeDirectory("sub\\deeper"), kDosOk);
    // A pattern without a path searches the current directory. Deeper is empty, yet it still has
    // its two dot entries because it is not a drive's root.
    EXPECT_EQ(Find("*.*", 0x33), (std::vector<std::string>{". 10", ".. 10"}));
    FindRecord record;
    EXPECT_EQ(Dos().FindFirst("..\\NOTES.*", 0, record), kDosOk);
    EXPECT_EQ(record.name, "Notes.TXT");
    // A missing directory is told apart from a pattern that matches nothing, which is the next
    // case.
    EXPECT_EQ(Dos().FindFirst("\\nowhere\\*.*", 0x33, record), kDosPathNotFound);
    EXPECT_EQ(Dos().FindFirst("nothing*.*", 0x33, record), kDosNoMoreFiles);
    // The search that filled this record had already failed, and continuing it must be harmless.
    EXPECT_EQ(Dos().FindNext(record), kDosNoMoreFiles);
}

TEST_F(FindTest, SpecialEntriesAreSystemEntries) {
    ASSERT_EQ(::mkfifo((temp / "c/Sub/pipe").c_str(), 0600), 0);
    // 0x33 has no system bit, so the FIFO stays out; the next line asks for that bit and finds it.
    EXPECT_EQ(Find("sub\\pipe", 0x33), std::vector<std::string>{});
    EXPECT_EQ(Find("sub\\pipe", 0x04), std::vector<std::string>{"pipe 04"});
    uint16_t handle = 0;
    // On POSIX a plain open of a FIFO for reading waits until someone opens it for writing. No one
    // does here, so such an open would hang the test.
    EXPECT_EQ(Dos().Open("sub\\pipe", kOpenRead, handle), kDosAccessDenied); // and never blocks
}

} // namespace
