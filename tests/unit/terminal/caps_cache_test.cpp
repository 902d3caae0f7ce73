// The terminal's capabilities kept between starts: an entry read back as written, and refused
// when it is another terminal's, damaged, or in a file or folder that is not the user's own.
#include <fcntl.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/terminal/caps_cache.h"
#include "support/runtime_dir.h"

namespace host::terminal {
namespace {

// Checks how terminal capabilities are kept as a small text file between starts. IdentifyTerminal
// gives a key for the terminal, CapsCacheFolder names the folder, and StoreCaps writes an entry
// there that LoadCaps reads back. LoadCaps refuses an entry when its text does not parse for the
// expected key or when the file's kind, owner or permissions are wrong. The tests spoil one of
// these at a time, starting from an entry that is known to load.
constexpr uid_t kNobody = 65534;

// A new temporary folder for each test keeps the changes of mode and owner away from the user's
// real cache and from the other tests.
class CapsCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this must be an array that can
        // be changed, not a pointer to a literal.
        char pattern[] = "/tmp/ombrelin-caps-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        identity_.file_name = "terminal-1";
        identity_.key = "tty=1:2:3.4\nterm=xterm\n";
        // The damaged entries below are made by searching for texts such as depth=2,
        // kitty_keyboard=1 and mouse=1. These values, and the default for mouse, must go on
        // producing them: a text that is not found makes std::string::replace throw.
        caps_.depth = ColourDepth::TrueColour;
        caps_.kitty_keyboard = true;
        caps_.synchronized_output = true;
        caps_.probes_answered = true;
        caps_.utf8 = false;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string Path() const { return folder_ + "/" + identity_.file_name; }
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before a test loads it. An existing file is overwritten.
    void WriteEntry(const std::string& text) const { std::ofstream(Path()) << text; }

