// The About box as the whole program shows it: over the menu at a first start, its first 20
// ticks swallowing keys, closing by itself after 100 ticks or by a later key, the start password
// only after it, none at a restart, and Alt+A showing it again.
#include <gtest/gtest.h>

#include <string>

#include "access/password.h"
#include "menu_program.h"
#include "support/menu_files.h"

namespace {

using shell_test::kAboutBoxMs;
using shell_test::MenuProgramTest;

class FirstStartAboutTest : public MenuProgramTest {
protected:
    bool AboutShown() const { return harness.Row(7).find(" About ") != std::string::npos; }
    bool Shows(const char* text) const {
        return harness.Picture(1, 25).find(text) != std::string::npos;
    }
    // The screen of a first start once the About box has gone.
    static std::string MenuScreen() {
        host::headless::Harness reference(shell_test::MenuHarnessOptions());
        reference.Start([] { shell::OmbrelinMain({"M:\\OMBRELIN.EXE"}); });
        reference.Advance(kAboutBoxMs);
        return reference.Picture(1, 25);
    }
};

TEST_F(FirstStartAboutTest, ItStandsOverTheMenuAndClosesByItselfAfter100Ticks) {
    StartMenu();
    ASSERT_TRUE(AboutShown());
    EXPECT_EQ(harness.Picture(10, 10, 37, 44), "Ombrelin");
    // The menu is drawn under it.
    EXPECT_NE(harness.Row(2).find("Welcome to Ombrelin"), std::string::npos);
    harness.Advance(5300); // 96 ticks
    EXPECT_TRUE(AboutShown());
    harness.Advance(400); // 103 ticks
    EXPECT_FALSE(AboutShown());
    EXPECT_EQ(harness.Picture(1, 25), MenuScreen());
}

TEST_F(FirstStartAboutTest, KeysOfTheFirst20TicksAreSwallowedAndReachNothingLater) {
    StartMenu();
    harness.Advance(900); // 16 ticks
    harness.TypeKey("Alt+I");
    harness.TypeKey("Alt+O");
    EXPECT_TRUE(AboutShown());
    harness.Advance(kAboutBoxMs);
    EXPECT_FALSE(AboutShown());
    EXPECT_FALSE(Shows(" Information "));
    EXPECT_FALSE(Shows("Delete a Password"));
    EXPECT_EQ(harness.Picture(1, 25), MenuScreen());
}

TEST_F(FirstStartAboutTest, AKeyAfterThe20TicksClosesItAndIsNotPassedOn) {
    StartMenu();
    harness.Advance(1300); // 23 ticks
    EXPECT_TRUE(AboutShown());
    harness.TypeKey("Alt+I");
    EXPECT_FALSE(AboutShown());
    EXPECT_FALSE(Shows(" Information "));
    EXPECT_EQ(harness.Picture(1, 25), MenuScreen());
}

// The password hash at its lowest cost while it lives.
struct FastPasswords {
    FastPasswords() {
        access_control::SetPasswordHashCost(access_control::MinimumPasswordHashCost());
    }
    ~FastPasswords() {
        access_control::SetPasswordHashCost(access_control::DefaultPasswordHashCost());
    }
};

TEST_F(FirstStartAboutTest, TheStartPasswordIsAskedOnlyOnceTheBoxHasGone) {
    const FastPasswords fast;
    shell::PasswordRecord start;
    access_control::StorePassword("OPEN", start.text);
    start.kind = shell::kPasswordSpecific;
    harness.WriteProgramFile("GENERAL.DAT", test_support::MakeGeneralFile(
                                                [&](auto& s) { s.general.startPassword = start; }));
    StartMenu();
    harness.Advance(2000);
    EXPECT_TRUE(AboutShown());
    EXPECT_FALSE(Shows("Enter the password >"));
    harness.Advance(kAboutBoxMs);
    EXPECT_FALSE(AboutShown());
    EXPECT_TRUE(Shows("Enter the password >"));
}

TEST_F(FirstStartAboutTest, ARestartShowsNoAboutBoxAndAltAShowsItAgain) {
    StartMenu({"h39c2cb"}); // the main menu's token: back from a command
    EXPECT_FALSE(AboutShown());
    EXPECT_NE(harness.Row(2).find("Welcome to Ombrelin"), std::string::npos);
    harness.TypeKey("Alt+A");
    EXPECT_TRUE(AboutShown());
    harness.Advance(500);
    harness.TypeKey("x"); // swallowed again in the first 20 ticks
    EXPECT_TRUE(AboutShown());
    harness.Advance(kAboutBoxMs);
    EXPECT_FALSE(AboutShown());
    EXPECT_FALSE(harness.Ended());
}

} // namespace
