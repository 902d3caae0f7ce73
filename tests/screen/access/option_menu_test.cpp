// The " Option " menu: its two items, how they start and the passwords that guard them;
// "Delete a Sub-Menu..." on a tree of menu files (exactly the chosen branch goes, nothing without
// Yes, a file that cannot go, a command that is no sub-menu, its own password); "Delete a
// Password..." (the kind cleared and the menu marked changed only for the right password).
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "access/option_screens.h"
#include "access_session.h"
#include "machine/dos/dos.h"
#include "machine/machine.h"
#include "support/menu_files.h"

namespace {

using access_test::kWrong;
using access_test::Password;
using access_test::Session;
using shell::kPasswordGeneral;
using shell::kPasswordNone;
using shell::kPasswordSpecific;

constexpr const char* kPasswordPrompt = "Delete which command's password [A..U] >";
constexpr const char* kSubMenuPrompt = "Delete which sub-menu [A..U] >";

// Searches all 25 rows as one string with a line break between rows, so `text` is found only if it
// stands whole on one row.
bool OnScreen(const Session& session, const std::string& text) {
    return session.harness.Picture(1, 25).find(text) != std::string::npos;
}

// The menu shown has sub-menus at A and B, a program at C; the program directory is the
// machine's.
void MenuWithSubMenus(shell::MenuState& s, const char* menuId) {
    // Keeps everything up to and including the last backslash, so a program at M:\DIR\X.EXE gives
    // M:\DIR\. Session starts without a program directory; this one lets the menu look for its
    // files where TreeRun puts them.
    const std::string program = machine::Pc().DosServices().ProgramPath();
    s.programDir.Set(program.substr(0, program.rfind('\\') + 1));
    shell::SetMenuId(s, menuId);
    test_support::SetCommand(s, 0, "^Tools", "", "");
    test_support::SetCommand(s, 1, "^Games", "", "");
    test_support::SetCommand(s, 2, "Editor", "C:\\", "edit");
}

// One run of the menu.
struct MenuRun {
    // Opens the menu on the menu `menuId`; `prepare` changes the state further.
    void Open(const char* menuId = "0000",
              const std::function<void(shell::MenuState&)>& prepare = {}) {
        // `prepare` is copied, so that it does not depend on the caller's argument still being
        // there when the program runs it, and it comes after MenuWithSubMenus so that it can
        // override what that set. `menuId` is kept as a bare pointer, which suits the literals
        // passed here.
        session.Run([](shell::MenuState& s) { access_control::OptionMenu(s); },
                    [menuId, prepare](shell::MenuState& s) {
                        MenuWithSubMenus(s, menuId);
                        if (prepare) {
                            prepare(s);
                        }
                    });
    }

    Session session;
};

TEST(OptionMenuTest, TheTwoItemsStartWithTheirLetterOrAClickOnTheirRow) {
    MenuRun run;
    Session& session = run.session;
    run.Open();
    EXPECT_EQ(session.harness.Picture(9, 13, 15, 65),
              "╔════════════════════ Option ═════════════════════╗\n"
              "║                                                 ║\n"
              "║   Delete a Password...                          ║\n"
              "║   Delete a Sub-Menu...                          ║\n"
              "║                                                 ║");
    // "Delete a " takes nine cells from column 19, so the hotkey letter, P or S, stands at column
    // 28 in letterColour.
    const std::map<uint8_t, char> legend = {{session.state->menu.windowColours.text1Colour, '.'},
                                            {session.state->menu.windowColours.letterColour, 'h'}};
    EXPECT_EQ(session.harness.AttrPicture(11, 12, 19, 30, legend), ".........h..\n"
                                                                   ".........h..");
    session.Type("<F1>x");
    EXPECT_EQ(session.help_topics, std::vector<uint8_t>{9});
    EXPECT_FALSE(session.finished);

    struct Start {
        const char* how;
        std::function<void(Session&)> start;
        const char* prompt;
    };
    const Start starts[] = {
        {"p", [](Session& s) { s.Type("p"); }, kPasswordPrompt},
        {"Alt+S", [](Session& s) { s.Type("<Alt+S>"); }, kSubMenuPrompt},
        {"click row 11", [](Session& s) { s.harness.Click(30, 11); }, kPasswordPrompt},
        {"click row 12", [](Session& s) { s.harness.Click(40, 12); }, kSubMenuPrompt},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.how);
        // Each start needs a Session of its own, because giving up the prompt ends OptionMenu
        // instead of returning to its items.
        Session one;
        one.Run([](shell::MenuState& s) { access_control::OptionMenu(s); },
                [](shell::MenuState& s) { MenuWithSubMenus(s, "0000"); });
        start.start(one);
        EXPECT_TRUE(OnScreen(one, start.prompt));
        one.Type("<Esc>"); // the prompt given up: the menu is done with
        EXPECT_TRUE(one.finished);
    }
}

