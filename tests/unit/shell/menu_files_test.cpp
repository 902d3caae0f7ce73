// GENERAL.DAT and the menu files: their bytes as saved, the attributes, what a load takes from
// short, damaged and missing files, and the reserved bytes that travel through.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>

#include "menu_model/menu_state.h"
#include "menu_model/shell_context.h"
#include "settings_handover/settings_handover.h"
#include "support/menu_files.h"
#include "unit/shell/state_fixture.h"

namespace {

using shell_test::AttributesOf;
using shell_test::ByteAt;
using test_support::MakeMenuFile;

// DOS attribute bits: 01h is read-only, 02h is hidden.
constexpr uint8_t kReadOnlyHidden = 0x03;
// The length is passed since the last header byte is zero, and construction from the bare literal
// would stop before it and give three bytes.
const std::string kGeneralHeader("\x41\x42\x0F\x00", 4);
const std::string kMenuHeader("\x81\x84\x1E\x00", 4);

// `size` bytes of a pattern with no run of zeros, so that every byte is seen to travel.
std::string Pattern(size_t size, uint8_t seed) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        // The + 1 moves the remainder from 0..250 to 1..251, so no byte is zero. Seed 3 gives 4,
        // 41, 78 and so on. As 37 and 251 share no factor, the pattern repeats only after 251
        // bytes, and a block read a few bytes off would not match.
        bytes[i] = static_cast<char>((i * 37 + seed) % 251 + 1);
    }
    return bytes;
}

// The permission bits of a host file.
mode_t HostMode(const std::string& path) {
    struct stat st {};
    // A failed stat gives 07777, which matches no mode the tests expect, so a missing file fails
    // the comparison.
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 07777;
}

// While it lives, no file can be opened: the descriptor limit is the lowest free descriptor.
class NoFreeDescriptors {
public:
    NoFreeDescriptors() {
        ::getrlimit(RLIMIT_NOFILE, &old_);
        // dup hands out the lowest free number, and the soft limit is one above the highest number
        // allowed. With 0 to 5 open, dup gives 6, and a limit of 6 refuses every new descriptor
        // while the open ones go on working.
        const int lowest = ::dup(0);
        if (lowest < 0) {
            return;
        }
        ::close(lowest);
        rlimit limit = old_;
        // Only the soft limit is lowered; the hard limit stays, so the destructor may raise the
        // soft one again without privileges.
        limit.rlim_cur = static_cast<rlim_t>(lowest);
        active_ = ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
    }
    ~NoFreeDescriptors() { ::setrlimit(RLIMIT_NOFILE, &old_); }
    NoFreeDescriptors(const NoFreeDescriptors&) = delete;
    NoFreeDescriptors& operator=(const NoFreeDescriptors&) = delete;

    bool Active() const { return active_; }

private:
    rlimit old_{};
    bool active_ = false;
};

class MenuFilesTest : public shell_test::StateTest {};

TEST_F(MenuFilesTest, DefaultGeneralFileBytes) {
    Run([](shell::MenuState& state) {
        state.generalModified = 1;
        shell::SaveGeneral(state);
        EXPECT_EQ(state.generalModified, 0);
        EXPECT_EQ(AttributesOf("GENERAL.DAT"), kReadOnlyHidden);
    });
    // The file is the four header bytes followed by the 142 bytes of the block, so an offset here
    // is the block offset plus 4: protectionLevel at 143 is byte 139 of the block.
    std::string expected = kGeneralHeader + std::string(142, '\0');
    expected[28] = 2;  // saverType Ascii
    expected[29] = 2;  // saverDelay
    expected[143] = 1; // protectionLevel Medium
    EXPECT_EQ(File("GENERAL.DAT"), expected);
}

