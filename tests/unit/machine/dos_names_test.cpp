// DOS paths and names against host names: parsing, the DOS spelling of host names, case-blind
// and '?' matching, search patterns and attribute masks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/dos/dos_attributes.h"
#include "machine/dos/dos_path.h"
#include "machine/dos/find_files.h"

namespace {

using machine::NameMatch;

// Checks the functions that translate between DOS names and host names, with plain strings and
// numbers as input and no files or fixture. They cover splitting a path, spelling a host name in
// code page 437, comparing the two kinds of name, and filtering a search by pattern and
// attributes. The spelling and the comparison are tied together: the DOS name made from a host
// name must match that host name exactly. The table rows are independent of each other, so new
// ones can go anywhere.
TEST(DosPathTest, ParsesDriveRootAndNames) {
    struct Case {
        std::string path;
        std::optional<int> drive;
        bool bad_drive;
        bool absolute;
        std::vector<std::string> names;
    };
    // Drives count from 0 here, so C: is 2 and M: is 12. A bad drive letter is flagged, yet the
    // rest of the path is still parsed. Doubled and trailing separators give no empty names, and
    // ".." is kept as a name for the caller to resolve.
    const Case cases[] = {
        {"C:\\MENU\\GENERAL.DAT", 2, false, true, {"MENU", "GENERAL.DAT"}},
        {"d:apps", 3, false, false, {"apps"}},
        {"\\", std::nullopt, false, true, {}},
        {"a/b\\\\c\\", std::nullopt, false, false, {"a", "b", "c"}},
        {"..\\x", std::nullopt, false, false, {"..", "x"}},
        {"M:", 12, false, false, {}},
        {"1:\\x", std::nullopt, true, true, {"x"}},
        {"", std::nullopt, false, false, {}},
    };
    for (const Case& c : cases) {
        const machine::DosPath parsed = machine::ParseDosPath(c.path);
        EXPECT_EQ(parsed.drive, c.drive) << c.path;
        EXPECT_EQ(parsed.bad_drive, c.bad_drive) << c.path;
        EXPECT_EQ(parsed.absolute, c.absolute) << c.path;
        EXPECT_EQ(parsed.names, c.names) << c.path;
    }
}

TEST(DosPathTest, HostNamesShowInCodePage437WithQuestionMarksForTheRest) {
    struct Case {
        std::string host;
        std::string dos;
    };
    // A valid character gives one question mark however many bytes it has, so six bytes of CJK
    // become two. Bytes that are not UTF-8 give one each.
    const Case cases[] = {
        {"Notes.txt", "Notes.txt"},
        {"caf\xC3\xA9", "caf\x82"},                 // é is 82h
        {"\xE6\x97\xA5\xE6\x9C\xAC.txt", "??.txt"}, // two CJK characters
        {"bad\xFF\xFEname", "bad??name"},           // bytes that are not UTF-8
        {"a\\b:c", "a?b?c"},                        // DOS separators
        {"\xE2\x98\xBA", "\x01"},                   // the smiley glyph is byte 01h
    };
    for (const Case& c : cases) {
        EXPECT_EQ(machine::DosNameOf(c.host), c.dos) << c.host;
        // The shown name has to lead back to its entry as an exact match, because a case-blind one
        // could lose to another entry.
        EXPECT_EQ(machine::MatchName(c.dos, c.host), NameMatch::Exact) << c.host;
    }
}

TEST(DosPathTest, MatchesNamesExactlyOrWithoutCase) {
    struct Case {
        std::string dos;
        std::string host;
        NameMatch expected;
    };
    // Case folding covers the accented letters of the code page too, but it changes case only and
    // does not strip accents. A name must match over its full length, so neither side may be a
    // mere beginning of the other.
    const Case cases[] = {
        {"GENERAL.DAT", "GENERAL.DAT", NameMatch::Exact},
        {"general.dat", "GENERAL.DAT", NameMatch::CaseBlind},
        {"\x90T\x90", "\xC3\xA9t\xC3\xA9", NameMatch::CaseBlind}, // ÉTÉ finds été
        {"\x8E", "\xC3\xA4", NameMatch::CaseBlind},               // Ä finds ä
        {"?", "\xE6\x97\xA5", NameMatch::Exact},                  // one unrepresentable char
        {"?", "ab", NameMatch::None},                             // '?' stands for one only
        {"a", "\xE6\x97\xA5", NameMatch::None},
        {"?", "?", NameMatch::Exact},
        {"file", "file.txt", NameMatch::None},
        {"file.txt", "file", NameMatch::None},
        {"\x82", "E", NameMatch::None}, // é is not E
    };
    for (const Case& c : cases) {
        EXPECT_EQ(machine::MatchName(c.dos, c.host), c.expected) << c.dos << " / " << c.host;
    }
}

TEST(DosPathTest, KnowsDeviceNamesAndValidNewNames) {
    EXPECT_EQ(machine::DeviceNamed("nul"), machine::DosDevice::Nul);
    EXPECT_EQ(machine::DeviceNamed("PRN"), machine::DosDevice::Printer);
    EXPECT_EQ(machine::DeviceNamed("Lpt2"), machine::DosDevice::Printer);
    EXPECT_EQ(machine::DeviceNamed("COM4"), machine::DosDevice::Serial);
    // The whole name has to be the device's: with an extension it is an ordinary file.
    EXPECT_EQ(machine::DeviceNamed("prn.txt"), machine::DosDevice::None);
    EXPECT_EQ(machine::DeviceNamed("COM5"), machine::DosDevice::None);

    // Names are not held to eight characters and an extension of three, and bytes above 7Fh are
    // accepted.
    for (const std::string name : {"a b.txt", "very long name with spaces.text", "\x82t\x82"}) {
        EXPECT_TRUE(machine::IsValidNewName(name)) << name;
    }
    // The last name holds a tab, a control character, followed by "here".
    for (const std::string name : {"", ".", "..", "a*", "a?", "a:b", "tab\there"}) {
        EXPECT_FALSE(machine::IsValidNewName(name)) << name;
    }
}

TEST(DosPathTest, SplitsAndJoinsHostPaths) {
    // Empty parts and "." drop out and ".." removes the part before it: c goes, leaving a, b, d.
    // This works on the text alone, so none of these directories has to exist.
    EXPECT_EQ(machine::SplitHostPath("/a//b/./c/../d/"), (std::vector<std::string>{"a", "b", "d"}));
    // There is nothing above the root to remove, so the ".." is dropped.
    EXPECT_EQ(machine::SplitHostPath("/../a"), (std::vector<std::string>{"a"}));
    // A base that is already "/" must not lead to a doubled slash.
    EXPECT_EQ(machine::HostPathOf("/", {"a", "b"}), "/a/b");
    EXPECT_EQ(machine::HostPathOf("/home/u", {}), "/home/u");
    EXPECT_EQ(machine::HostPathOf("", {}), "/");
}

TEST(FindPatternTest, MatchesWildcardsWithoutCase) {
    struct Case {
        std::string pattern;
        std::string name;
        bool expected;
    };
    // Each question mark needs a character of its own: 0A00 fills all four, while the single 0 of
    // MENU0.DAT leaves three unfilled. A pattern must also use up the whole name, so *.DAT fails
    // on menu.dat.bak.
    const Case cases[] = {
        {"*.*", "README", true}, // every name, also without a dot
        {"*.*", "archive.tar.gz", true},
        {"*.*", "..", true},
        {"*", ".hidden", true},
        {"*.DAT", "menu0000.dat", true},
        {"*.DAT", "menu.dat.bak", false},
        {"MENU????.DAT", "MENU0A00.DAT", true},
        {"MENU????.DAT", "MENU0.DAT", false},
        {"notes.*", "notes", true}, // NAME.* finds NAME too
        {"*.", "Makefile", true},   // NAME. finds names without a dot
        {"*.", "a.b", false},
        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXbYY", false},
        {"??.txt", "??.txt", true},
        {"", "x", false},
        {".", "..", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(machine::MatchesPattern(c.pattern, c.name), c.expected)
            << c.pattern << " / " << c.name;
    }
}

TEST(FindPatternTest, AttributeMaskPassesOnlyWhatItNames) {
    using namespace machine;
    struct Case {
        uint8_t attribute;
        uint8_t mask;
        bool expected;
    };
    // Hidden, system and directory entries need their own bit in the mask, while read-only and
    // archive never keep an entry out. Mask 33h has the hidden (02h) and directory (10h) bits but
    // not system (04h). The volume label bit alone passes nothing, yet beside the directory bit it
    // does no harm.
    const Case cases[] = {
        {0x00, 0x00, true},
        {kAttrReadOnly | kAttrArchive, 0x00, true},
        {kAttrHidden, 0x00, false},
        {kAttrDirectory, 0x00, false},
        {kAttrSystem, 0x33, false}, // the browser's mask leaves system entries out
        {kAttrHidden | kAttrDirectory, 0x33, true},
        {kAttrHidden | kAttrSystem, 0x06, true},
        {0x00, kAttrVolumeLabel, false}, // only a volume label, and there is none
        {kAttrDirectory, kAttrDirectory | kAttrVolumeLabel, true},
    };
    for (const Case& c : cases) {
        // The casts make the bytes print as numbers instead of characters.
        EXPECT_EQ(PassesMask(c.attribute, c.mask), c.expected)
            << "attribute " << int{c.attribute} << " mask " << int{c.mask};
    }
}

} // namespace