TEST(OptionMenuTest, EscOrAClickOutsideClosesIt) {
    MenuRun run;
    Session& session = run.session;
    run.Open();
    session.harness.Click(40, 14);
    EXPECT_FALSE(session.finished);
    session.harness.Click(40, 20);
    EXPECT_TRUE(session.finished);

    Session other;
    other.Run([](shell::MenuState& s) { access_control::OptionMenu(s); });
    other.Type("<Esc>");
    EXPECT_TRUE(other.finished);
}

// --- Delete a Sub-Menu ---

// Makes a host file undeletable, even for root, while it lives: the file system's immutable
// flag. Not every file system or user may set it.
class Undeletable {
public:
    explicit Undeletable(std::string path) : path_(std::move(path)), pinned_(Flag(true)) {}
    // The flag has to go before anything can remove the file or its directory, so it is cleared
    // here if the constructor managed to set it.
    ~Undeletable() {
        if (pinned_) {
            Flag(false);
        }
    }
    // A copy would clear the flag in its destructor while the first object still reports the file
    // as pinned.
    Undeletable(const Undeletable&) = delete;
    Undeletable& operator=(const Undeletable&) = delete;
    bool Pinned() const { return pinned_; }

private:
    // Sets or clears the immutable flag and tells whether that worked. A file that cannot be
    // opened, a file system without these flags and a user without the right to change them all
    // give false, on which the test skips itself.
    bool Flag(bool on) const {
        const int fd = open(path_.c_str(), O_RDONLY);
        if (fd < 0) {
            return false;
        }
        int flags = 0;
        // The flags are read first and one bit is changed, because FS_IOC_SETFLAGS replaces the
        // whole set.
        bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        close(fd);
        return done;
    }

    // Must be declared before pinned_: members are initialised in declaration order, and
    // Flag(true), which gives pinned_ its value, already opens this path.
    std::string path_;
    bool pinned_;
};

// The tree on disk: the main menu; sub-menu A with its sub-menus AB (and ABC below it) and AC;
// sub-menu B; and beside them names that only look like menu files, and a directory.
const std::vector<std::string> kTree = {"MENU0000.DAT", "MENUA000.DAT", "MENUAB00.DAT",
                                        "MENUABC0.DAT", "MENUAC00.DAT", "MENUB000.DAT"};
// Close to the files of branch A, but these must survive its deletion: the first has another
// extension, the second has a letter after the 0 of an unused level, and the third uses X, past
// the last command letter U.
const std::vector<std::string> kLookAlikes = {"MENUA000.BAK", "MENUA0B0.DAT", "MENUAX00.DAT"};
// Its name would fit a sub-menu D below A, yet it is a directory, so deleting branch A has to
// leave it.
const char* const kDirectory = "MENUAD00.DAT";

// A run of the menu over the tree.
struct TreeRun : MenuRun {
    TreeRun() {
        for (const auto* names : {&kTree, &kLookAlikes}) {
            for (const std::string& name : *names) {
                session.harness.WriteProgramFile(name, "menu");
            }
        }
        std::filesystem::create_directory(
            std::filesystem::path(session.harness.ProgramDirectory()) / kDirectory);
    }

    // Opens the menu with the menu files read-only and hidden, as every save leaves them.
    void OpenOn(const char* menuId, const std::function<void(shell::MenuState&)>& prepare = {}) {
        // The attributes are set inside the program, after MenuWithSubMenus, whose programDir the
        // paths are built from. Under DOS a read-only file refuses deletion and a plain search
        // skips hidden files, so the deletion has to cope with both. The look-alikes get neither
        // attribute.
        Open(menuId, [prepare](shell::MenuState& s) {
            for (const std::string& name : kTree) {
                machine::Pc().DosServices().SetAttributes(std::string(s.programDir.View()) + name,
                                                          machine::kAttrReadOnly |
                                                              machine::kAttrHidden);
            }
            if (prepare) {
                prepare(s);
            }
        });
    }

