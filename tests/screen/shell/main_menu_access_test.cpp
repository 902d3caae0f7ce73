// The access policy as the main loop applies it: the lock after a refused start password, the
// start password asked before a command's own, one right password unlocking everything, the
// general password on the DOS shell and on quitting, and the keys that protection High switches
// off.
#include <gtest/gtest.h>

#include <string>

#include "access/password.h"
#include "menu_program.h"
#include "support/menu_files.h"
#include "support/passwords.h"

namespace {

using test_support::StoredPassword;

using shell_test::MenuProgramTest;

class MainMenuAccessTest : public MenuProgramTest {
protected:
    test_support::FastPasswordHash fast_hash_;

    // GENERAL.DAT with a start password "OPEN", a general password "BOSS" and `protection`;
    // the main menu's command A has its own password "CMD" and runs `ls`.
    void WriteFiles(uint8_t protection) {
        harness.WriteProgramFile("GENERAL.DAT", test_support::MakeGeneralFile([&](auto& s) {
                                     s.general.startPassword =
                                         StoredPassword(shell::kPasswordSpecific, "OPEN");
                                     s.general.generalPassword =
                                         StoredPassword(shell::kPasswordGeneral, "BOSS");
                                     s.general.protectionLevel = protection;
                                 }));
        harness.WriteProgramFile("MENU0000.DAT", test_support::MakeMenuFile([](auto& s) {
                                     test_support::SetCommand(s, 0, "List", "", "ls");
                                     s.menu.commands[0].password =
                                         StoredPassword(shell::kPasswordSpecific, "CMD");
                                 }));
    }
    // Whether `prompt` is on the screen once the entry box has typed its prompt out.
    bool Asks(const char* prompt) {
        harness.Advance(2000);
        return harness.Picture(1, 25).find(prompt) != std::string::npos;
    }
};

TEST_F(MainMenuAccessTest, ARefusedStartPasswordLocksUntilItIsGivenOnce) {
    WriteFiles(shell::kProtectionLow);
    StartAtMenu();
    ASSERT_TRUE(Asks("Enter the password >"));
    harness.TypeKey("Esc"); // refused: the menu shows, locked

    harness.TypeKey("a"); // the start password first, then the command's own
    ASSERT_TRUE(Asks("Enter the password >"));
    harness.TypeText("open");
    harness.TypeKey("Enter");
    ASSERT_TRUE(Asks("Enter the password >"));
    harness.TypeText("wrong");
    harness.TypeKey("Enter");
    EXPECT_TRUE(Asks("This is NOT the right password!"));
    harness.TypeKey("Enter");

    // Unlocked now: the command asks only its own password.
    harness.TypeKey("a");
    harness.TypeText("cmd");
    harness.TypeKey("Enter");
    ASSERT_TRUE(harness.Ended());
    EXPECT_NE(harness.ReadProgramFile("KESTRUN.BAT").value_or("").find(" /C ls"),
              std::string::npos);
}

TEST_F(MainMenuAccessTest, WhileLockedEscAsksTheStartPasswordAndAltXDoesNothing) {
    WriteFiles(shell::kProtectionLow);
    StartAtMenu();
    harness.TypeKey("Esc");
    harness.TypeKey("Alt+X");
    EXPECT_FALSE(harness.Ended());
    harness.TypeKey("Esc");
    ASSERT_TRUE(Asks("Enter the password >"));
    harness.TypeKey("Esc");
    EXPECT_FALSE(Asks("Do you really want to quit?"));
}

TEST_F(MainMenuAccessTest, AtMediumTheDosShellAndQuittingAskTheGeneralPassword) {
    WriteFiles(shell::kProtectionMedium);
    StartAtMenu();
    ASSERT_TRUE(Asks("Enter the password >"));
    harness.TypeText("open");
    harness.TypeKey("Enter");
    harness.TypeKey("Alt+D");
    ASSERT_TRUE(Asks("Enter general password >"));
    harness.TypeKey("Esc");
    EXPECT_FALSE(harness.Ended());

    harness.TypeKey("Esc");
    ASSERT_TRUE(Asks("Do you really want to quit?"));
    harness.TypeKey("y");
    ASSERT_TRUE(Asks("Enter general password >"));
    harness.TypeText("boss");
    harness.TypeKey("Enter");
    ASSERT_TRUE(harness.Ended());
    EXPECT_EQ(harness.ReadProgramFile("KESTRUN.BAT"), "@Echo Thanks for using Ombrelin.");
}

TEST_F(MainMenuAccessTest, AtHighTheKeysThatShellOutOrLeaveAtOnceDoNothing) {
    WriteFiles(shell::kProtectionHigh);
    StartAtMenu();
    ASSERT_TRUE(Asks("Enter the password >"));
    harness.TypeText("open");
    harness.TypeKey("Enter");
    const std::string menu = harness.Picture(1, 25);
    for (const char* key : {"Ctrl+Enter", "Alt+X"}) {
        harness.TypeKey(key);
        EXPECT_FALSE(harness.Ended()) << key;
        EXPECT_EQ(harness.Picture(1, 25), menu) << key;
    }
    harness.TypeKey(machine::KeyEvent{13, 0x1C, 0x01}); // Shift+Enter
    EXPECT_TRUE(harness.Children().empty());
    EXPECT_EQ(harness.Picture(1, 25), menu);
}

} // namespace
