// DOS attributes on host files: read-only as the write permission, hidden, system and archive
// in an extended attribute (or nowhere, silently, where the file system has none), dot-files
// hidden, directories from the entry type; and the packed time and date words.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "dos_fixture.h"

namespace {

using namespace machine;
using dos_test::DosTest;

// Stores no attribute bits, like a file system without extended attributes.
class NoXattrFileSystem final : public host::posix::PosixFileSystem {
public:
    // Both overrides fail softly: reading reports that nothing is stored and storing reports
    // failure, while the rest of PosixFileSystem, permissions included, stays as it is.
    std::optional<uint8_t> GetStoredAttributes(const std::string&) override { return std::nullopt; }
    bool SetStoredAttributes(const std::string&, std::optional<uint8_t>) override { return false; }
};

// Looks at the mode bit instead of trying to open the file, so the answer is the same for root,
// whom permissions do not stop. A failed stat counts as not writable.
bool OwnerMayWrite(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) != 0;
}

TEST(DosWordsTest, PacksTimeAndDateAndClampsToTheirRange) {
    struct Case {
        HostDateTime time;
        uint16_t time_word;
        uint16_t date_word;
    };
    // The time word is hour << 11 | minute << 5 | second / 2, so 59 seconds give 29. The date word
    // is (year - 1980) << 9 | month << 5 | day, so 2024 gives 44. A year past 2107 (1980 + 127)
    // becomes the last moment of 2107 as a whole, while in a valid year each field is clamped
    // alone: month 13 gives 12 and day 0 gives 1.
    const Case cases[] = {
        {{1980, 1, 1, 0, 0, 0, 0, 2}, 0x0000, 0x0021},
        {{2024, 2, 29, 13, 45, 59, 0, 4}, 13 << 11 | 45 << 5 | 29, 44 << 9 | 2 << 5 | 29},
        {{1970, 6, 15, 12, 0, 0, 0, 1}, 0x0000, 0x0021}, // before 1980: its first moment
        {{2200, 1, 1, 0, 0, 0, 0, 0}, 23 << 11 | 59 << 5 | 29, 127 << 9 | 12 << 5 | 31},
        {{2000, 13, 0, 25, 61, 61, 0, 0}, 23 << 11 | 59 << 5 | 29, 20 << 9 | 12 << 5 | 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DosTimeWord(c.time), c.time_word) << c.time.year << "-" << c.time.month;
        EXPECT_EQ(DosDateWord(c.time), c.date_word) << c.time.year << "-" << c.time.month;
    }
}

TEST_F(DosTest, AttributesRoundTripThroughPermissionAndExtendedAttribute) {
    dos_test::WriteHostFile(temp / "c/GENERAL.DAT", "x");
    struct Case {
        uint8_t set;
        uint8_t expected;
        bool writable;
    };
    // The rows run in order on one file, so a row after a read-only one also proves that write
    // permission comes back. The zero row must read back as 0, not as the archive bit that a file
    // without stored attributes shows.
    const Case cases[] = {
        {kAttrReadOnly | kAttrHidden, kAttrReadOnly | kAttrHidden, false},
        {kAttrArchive, kAttrArchive, true},
        {kAttrSystem, kAttrSystem, true},
        {0, 0, true},
        {kAttrReadOnly | kAttrArchive, kAttrReadOnly | kAttrArchive, false},
        {kAttrHidden | kAttrArchive, kAttrHidden | kAttrArchive, true},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Dos().SetAttributes("C:\\general.dat", c.set), kDosOk) << int{c.set};
        // Starts with a value that no row expects, so an output left unset shows as a mismatch.
        uint8_t attributes = 0xFF;
        ASSERT_EQ(Dos().GetAttributes("\\GENERAL.DAT", attributes), kDosOk);
        EXPECT_EQ(attributes, c.expected) << "set " << int{c.set};
        EXPECT_EQ(OwnerMayWrite(temp / "c/GENERAL.DAT"), c.writable) << "set " << int{c.set};
    }
}

TEST_F(DosTest, DotFilesAreHiddenAndDirectoriesAreDirectories) {
    dos_test::WriteHostFile(temp / "c/.profile", "x");
    dos_test::WriteHostFile(temp / "c/plain", "x");
    dos_test::fs::create_directory(temp / "c/Sub");
    struct Case {
        std::string path;
        uint8_t expected;
    };
    const Case cases[] = {
        {".profile", kAttrHidden | kAttrArchive}, // a plain file has the archive bit
        {"plain", kAttrArchive},
        {"sub", kAttrDirectory},
        {"C:\\", kAttrDirectory},
    };
    for (const Case& c : cases) {
        uint8_t attributes = 0xFF;
        ASSERT_EQ(Dos().GetAttributes(c.path, attributes), kDosOk) << c.path;
        EXPECT_EQ(attributes, c.expected) << c.path;
    }
    // A dot-file stays hidden when asked not to be.
    ASSERT_EQ(Dos().SetAttributes(".profile", kAttrArchive), kDosOk);
    uint8_t attributes = 0;
    ASSERT_EQ(Dos().GetAttributes(".profile", attributes), kDosOk);
    EXPECT_EQ(attributes, kAttrHidden | kAttrArchive);
}

TEST_F(DosTest, AttributesWithoutExtendedAttributesKeepReadOnlyAndGoOnSilently) {
    // Must come before the first Dos() call, which builds the services on *host and keeps them; a
    // later swap would destroy the host they were built on.
    host = std::make_unique<dos_test::FileHost>(std::make_unique<NoXattrFileSystem>());
    dos_test::WriteHostFile(temp / "c/GENERAL.DAT", "x");
    ASSERT_EQ(Dos().SetAttributes("GENERAL.DAT", kAttrReadOnly | kAttrHidden), kDosOk);
    uint8_t attributes = 0;
    ASSERT_EQ(Dos().GetAttributes("GENERAL.DAT", attributes), kDosOk);
    // Read-only survives because it is the write permission. Hidden had nowhere to go, and archive
    // is what a plain file shows when nothing is stored.
    EXPECT_EQ(attributes, kAttrReadOnly | kAttrArchive);
    ASSERT_EQ(DosWrite("NEW.DAT", "y", kAttrHidden), kDosOk);
    EXPECT_EQ(dos_test::ReadHostFile(temp / "c/NEW.DAT"), "y");
}

TEST_F(DosTest, RefusesAttributesThatCannotBeSetAndMissingFiles) {
    dos_test::WriteHostFile(temp / "c/f", "x");
    EXPECT_EQ(Dos().SetAttributes("f", kAttrDirectory), kDosAccessDenied);
    EXPECT_EQ(Dos().SetAttributes("f", kAttrVolumeLabel), kDosAccessDenied);
    uint8_t attributes = 0;
    EXPECT_EQ(Dos().GetAttributes("missing", attributes), kDosFileNotFound);
    // A missing last name is a missing file, but a missing directory before it is a missing path.
    EXPECT_EQ(Dos().GetAttributes("nodir\\f", attributes), kDosPathNotFound);
}

} // namespace