TEST_F(MenuFilesTest, SavedWelcomeMenuBytes) {
    Run([](shell::MenuState& state) {
        shell::LoadMenu(state); // no file yet: the welcome menu
        state.menuModified = 1;
        shell::SaveMenu(state);
        EXPECT_EQ(state.menuModified, 0);
        EXPECT_EQ(AttributesOf("MENU0000.DAT"), kReadOnlyHidden);
    });
    const std::string file = File("MENU0000.DAT");
    ASSERT_EQ(file.size(), 3380u);
    EXPECT_EQ(file.substr(0, 4), kMenuHeader);
    EXPECT_EQ(file.substr(4, 20), std::string("Welcome to Ombrelin\0", 20));
    // Message lines are 54 bytes each from offset 84, so this is the second one. The literal is
    // split after \xAE because a hex escape takes in all hex digits that follow, and F1 would
    // become part of it.
    EXPECT_EQ(file.substr(84 + 54, 34), std::string(" press \xAE"
                                                    "F1\xAF key to get some help.\0",
                                                    34));
    EXPECT_EQ(ByteAt(file, 84 + 3 * 54), 0) << "line 4 is empty: the date shows there";
    // Commands are 144 bytes each from offset 306. Command U, index 20, starts at 306 + 2880 =
    // 3186 and ends at 3330, where frameColour begins. Words are stored low byte first: 0220h as
    // 20h, 02h and the double-click delay 1500, 05DCh, as DCh, 05h.
    const struct {
        size_t offset;
        uint8_t byte;
        const char* field;
    } fields[] = {
        {301, 23, "commandWidth"},
        {302, 1, "videoMode"},
        {303, 1, "soundEffect"},
        {304, 0x1F, "inputColour"},
        {306, 3, "command A column"},
        {307, 11, "command A row"},
        {308, 0, "command A name"},
        {306 + 20 * 144, 55, "command U column"},
        {307 + 20 * 144, 23, "command U row"},
        {3330, 0x71, "frameColour"},
        {3346, 0x20, "panelSelectionBar low"},
        {3347, 0x02, "panelSelectionBar high"},
        {3348, 0x1F, "commandColour"},
        {3359, 0x01, "look word high"},
        {3360, 0xDB, "cursorChar"},
        {3364, 0xDC, "doubleClickDelay low"},
        {3365, 0x05, "doubleClickDelay high"},
        {3366, 0x4F, "borderColour"},
        {3369, 0x71, "text2Colour"},
        {3379, 0x4F, "helpCurrentColour"},
    };
    for (const auto& f : fields) {
        EXPECT_EQ(ByteAt(file, f.offset), f.byte) << f.field << " at " << f.offset;
    }
}

TEST_F(MenuFilesTest, SavingAgainOverTheProtectedFiles) {
    Run([](shell::MenuState& state) {
        shell::SaveGeneral(state);
        shell::SaveMenu(state);
        // The first two saves left both files read-only and hidden; the second pair has to replace
        // them all the same and leave the attributes on.
        state.general.autoSave = 1;
        state.menu.title.Set("Second");
        shell::SaveGeneral(state);
        shell::SaveMenu(state);
        EXPECT_EQ(AttributesOf("GENERAL.DAT"), kReadOnlyHidden);
        EXPECT_EQ(AttributesOf("MENU0000.DAT"), kReadOnlyHidden);
    });
    EXPECT_EQ(ByteAt(File("GENERAL.DAT"), 142), 1);
    EXPECT_EQ(File("MENU0000.DAT").substr(4, 7), std::string("Second\0", 7));
}

