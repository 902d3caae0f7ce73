// The drive table's configuration: the settings the user writes in DRIVES.CFG and
// OMBRELIN_DRIVES, the defaults, and how the POSIX host puts them together.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "dos_fixture.h"
#include "host/posix/dos_config_posix.h"
#include "machine/dos/drive_table.h"

namespace {

using namespace machine;

// Drives are numbered from A: as 0, so E: is 4 and F: is 5.
constexpr int kDriveE = 4;
constexpr int kDriveF = 5;

TEST(DriveSettingTest, ReadsALetterAndAnAbsoluteDirectory) {
    struct Case {
        std::string text;
        // Nothing means that the text is refused. That differs from a pair with an empty
        // directory, which is a valid setting.
        std::optional<std::pair<int, std::string>> expected;
    };
    // Colon, equals sign, blanks and a mix such as ":=" all separate the letter from the path.
    // Blanks and a CR at the ends are dropped, while those inside "/srv/my files" stay. "~/usb"
    // comes out unexpanded, since the parser is not given a home directory.
    const Case cases[] = {
        {"E: /mnt/usb", std::pair{kDriveE, "/mnt/usb"}},
        {"e:/mnt/usb", std::pair{kDriveE, "/mnt/usb"}},
        {"E=/mnt/usb", std::pair{kDriveE, "/mnt/usb"}},
        {"  F:=  /srv/my files  ", std::pair{kDriveF, "/srv/my files"}},
        {"E\t/mnt/usb\r", std::pair{kDriveE, "/mnt/usb"}},
        {"E: ~/usb", std::pair{kDriveE, "~/usb"}},
        {"E:", std::pair{kDriveE, ""}}, // takes E: away
        {"E: mnt/usb", std::nullopt},   // relative
        {"E: ~other/usb", std::nullopt},
        {"EX: /mnt", std::nullopt},
        {"1: /mnt", std::nullopt},
        {"/mnt/usb", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<DriveSetting> setting = ParseDriveSetting(c.text);
        // This must stop the test on a mismatch, because the lines below read c.expected whenever
        // a setting was parsed.
        ASSERT_EQ(setting.has_value(), c.expected.has_value()) << c.text;
        if (setting) {
            EXPECT_EQ(setting->drive, c.expected->first) << c.text;
            EXPECT_EQ(setting->host_directory, c.expected->second) << c.text;
        }
    }
}

TEST(DriveSettingTest, FileAndListSkipCommentsAndBadEntries) {
    // Six lines give two settings. The CR of the CR LF line is not kept, and the last line counts
    // without a line end.
    const auto file = ParseDriveFile("# my drives\n"
                                     "E: /mnt/usb\r\n"
                                     "\n"
                                     "nonsense\n"
                                     "   # indented comment\n"
                                     "F: /srv");
    ASSERT_EQ(file.size(), 2u);
    EXPECT_EQ(file[1].drive, kDriveF);
    EXPECT_EQ(file[1].host_directory, "/srv");
    // The empty entries, between ";;" and after the last ";", are skipped just like "bad".
    const auto list = ParseDriveList("E=/mnt/usb;;bad;F=/srv;");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].host_directory, "/mnt/usb");
}

TEST(DriveSettingTest, DefaultsAndChanges) {
    // The slash after the home directory is dropped, so D: becomes "/home/ann".
    DosConfig config = DefaultDosConfig("/home/ann/", "/home/ann/.local/share/ombrelin");
    EXPECT_EQ(config.drives[kDriveC], "/");
    EXPECT_EQ(config.drives[kDriveD], "/home/ann");
    EXPECT_EQ(config.drives[kDriveM], "/home/ann/.local/share/ombrelin");
    // Here "~" is replaced by the home directory given, and paths are tidied: "~/usb/" becomes
    // "/home/ann/usb" and "/data/../srv" becomes "/srv". "C=" empties the default of C:.
    ApplyDriveSettings(config, ParseDriveList("E=~/usb/;C=;D=/data/../srv"), "/home/ann");
    EXPECT_EQ(config.drives[kDriveE], "/home/ann/usb");
    EXPECT_EQ(config.drives[kDriveC], "");
    EXPECT_EQ(config.drives[kDriveD], "/srv");
}

