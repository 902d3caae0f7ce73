// The menu tree's names: which MenuIds are well formed, which sub-menu a command opens, which
// menus a branch holds, and which file names stand for a menu.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "access/menu_branch.h"

namespace {

using access_control::InBranch;
using access_control::IsMenuId;
using access_control::MenuIdOfFileName;
using access_control::SubMenuId;

// A menu name is four characters long: letters from A to U, then zeros to the end. A0B0 fails
// because a letter follows a zero, and AX00 because X lies past U.
TEST(MenuBranchTest, OnlyFourCharactersOfLettersThenZerosAreAMenuId) {
    const struct {
        const char* id;
        bool valid;
    } cases[] = {
        {"0000", true},  {"A000", true},  {"AB00", true}, {"UUUU", true},   {"A0B0", false},
        {"AX00", false}, {"a000", false}, {"A00", false}, {"A0000", false}, {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsMenuId(c.id), c.valid) << c.id;
    }
}

// The command number counts from 0 and becomes the letter that replaces the first zero: 2 turns
// 0000 into C000, and 20 turns CA00 into CAU0.
TEST(MenuBranchTest, ACommandOpensTheSubMenuOneLevelDownAndNoneBelowTheFourthLevel) {
    EXPECT_EQ(SubMenuId("0000", 2), "C000");
    EXPECT_EQ(SubMenuId("CA00", 20), "CAU0");
    EXPECT_EQ(SubMenuId("CAU0", 0), "CAUA");
    // CAUA has no zero left to replace, so there is no deeper menu to open.
    EXPECT_EQ(SubMenuId("CAUA", 0), std::nullopt);
    // 20 gives U, the last letter, so 21 is the first command number without a sub-menu.
    EXPECT_EQ(SubMenuId("0000", 21), std::nullopt);
    EXPECT_EQ(SubMenuId("A0B0", 0), std::nullopt);
}

// Membership compares the letters before the branch's zeros: AB00 holds ABC0, which also begins
// with AB, but not AC00.
TEST(MenuBranchTest, ABranchHoldsItsTopAndEveryMenuBelowItOnly) {
    const struct {
        const char* id;
        const char* branch;
        bool inside;
    } cases[] = {
        {"A000", "A000", true},
        {"AB00", "A000", true},
        {"ABCU", "A000", true},
        {"B000", "A000", false},
        {"0000", "A000", false},
        {"AB00", "AB00", true},
        {"ABC0", "AB00", true},
        {"A000", "AB00", false},
        {"AC00", "AB00", false},
        // The main menu heads no branch, and malformed names belong to none.
        {"A000", "0000", false},
        {"A0B0", "A000", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InBranch(c.id, c.branch), c.inside) << c.id << " in " << c.branch;
    }
}

TEST(MenuBranchTest, AMenuFileNameGivesItsMenuIdInEitherCase) {
    EXPECT_EQ(MenuIdOfFileName("MENUAB00.DAT"), "AB00");
    EXPECT_EQ(MenuIdOfFileName("menuab00.dat"), "AB00");
    EXPECT_EQ(MenuIdOfFileName("MENU0000.DAT"), "0000");
    // The ids here are malformed, or a character too short or too long; the other names have a
    // wrong extension, stem or start.
    for (const char* name : {"MENUA0B0.DAT", "MENUAX00.DAT", "MENUA000.BAK", "MENUA00.DAT",
                             "MENUA0000.DAT", "GENERAL.DAT", "XMENUA000.DAT"}) {
        EXPECT_EQ(MenuIdOfFileName(name), std::nullopt) << name;
    }
}

} // namespace