// Every byte of both blocks, reserved ones and those after a string's zero included, comes back
// out of a load and a save; an older menu header (80h) is read and written back as 81h.
TEST_F(MenuFilesTest, LoadThenSaveKeepsEveryByte) {
    const std::string general = kGeneralHeader + Pattern(142, 3);
    const std::string menu_body = Pattern(3376, 7);
    ASSERT_TRUE(harness.WriteProgramFile("GENERAL.DAT", general));
    ASSERT_TRUE(
        harness.WriteProgramFile("MENU0000.DAT", std::string("\x80\x84\x1E\x00", 4) + menu_body));
    Run([&](shell::MenuState& state) {
        shell::LoadGeneral(state);
        shell::LoadMenu(state);
        EXPECT_EQ(static_cast<uint8_t>(state.menu.title.bytes[0]),
                  static_cast<uint8_t>(menu_body[0]));
        EXPECT_EQ(shell::Sh().saver.SaverKind, state.general.saverType);
        // The load also sets up the screen saver. Block byte 25, the delay, is (25 * 37 + 3) % 251
        // + 1 = 176, and 176 * 1092 = 192192 does not fit in 16 bits, so a limit cut to a word
        // would fail here.
        EXPECT_EQ(shell::Sh().saver.IdleLimit, state.general.saverDelay * 1092u);
        shell::SaveGeneral(state);
        shell::SaveMenu(state);
    });
    EXPECT_EQ(File("GENERAL.DAT"), general);
    EXPECT_EQ(File("MENU0000.DAT"), kMenuHeader + menu_body);
}

TEST_F(MenuFilesTest, AShortFileFillsOnlyItsBytes) {
    // The 20 bytes end within startPassword: text[7] is the last one filled. saverType, at block
    // offset 24, and protectionLevel keep their start-up values.
    ASSERT_TRUE(harness.WriteProgramFile("GENERAL.DAT", kGeneralHeader + std::string(20, '\xAA')));
    ASSERT_TRUE(harness.WriteProgramFile("MENU0000.DAT", kMenuHeader + std::string("Short\0", 6)));
    Run([](shell::MenuState& state) {
        // Set before the load, since the file ends after the title's zero and the load must leave
        // later fields as they were.
        state.menu.messageLines[0].Set("Kept");
        shell::LoadGeneral(state);
        shell::LoadMenu(state);
        EXPECT_EQ(state.general.generalPassword.kind, 0xAA);
        EXPECT_EQ(state.general.startPassword.text[7], 0xAA);
        EXPECT_EQ(state.general.startPassword.text[8], 0) << "past the file's end";
        EXPECT_EQ(state.general.saverType, 2);
        EXPECT_EQ(state.general.protectionLevel, shell::kProtectionMedium);
        EXPECT_EQ(state.menu.title.View(), "Short");
        EXPECT_EQ(state.menu.messageLines[0].View(), "Kept");
        EXPECT_EQ(state.menu.commandWidth, 23);
    });
}

TEST_F(MenuFilesTest, AWrongHeaderLeavesTheBlock) {
    // In turn: empty files, headers one byte short, and two cases with full-size bodies, so that a
    // wrong header is the sole reason to refuse them. The first menu byte 82h is refused, though
    // 80h and 81h are accepted.
    const struct {
        std::string general;
        std::string menu;
    } cases[] = {
        {"", ""},
        {std::string("\x41\x42\x0F", 3), std::string("\x81\x84\x1E", 3)},
        {std::string("\x41\x42\x0F\x01", 4) + Pattern(142, 1),
         std::string("\x82\x84\x1E\x00", 4) + Pattern(3376, 1)},
        {std::string("\x42\x41\x0F\x00", 4) + Pattern(142, 2),
         std::string("\x81\x84\x1E\x01", 4) + Pattern(3376, 2)},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        host::headless::Harness one;
        ASSERT_TRUE(one.WriteProgramFile("GENERAL.DAT", cases[i].general));
        ASSERT_TRUE(one.WriteProgramFile("MENU0000.DAT", cases[i].menu));
        shell_test::RunWithState(one, [](shell::MenuState& state) {
            state.menu.title.Set("Before");
            const shell::GeneralBlock general = state.general;
            state.generalModified = 1;
            state.menuModified = 1;
            shell::LoadGeneral(state);
            shell::LoadMenu(state);
            EXPECT_EQ(0, std::memcmp(&general, &state.general, sizeof(general)));
            EXPECT_EQ(state.menu.title.View(), "Before");
            // The flags are cleared even though nothing was taken from the files, so a caller
            // cannot use them to tell whether a load succeeded.
            EXPECT_EQ(state.generalModified, 0);
            EXPECT_EQ(state.menuModified, 0);
        });
    }
}

