// Alt+C and the "~Configure" panel button open the Configure dialog, after the start password
// while the program is locked and the general password at protection Medium and High.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "access/password.h"
#include "menu_program.h"
#include "support/menu_files.h"
#include "support/passwords.h"

namespace {

using test_support::StoredPassword;

using shell_test::MenuProgramTest;

class ConfigureKeyTest : public MenuProgramTest {
protected:
    test_support::FastPasswordHash fast_hash_;

    // GENERAL.DAT with `protection`, and a start password "OPEN" and a general password "BOSS"
    // when `passwords` is set.
    void WriteGeneral(uint8_t protection, bool passwords) {
        harness.WriteProgramFile("GENERAL.DAT", test_support::MakeGeneralFile([&](auto& s) {
                                     if (passwords) {
                                         s.general.startPassword =
                                             StoredPassword(shell::kPasswordSpecific, "OPEN");
                                         s.general.generalPassword =
                                             StoredPassword(shell::kPasswordGeneral, "BOSS");
                                     }
                                     s.general.protectionLevel = protection;
                                 }));
    }
    bool Shows(const char* text) {
        harness.Advance(2000); // the entry box types its prompt out
        return harness.Picture(1, 25).find(text) != std::string::npos;
    }
    // The cell where the word "Configure" of the panel button begins.
    std::pair<int, int> PanelButton() const {
        const std::string word = "Configure";
        for (int row = 1; row <= 25; ++row) {
            for (int column = 1; column + static_cast<int>(word.size()) <= 81; ++column) {
                size_t k = 0;
                while (k < word.size() && harness.Char(column + static_cast<int>(k), row) ==
                                              static_cast<uint8_t>(word[k])) {
                    ++k;
                }
                if (k == word.size()) {
                    return {column, row};
                }
            }
        }
        return {0, 0};
    }
    // The dialog's title on its top border (the panel button has the word too).
    bool ConfigureOpen() { return Shows("═ Configure ═"); }
};

TEST_F(ConfigureKeyTest, AtLowAltCAndThePanelButtonOpenItWithoutAQuestion) {
    WriteGeneral(shell::kProtectionLow, false);
    StartAtMenu();
    const std::string menu = harness.Picture(1, 25);
    harness.TypeKey("Alt+C");
    ASSERT_TRUE(ConfigureOpen());
    harness.TypeKey("Enter");
    EXPECT_EQ(harness.Picture(1, 25), menu);

    const auto [column, row] = PanelButton();
    ASSERT_NE(row, 0);
    harness.Click(column, row);
    EXPECT_TRUE(ConfigureOpen());
}

TEST_F(ConfigureKeyTest, WhileLockedTheStartPasswordComesFirstThenTheGeneralOne) {
    WriteGeneral(shell::kProtectionMedium, true);
    StartAtMenu();
    ASSERT_TRUE(Shows("Enter the password >"));
    harness.TypeKey("Esc"); // refused: locked

    harness.TypeKey("Alt+C");
    ASSERT_TRUE(Shows("Enter the password >"));
    harness.TypeKey("Esc");
    EXPECT_FALSE(ConfigureOpen());

    harness.TypeKey("Alt+C");
    harness.TypeText("open");
    harness.TypeKey("Enter");
    ASSERT_TRUE(Shows("Enter general password >"));
    harness.TypeText("boss");
    harness.TypeKey("Enter");
    EXPECT_TRUE(ConfigureOpen());
}

class ConfigureKeyGuardTest : public ConfigureKeyTest,
                              public ::testing::WithParamInterface<uint8_t> {};

TEST_P(ConfigureKeyGuardTest, AWrongGeneralPasswordKeepsItClosed) {
    WriteGeneral(GetParam(), true);
    StartAtMenu();
    harness.TypeText("open");
    harness.TypeKey("Enter");
    harness.TypeKey("Alt+C");
    ASSERT_TRUE(Shows("Enter general password >"));
    harness.TypeText("nope");
    harness.TypeKey("Enter");
    ASSERT_TRUE(Shows("This is NOT the right password!"));
    harness.TypeKey("Enter");
    EXPECT_FALSE(ConfigureOpen());
    EXPECT_FALSE(harness.Ended());
}

INSTANTIATE_TEST_SUITE_P(MediumAndHigh, ConfigureKeyGuardTest,
                         ::testing::Values(shell::kProtectionMedium, shell::kProtectionHigh));

} // namespace