    std::string folder_;
    TerminalIdentity identity_;
    TerminalCaps caps_;
};

// Compares field by field, so a field added to TerminalCaps must be added here too, or the round
// trip would not notice its loss.
bool Same(const TerminalCaps& a, const TerminalCaps& b) {
    return a.depth == b.depth && a.linux_console == b.linux_console && a.mouse == b.mouse &&
           a.utf8 == b.utf8 && a.kitty_keyboard == b.kitty_keyboard &&
           a.synchronized_output == b.synchronized_output &&
           a.probes_answered == b.probes_answered && a.ask_colours == b.ask_colours;
}

TEST_F(CapsCacheTest, AnEntryIsReadBackAsWrittenInAPrivateFile) {
    ASSERT_TRUE(StoreCaps(folder_, identity_, caps_));
    const std::optional<TerminalCaps> read = LoadCaps(folder_, identity_);
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(Same(*read, caps_));
    struct stat info {};
    ASSERT_EQ(stat(Path().c_str(), &info), 0);
    // The mask drops the file type bits from st_mode and leaves the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Written again: replaced whole, with no temporary file left beside it.
    caps_.depth = ColourDepth::Palette256;
    ASSERT_TRUE(StoreCaps(folder_, identity_, caps_));
    EXPECT_EQ(LoadCaps(folder_, identity_)->depth, ColourDepth::Palette256);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(CapsCacheTest, AnotherTerminalsOrADamagedEntryIsRefused) {
    const std::string good = FormatCapsEntry(identity_.key, caps_);
    // The undamaged entry has to parse, or the refusals below would prove nothing about the
    // damage.
    ASSERT_TRUE(ParseCapsEntry(good, identity_.key).has_value());
    // Works on a copy, so every case differs from the good entry in one place.
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        const char* what;
        // The longer TERM value begins with the expected one, so comparing just the start of the
        // key would wrongly accept it. The binary case gives its length, 5, because its first byte
        // is zero and would otherwise end the text at once.
        std::string text;
    } cases[] = {
        {"another tty", replaced("tty=1:2:3.4", "tty=1:2:3.5")},
        {"another TERM", replaced("term=xterm", "term=xterm-kitty")},
        {"cut short", good.substr(0, good.size() / 2)},
        {"no end", good.substr(0, good.size() - 4)},
        {"more after the end", good + "x\n"},
        {"another format", replaced("ombrelin terminal 1", "ombrelin terminal 0")},
        {"a depth that does not exist", replaced("depth=2", "depth=9")},
        {"a flag neither 0 nor 1", replaced("kitty_keyboard=1", "kitty_keyboard=2")},
        {"a value that is no number", replaced("mouse=1", "mouse=yes")},
        {"a field missing", replaced("mouse=1\n", "")},
        {"empty", ""},
        {"binary", std::string("\0\xff\x1b[c", 5)},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(ParseCapsEntry(c.text, identity_.key).has_value()) << c.what;
        WriteEntry(c.text);
        // A file created under a usual umask may be readable by others. Setting 0600 leaves the
        // text as the reason for the refusal.
        chmod(Path().c_str(), 0600);
        EXPECT_FALSE(LoadCaps(folder_, identity_).has_value()) << c.what;
    }
}

TEST_F(CapsCacheTest, AnEntryThatIsNotTheUsersOwnIsRefused) {
    ASSERT_TRUE(StoreCaps(folder_, identity_, caps_));
    ASSERT_EQ(chmod(Path().c_str(), 0620), 0);
    EXPECT_FALSE(LoadCaps(folder_, identity_).has_value()) << "writable by the group";
    // Back to the accepted mode, so that the next refusal can come only from the link.
    ASSERT_EQ(chmod(Path().c_str(), 0600), 0);

    // A link to a good entry elsewhere is not followed.
    const std::string elsewhere = folder_ + "/elsewhere";
    std::filesystem::rename(Path(), elsewhere);
    std::filesystem::create_symlink(elsewhere, Path());
    EXPECT_FALSE(LoadCaps(folder_, identity_).has_value()) << "a symbolic link";
    std::filesystem::remove(Path());
    std::filesystem::rename(elsewhere, Path());
    // The same file loads again once it is back in place, which shows that the link, and not the
    // move, was refused.
    ASSERT_TRUE(LoadCaps(folder_, identity_).has_value());

    if (geteuid() != 0) {
        GTEST_SKIP() << "giving the file to another user needs root";
    }
    // The mode is still 0600 and root can open the file whoever owns it, so the refusal has to
    // come from comparing the owner.
    ASSERT_EQ(chown(Path().c_str(), kNobody, kNobody), 0);
    EXPECT_FALSE(LoadCaps(folder_, identity_).has_value()) << "another user's file";
}

TEST_F(CapsCacheTest, TheFolderIsAPrivateOneInTheRuntimeDirectory) {
    const test_support::RuntimeDirScope runtime(folder_);
    ASSERT_EQ(chmod(folder_.c_str(), 0700), 0);
    // The folder does not exist yet: the call creates it as well as naming it, and the stat below
    // relies on that.
    EXPECT_EQ(CapsCacheFolder(), folder_ + "/ombrelin");
    struct stat info {};
    ASSERT_EQ(stat((folder_ + "/ombrelin").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // A folder others can enter is not used, nor a runtime directory that is not private.
    ASSERT_EQ(chmod((folder_ + "/ombrelin").c_str(), 0755), 0);
    EXPECT_EQ(CapsCacheFolder(), "");
    ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);
    // rfind with position 0 answers 0 only when the path begins with folder_. An empty answer and
    // a folder somewhere else both pass.
    EXPECT_NE(CapsCacheFolder().rfind(folder_, 0), 0u);
}

TEST(TerminalIdentityTest, ATerminalIsKnownByItsDeviceAndWhatItSays) {
    int master = -1;
    int slave = -1;
    // A pseudo-terminal gives the test a real terminal device even when it runs without one.
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    TerminalOptions options;
    options.term = "xterm";
    const TerminalCaps detected = DetectCaps(options, false);
    const std::optional<TerminalIdentity> one = IdentifyTerminal(slave, options, detected);
    ASSERT_TRUE(one.has_value());
    // The same device and options must give the same key again, or a stored entry would never be
    // found at the next start.
    EXPECT_EQ(IdentifyTerminal(slave, options, detected)->key, one->key);

    TerminalOptions other = options;
    // Each variation starts from a fresh copy of the first options, so a changed key can be traced
    // to one option. The capabilities are detected anew because they go into the identity as well.
    other.term = "xterm-kitty";
    EXPECT_NE(IdentifyTerminal(slave, other, DetectCaps(other, false))->key, one->key);
    other = options;
    other.colorterm = "truecolor";
    EXPECT_NE(IdentifyTerminal(slave, other, DetectCaps(other, false))->key, one->key);
    other = options;
    other.mouse = false;
    EXPECT_NE(IdentifyTerminal(slave, other, DetectCaps(other, false))->key, one->key);

    // A second pty is another terminal.
    int master2 = -1;
    int slave2 = -1;
    ASSERT_EQ(openpty(&master2, &slave2, nullptr, nullptr, nullptr), 0);
    // Options and capabilities are the same as for the first, so only the device can make the keys
    // differ. The first pair is still open here, as a closed one's number could be given out
    // again.
    EXPECT_NE(IdentifyTerminal(slave2, options, detected)->key, one->key);

    const int file = open("/proc/self/stat", O_RDONLY | O_CLOEXEC);
    EXPECT_FALSE(IdentifyTerminal(file, options, detected).has_value()) << "not a device";
    for (const int fd : {master, slave, master2, slave2, file}) {
        close(fd);
    }
}

} // namespace
} // namespace host::terminal