TEST_F(MenuFilesTest, AMainMenuNeverSavedIsTheWelcomeMenu) {
    Run([](shell::MenuState& state) {
        // Old texts are put in first to show that the welcome menu empties what it does not fill:
        // command names and the fourth line.
        state.menu.commands[4].name.Set("Old");
        state.menu.messageLines[3].Set("Old line");
        shell::LoadGeneral(state);
        shell::LoadMenu(state);
        EXPECT_EQ(state.menu.title.View(), "Welcome to Ombrelin");
        EXPECT_EQ(state.menu.messageLines[0].View(), " If you are not familiar with Ombrelin,");
        EXPECT_EQ(state.menu.messageLines[1].View(), " press \xAE"
                                                     "F1\xAF key to get some help.");
        EXPECT_EQ(state.menu.messageLines[2].View(), " Thanks for using Ombrelin.");
        EXPECT_TRUE(state.menu.messageLines[3].Empty());
        for (const shell::CommandEntry& command : state.menu.commands) {
            EXPECT_TRUE(command.name.Empty());
        }
    });
    EXPECT_FALSE(Exists("GENERAL.DAT")) << "nothing is written until something is saved";
    EXPECT_FALSE(Exists("MENU0000.DAT"));
}

TEST_F(MenuFilesTest, ASubMenuNeverSavedIsNamedAfterItsCommand) {
    Run([](shell::MenuState& state) {
        state.menu.title.Set("Parent");
        state.menu.messageLines[0].Set("Parent line");
        state.menu.commands[1].name.Set("^Tools");
        state.menu.commands[2].name.Set("Editor");
        state.menu.screenColours.frameColour = 0x12;
        // LoadMenu takes the title from the selected command, without its ^, so it has to read the
        // name before the commands are emptied and selected goes back to 0. Editor in slot 2 would
        // show up as the title if the wrong slot were read.
        state.selected = 1;
        shell::SetMenuId(state, "B000");
        shell::LoadMenu(state);
        EXPECT_EQ(state.menu.title.View(), "Tools");
        EXPECT_EQ(state.menu.messageLines[0].View(), "Parent line");
        EXPECT_EQ(state.menu.screenColours.frameColour, 0x12);
        EXPECT_TRUE(state.menu.commands[1].name.Empty());
        EXPECT_TRUE(state.menu.commands[2].name.Empty());
        EXPECT_EQ(state.selected, 0);
    });
    EXPECT_FALSE(Exists("MENUB000.DAT"));
}

// The files hold password hashes: only their owner may read them, whatever the umask.
TEST_F(MenuFilesTest, SavedFilesAreTheOwnersAlone) {
    for (const mode_t mask : {mode_t{022}, mode_t{0}, mode_t{077}}) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        host::headless::Harness one;
        const mode_t old_umask = ::umask(mask);
        shell_test::RunWithState(one, [](shell::MenuState& state) {
            shell::SaveGeneral(state);
            shell::SaveMenu(state);
        });
        ::umask(old_umask);
        for (const char* name : {"GENERAL.DAT", "MENU0000.DAT"}) {
            // 0400 under all three masks: the owner may read, and no write bit is set. With umask
            // 0 nothing is masked out, so the narrow mode has to come from the save itself.
            EXPECT_EQ(HostMode(one.ProgramDirectory() + "/" + name), 0400u) << name;
        }
    }
}