TEST(DriveTableTest, TheDriveThatHoldsAPathMostCloselyShowsIt) {
    DosConfig config = DefaultDosConfig("/home/ann", "/home/ann/.local/share/ombrelin");
    // The directory of D:, "/home/ann", is a prefix of this text but not a parent directory of it,
    // so a comparison by characters alone would give files of E: to D:.
    config.drives[kDriveE] = "/home/ann2";
    const DriveTable table(config);
    struct Case {
        std::string host_path;
        int drive;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"/etc/passwd", kDriveC, {"etc", "passwd"}},
        {"/home/ann/notes", kDriveD, {"notes"}},
        {"/home/ann2/x", kDriveE, {"x"}}, // a whole name, not a prefix of one
        {"/home/ann/.local/share/ombrelin", kDriveM, {}},
        {"/", kDriveC, {}},
    };
    for (const Case& c : cases) {
        // C: is "/" and holds every absolute path, so the deepest directory has to win: the
        // program directory lies under C:, D: and M:, and M: shows it with no names left over.
        const std::optional<DriveLocation> location = table.Locate(c.host_path);
        ASSERT_TRUE(location) << c.host_path;
        EXPECT_EQ(location->drive, c.drive) << c.host_path;
        EXPECT_EQ(location->names, c.names) << c.host_path;
    }
    EXPECT_FALSE(table.Locate("relative/path"));
}

TEST(DosConfigPosixTest, BuildsTheTableFromTheEnvironmentAndDrivesCfg) {
    dos_test::TempDir temp;
    dos_test::fs::create_directories(temp.Path() / "home");
    dos_test::fs::create_directories(temp.Path() / "usb");
    const std::string data = temp / "data/ombrelin"; // missing: made on the way
    const dos_test::ScopedVariable home("HOME", (temp / "home").c_str());
    const dos_test::ScopedVariable program("OMBRELIN_HOME", data.c_str());
    const dos_test::ScopedVariable drives("OMBRELIN_DRIVES",
                                          ("F=" + (temp / "usb") + ";G=/nowhere/at/all").c_str());
    // The first call runs before DRIVES.CFG exists, so E: is still empty. It also makes the data
    // directory, which the file below needs.
    const DosConfig first = host::posix::DosConfigFromEnvironment();
    EXPECT_TRUE(dos_test::fs::is_directory(data));
    EXPECT_EQ(first.drives[kDriveE], "");

    // F: is set here and in OMBRELIN_DRIVES with different directories, which shows who wins. The
    // wrong line is passed over without losing the others.
    dos_test::WriteHostFile(data + "/DRIVES.CFG",
                            "# test drives\nE: ~/\nF: /srv\nthis line is wrong\n");
    const DosConfig config = host::posix::DosConfigFromEnvironment();
    EXPECT_EQ(config.drives[kDriveC], "/");
    EXPECT_EQ(config.drives[kDriveD], temp / "home");
    EXPECT_EQ(config.drives[kDriveE], temp / "home");
    EXPECT_EQ(config.drives[kDriveF], temp / "usb"); // the environment has the last word
    EXPECT_EQ(config.drives[6], "/nowhere/at/all");  // kept: a drive without its disk
    EXPECT_EQ(config.drives[kDriveM], data);
    EXPECT_EQ(config.program_directory, data);
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // The start directory is the current directory of the process, not the program directory.
    EXPECT_EQ(config.start_directory, cwd);
}

// The settings hold password hashes: a program directory the program makes is the user's
// alone whatever the umask, and one that was there keeps its own mode.
TEST(DosConfigPosixTest, AProgramDirectoryMadeHereIsTheUsersAlone) {
    dos_test::TempDir temp;
    dos_test::fs::create_directories(temp.Path() / "shared");
    // The mode is set outright, because the umask in force may have narrowed what
    // create_directories gave.
    ASSERT_EQ(::chmod((temp / "shared").c_str(), 0755), 0);
    const struct {
        std::string directory;
        // A mask of 0277 would cut 0700 down to 0500, and a mask of 0 would let through whatever
        // was asked for. Getting 0700 under both shows that the mode does not depend on the umask.
        mode_t umask;
        dos_test::fs::perms mode;
    } cases[] = {
        {temp / "made/ombrelin", 0277, dos_test::fs::perms(0700)},
        {temp / "made-open/ombrelin", 0, dos_test::fs::perms(0700)},
        {temp / "shared", 0277, dos_test::fs::perms(0755)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.directory);
        const dos_test::ScopedVariable program("OMBRELIN_HOME", c.directory.c_str());
        // The umask belongs to the whole process, so it is changed just around the call and put
        // back before anything is checked.
        const mode_t old_umask = ::umask(c.umask);
        const std::string made = host::posix::ProgramDirectoryFromEnvironment();
        ::umask(old_umask);
        EXPECT_EQ(made, c.directory);
        EXPECT_EQ(dos_test::fs::status(c.directory).permissions(), c.mode);
    }
    // "made" was created under the mask 0277. Without the owner's write permission, an ordinary
    // user could not have made "ombrelin" inside it.
    EXPECT_EQ(dos_test::fs::status(temp / "made").permissions(), dos_test::fs::perms(0700))
        << "a directory made on the way too";
}

} // namespace