    // What the program directory holds, sorted.
    std::vector<std::string> Files() const {
        // A directory iterator gives no fixed order, so both this list and the expected ones are
        // sorted before they are compared. Entries are not filtered by type, so the directory
        // MENUAD00.DAT is listed too.
        std::vector<std::string> names;
        for (const auto& entry :
             std::filesystem::directory_iterator(session.harness.ProgramDirectory())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::vector<std::string> AllFiles() const {
        std::vector<std::string> names = kTree;
        names.insert(names.end(), kLookAlikes.begin(), kLookAlikes.end());
        names.push_back(kDirectory);
        std::sort(names.begin(), names.end());
        return names;
    }

    // AllFiles without `gone`.
    std::vector<std::string> AllFilesBut(const std::vector<std::string>& gone) const {
        std::vector<std::string> names = AllFiles();
        std::erase_if(names, [&](const std::string& name) {
            return std::find(gone.begin(), gone.end(), name) != gone.end();
        });
        return names;
    }
};

TEST(DeleteSubMenuTest, YesDeletesExactlyTheFilesOfTheChosenBranch) {
    // The id of the menu shown and the letter give the branch: in A000, B leads to AB00, and the
    // files that go are those whose id starts with AB, MENUAB00.DAT and MENUABC0.DAT. MENUA000.DAT
    // and MENUAC00.DAT stay.
    const struct {
        const char* menuId;
        const char* letter;
        std::vector<std::string> gone;
    } cases[] = {
        {"0000", "a", {"MENUA000.DAT", "MENUAB00.DAT", "MENUABC0.DAT", "MENUAC00.DAT"}},
        {"A000", "B", {"MENUAB00.DAT", "MENUABC0.DAT"}},
        {"AB00", "c", {"MENUABC0.DAT"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menuId);
        TreeRun test;
        // MenuWithSubMenus makes command C a program, so it is turned into a sub-menu for the AB00
        // case, where C leads to ABC0.
        test.OpenOn(c.menuId,
                    [](shell::MenuState& s) { test_support::SetCommand(s, 2, "^Deeper", "", ""); });
        test.session.Type("s");
        // ASSERT and not EXPECT: with the wrong window open, the next keys would answer some other
        // question. A failure ends the whole test, later cases included.
        ASSERT_TRUE(OnScreen(test.session, kSubMenuPrompt));
        test.session.Type(c.letter);
        ASSERT_TRUE(OnScreen(test.session, "Delete this sub-menu and all its sub-menus?"));
        test.session.Type("y");
        EXPECT_EQ(test.session.MessageOnScreen(), "Information: The sub-menu has been deleted.");
        test.session.Type("<Enter>");
        EXPECT_TRUE(test.session.finished);
        EXPECT_EQ(test.Files(), test.AllFilesBut(c.gone));
        // The command that opened it stays, and the menu shown is not changed.
        EXPECT_EQ(test.session.state->menu.commands[2].name.View(), "^Deeper");
        EXPECT_EQ(test.session.state->menuModified, 0);
    }
}

TEST(DeleteSubMenuTest, NoOrCancelDeletesNothing) {
    for (const char* answer : {"n", "<Esc>"}) {
        SCOPED_TRACE(answer);
        TreeRun test;
        test.OpenOn("0000");
        test.session.Type("sa");
        test.session.Type(answer);
        EXPECT_TRUE(test.session.finished);
        EXPECT_EQ(test.Files(), test.AllFiles());
    }
}

TEST(DeleteSubMenuTest, AFileThatCannotBeDeletedIsReportedAndTheRestGoes) {
    TreeRun test;
    test.OpenOn("0000");
    // Pinned only once OpenOn has been called to set the DOS attributes, as an immutable file
    // refuses attribute changes too. Being declared after `test`, it is destroyed first, so the
    // flag is cleared before the run is torn down.
    const Undeletable pinned(test.session.harness.ProgramDirectory() + "/MENUAB00.DAT");
    if (!pinned.Pinned()) {
        GTEST_SKIP() << "this file system or user cannot make a file undeletable";
    }
    test.session.Type("say");
    EXPECT_EQ(test.session.MessageOnScreen(), "Error: Not all of the sub-menu could be deleted.");
    test.session.Type("<Enter>");
    EXPECT_TRUE(test.session.finished);
    // MENUABC0.DAT lies below the file that stayed and still goes: one failure does not stop the
    // rest.
    EXPECT_EQ(test.Files(), test.AllFilesBut({"MENUA000.DAT", "MENUABC0.DAT", "MENUAC00.DAT"}));
}

TEST(DeleteSubMenuTest, ACommandThatOpensNoSubMenuIsSaidSo) {
    // In ABCD all four levels of the id are taken. Command A is a sub-menu there by its name,
    // ^Tools, so the message about the level, not the one about the command, must win.
    const struct {
        const char* menuId;
        const char* letter;
        const char* message;
    } cases[] = {
        {"0000", "c", "Error: This command is not a sub-menu."},
        {"0000", "u", "Error: This command is not a sub-menu."}, // an empty slot
        {"ABCD", "a", "Error: No sub-menu opens at this level."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        TreeRun test;
        test.OpenOn(c.menuId);
        test.session.Type("s");
        test.session.Type(c.letter);
        EXPECT_EQ(test.session.MessageOnScreen(), c.message);
        test.session.Type("<Enter>");
        EXPECT_TRUE(test.session.finished);
        EXPECT_EQ(test.Files(), test.AllFiles());
    }
}

TEST(OptionMenuTest, AtMediumAndHighBothItemsAskTheGeneralPasswordFirst) {
    const struct {
        const char* key;
        const char* prompt;
    } items[] = {{"p", kPasswordPrompt}, {"s", kSubMenuPrompt}};
    // Typed "boss" must match a record made from BOSS, so case does not count. At low protection
    // no keys are sent, as the letter prompt comes up at once; Esc gives up without a message.
    const struct {
        uint8_t protection;
        const char* keys;
        bool asks_letter;
    } cases[] = {
        {shell::kProtectionMedium, "wrong<Enter>", false},
        {shell::kProtectionMedium, "boss<Enter>", true},
        {shell::kProtectionHigh, "<Esc>", false},
        {shell::kProtectionHigh, "boss<Enter>", true},
        {shell::kProtectionLow, "", true},
    };
    for (const auto& item : items) {
        for (const auto& c : cases) {
            // A uint8_t would print as a character; int{} makes the protection level show as a
            // number.
            SCOPED_TRACE(testing::Message()
                         << item.key << " at " << int{c.protection} << " " << c.keys);
            TreeRun test;
            test.OpenOn("0000", [&c](shell::MenuState& s) {
                s.general.generalPassword = Password(kPasswordGeneral, "BOSS");
                s.general.protectionLevel = c.protection;
                // Gives command C a password that could be lost: its kind is compared below, to
                // show that passing the general password alone deletes nothing.
                s.menu.commands[2].password = Password(kPasswordSpecific, "CMD");
            });
            test.session.Type(item.key);
            EXPECT_EQ(test.session.PromptOnScreen(),
                      c.protection == shell::kProtectionLow ? "" : "Enter general password >");
            test.session.Type(c.keys);
            if (test.session.MessageOnScreen() == kWrong) {
                test.session.Type("<Enter>");
            }
            EXPECT_EQ(OnScreen(test.session, item.prompt), c.asks_letter);
            EXPECT_EQ(test.session.finished, !c.asks_letter);
            EXPECT_EQ(test.Files(), test.AllFiles());
            EXPECT_EQ(test.session.state->menu.commands[2].password.kind, kPasswordSpecific);
            // A wrong general password is not counted here, unlike a wrong password typed while
            // the program is locked, which raises the count.
            EXPECT_EQ(test.session.state->failureCount, 0);
        }
    }
}

TEST(DeleteSubMenuTest, TheSubMenusOwnPasswordGuardsIt) {
    TreeRun run;
    Session& session = run.session;
    run.OpenOn("0000", [](shell::MenuState& s) {
        s.menu.commands[0].password = Password(kPasswordSpecific, "CMD");
    });
    // The prompt must come after the letter and before the question whether to delete, and it asks
    // for "the password", not the general one, because the record belongs to command A.
    session.Type("sa");
    EXPECT_EQ(session.PromptOnScreen(), "Enter the password >");
    session.Type("nope<Enter>");
    EXPECT_EQ(session.MessageOnScreen(), kWrong);
    session.Type("<Enter>");
    EXPECT_TRUE(session.finished);
    EXPECT_EQ(run.Files(), run.AllFiles());
    EXPECT_EQ(session.state->failureCount, 0);
}

// --- Delete a Password ---

TEST(DeletePasswordTest, TheRightPasswordDeletesItAndMarksTheMenuChanged) {
    // Three ways through the same prompt: the right password clears the kind and sets menuModified
    // to 1, while a wrong one and Esc leave both as they were; Esc also shows no message.
    const struct {
        const char* typed;
        const char* message;
        uint8_t kind_after;
        uint8_t modified_after;
    } cases[] = {
        {"cmd<Enter>", "Information: The password has been deleted.", kPasswordNone, 1},
        {"wrong<Enter>", kWrong, kPasswordSpecific, 0},
        {"<Esc>", "", kPasswordSpecific, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        MenuRun test;
        test.Open("0000", [](shell::MenuState& s) {
            s.menu.commands[2].password = Password(kPasswordSpecific, "CMD");
        });
        test.session.Type("pc");
        EXPECT_EQ(test.session.PromptOnScreen(), "Enter the password >");
        test.session.Type(c.typed);
        EXPECT_EQ(test.session.MessageOnScreen(), c.message);
        if (*c.message != 0) {
            test.session.Type("<Enter>");
        }
        EXPECT_TRUE(test.session.finished);
        const shell::PasswordRecord& password = test.session.state->menu.commands[2].password;
        EXPECT_EQ(password.kind, c.kind_after);
        EXPECT_EQ(password.text, access_test::Stored("CMD")); // only the kind changes
        EXPECT_EQ(test.session.state->menuModified, c.modified_after);
        EXPECT_EQ(test.session.state->failureCount, 0);
    }
}

TEST(DeletePasswordTest, ACommandWithoutAPasswordIsSaidSo) {
    MenuRun run;
    Session& session = run.session;
    run.Open();
    // Tools has no password, so no entry box opens; the message comes straight after the letter,
    // here typed as a capital.
    session.Type("pA");
    EXPECT_EQ(session.MessageOnScreen(), "Information: This command has no password.");
    session.Type("<Enter>");
    EXPECT_TRUE(session.finished);
    EXPECT_EQ(session.state->menuModified, 0);
}

TEST(DeletePasswordTest, WhileLockedTheStartPasswordComesFirst) {
    MenuRun run;
    Session& session = run.session;
    run.Open("0000", [](shell::MenuState& s) {
        // The lock is put together by hand: sessionPassword points at the start password inside
        // the same state, and one failure is already counted. Low protection keeps the general
        // password out of it, so a prompt at this point comes from the lock.
        s.general.startPassword = Password(kPasswordSpecific, "OPEN");
        s.sessionPassword = &s.general.startPassword;
        s.failureCount = 1;
        s.general.protectionLevel = shell::kProtectionLow;
        s.menu.commands[2].password = Password(kPasswordSpecific, "CMD");
    });
    // No letter has been chosen yet, so this prompt cannot be command C's, though its wording is
    // the same.
    session.Type("p");
    EXPECT_EQ(session.PromptOnScreen(), "Enter the password >");
    session.Type("cmd<Enter>"); // a command's password does not open the lock
    EXPECT_EQ(session.MessageOnScreen(), kWrong);
    session.Type("<Enter>");
    EXPECT_TRUE(session.finished);
    EXPECT_FALSE(OnScreen(session, kPasswordPrompt));
    EXPECT_EQ(session.state->menu.commands[2].password.kind, kPasswordSpecific);
    // The failed try is counted, from 1 to 2, and the menu ends without reaching the letter
    // prompt.
    EXPECT_EQ(session.state->failureCount, 2);
}

} // namespace