// A save makes a new file with its attributes already on; the old one is never made writable or
// visible, not even for a moment (a second name for the old file shows what happened to it).
TEST_F(MenuFilesTest, ASaveNeverChangesTheOldFile) {
    const std::string menu = harness.ProgramDirectory() + "/MENU0000.DAT";
    const std::string old_copy = harness.ProgramDirectory() + "/old-menu";
    Run([&](shell::MenuState& state) {
        state.menu.title.Set("First");
        shell::SaveMenu(state);
        // A hard link keeps the first file reachable after the second save. Had that save written
        // in place, both names would show Second.
        ASSERT_EQ(::link(menu.c_str(), old_copy.c_str()), 0);
        state.menu.title.Set("Second");
        state.menuModified = 1;
        shell::SaveMenu(state);
        EXPECT_EQ(state.menuModified, 0);
        EXPECT_EQ(AttributesOf("OLD-MENU"), kReadOnlyHidden);
        EXPECT_EQ(AttributesOf("MENU0000.DAT"), kReadOnlyHidden);
    });
    EXPECT_EQ(HostMode(old_copy), 0400u);
    EXPECT_EQ(File("old-menu").substr(4, 6), std::string("First\0", 6));
    EXPECT_EQ(File("MENU0000.DAT").substr(4, 7), std::string("Second\0", 7));
}

// A menu file that is there but cannot be opened (here: no descriptor left) is not a menu never
// saved: the menu says why, shows an empty menu, and never writes over the user's file.
TEST_F(MenuFilesTest, AMenuFileThatCannotBeReadIsNeverSavedOver) {
    const std::string mine = MakeMenuFile([](shell::MenuState& s) { s.menu.title.Set("Mine"); });
    ASSERT_TRUE(harness.WriteProgramFile("MENU0000.DAT", mine));
    uint8_t modified_after_save = 0;
    std::string title;
    Run([&](shell::MenuState& state) {
        {
            // The limit has to end with this scope. The save below then has descriptors again, so
            // it leaves the file alone because of the failed load and not because it cannot open
            // anything.
            const NoFreeDescriptors none;
            ASSERT_TRUE(none.Active());
            shell::LoadMenu(state);
        }
        title = state.menu.title.View();
        // Set after the load, since a load may clear the flag; still 1 after SaveMenu means that
        // nothing was saved.
        state.menuModified = 1;
        shell::SaveMenu(state);
        modified_after_save = state.menuModified;
    });
    EXPECT_NE(harness.Picture(1, 25).find("Cannot read MENU0000.DAT: too many files."),
              std::string::npos)
        << harness.Picture(1, 25);
    harness.TypeKey("Enter");
    ASSERT_TRUE(harness.Ended());
    EXPECT_EQ(title, "") << "not the welcome menu of a first start";
    EXPECT_EQ(modified_after_save, 1) << "the change is kept for the question before leaving";
    EXPECT_EQ(File("MENU0000.DAT"), mine);
}

// A menu file linked by the user to somewhere else is read through the link; a save never
// writes through it: the link and what it leads to stay as they are.
TEST_F(MenuFilesTest, ALinkedMenuFileIsReadButNeverWrittenThrough) {
    const std::string mine = MakeMenuFile([](shell::MenuState& s) { s.menu.title.Set("Mine"); });
    const std::string elsewhere = harness.ProgramDirectory() + "/../dotfiles-menu";
    ASSERT_TRUE(harness.WriteProgramFile("../dotfiles-menu", mine));
    std::filesystem::create_symlink(elsewhere, harness.ProgramDirectory() + "/MENU0000.DAT");
    Run([](shell::MenuState& state) {
        shell::LoadMenu(state);
        EXPECT_EQ(state.menu.title.View(), "Mine");
        state.menu.title.Set("Changed");
        state.menuModified = 1;
        shell::SaveMenu(state);
        // The flag stays 1 as the mark of a refused save, the same as for a file that could not be
        // read.
        EXPECT_EQ(state.menuModified, 1);
    });
    // Saves make a new file, which could have taken the link's place; this check is on the link
    // itself, and the one below on its target.
    EXPECT_TRUE(std::filesystem::is_symlink(harness.ProgramDirectory() + "/MENU0000.DAT"));
    EXPECT_EQ(File("../dotfiles-menu"), mine);
    std::filesystem::remove(elsewhere);
}

} // namespace
