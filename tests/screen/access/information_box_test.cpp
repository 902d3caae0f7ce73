// The " Information " box: the facts it shows for the menu on screen, values cut at the row's
// end, F1, and the ways it closes (Esc, a click outside) and does not (other keys, a click
// inside).
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "access/option_screens.h"
#include "access_session.h"
#include "support/menu_files.h"

namespace {

using access_test::Session;

void RunBox(Session& session, std::function<void(shell::MenuState&)> prepare) {
    session.Run([](shell::MenuState& s) { access_control::ShowInformation(s); },
                std::move(prepare));
}

// A sub-menu two levels down with three commands, two of them sub-menus, changed and unsaved.
void SubMenuState(shell::MenuState& s) {
    s.programDir.Set("M:\\OMBRELIN\\");
    shell::SetMenuId(s, "AB00");
    test_support::SetCommand(s, 0, "^Tools", "", "");
    test_support::SetCommand(s, 1, "Editor", "C:\\", "edit");
    test_support::SetCommand(s, 20, "^Games", "", "");
    s.menuModified = 1;
}

TEST(InformationBoxTest, ShowsTheProgramTheMenuAndTheTerminal) {
    Session session;
    RunBox(session, SubMenuState);
    EXPECT_EQ(session.harness.Picture(9, 17, 15, 65),
              "╔══════════════════ Information ══════════════════╗\n"
              "║   Program. . Ombrelin 1.0 in M:\\OMBRELIN\\       ║\n"
              "║   Host path. not found on the host              ║\n"
              "║   This menu. AB00, level 2 of 4                 ║\n"
              "║   Content. . 3 commands, 2 of them sub-menus    ║\n"
              "║   Unsaved. . this menu                          ║\n"
              "║   Display. . headless 80x25, 16 colours         ║\n"
              "║   Input. . . scripted keys, scripted mouse      ║\n"
              "╚═════════════════════════════════════════════════╝");
    // Labels in the inner colour, values in text2Colour.
    const auto& colours = session.state->menu.windowColours;
    const std::map<uint8_t, char> legend = {{colours.text1Colour, 'l'}, {colours.text2Colour, 'v'}};
    EXPECT_EQ(session.harness.AttrPicture(13, 13, 19, 62, legend),
              std::string(11, 'l') + std::string(31, 'v') + "ll");
}

TEST(InformationBoxTest, TheMainMenuWithNothingChangedAndALongDirectoryCut) {
    Session session;
    RunBox(session, [](shell::MenuState& s) {
        s.programDir.Set("M:\\A\\VERY\\LONG\\PATH\\TO\\WHERE\\THE\\PROGRAM\\LIVES\\");
        s.generalModified = 1;
    });
    EXPECT_EQ(session.harness.Picture(10, 14, 30, 64), "Ombrelin 1.0 in M:\\A\\VERY\\LONG\\PA\n"
                                                       "not found on the host\n"
                                                       "0000, the main menu\n"
                                                       "no commands\n"
                                                       "the settings");
}

// The host folder of the program directory, as the host spells it, cut with a » when it is
// longer than its row.
TEST(InformationBoxTest, TheHostFolderOfTheProgramDirectory) {
    struct Case {
        const char* program_dir;
        std::string host_folder; // below M:'s host directory
    };
    const std::string deep = "Ombrelin/Menus/Personal/Projects/Archive1";
    const Case cases[] = {
        {"M:\\", ""},
        {"M:\\OMBRELIN\\", "/Ombrelin"},
        {"M:\\ombrelin\\menus\\", "/Ombrelin/Menus"},
        {"M:\\OMBRELIN\\MENUS\\PERSONAL\\PROJECTS\\ARCHIVE1\\", "/" + deep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program_dir);
        Session session;
        std::filesystem::create_directories(session.harness.ProgramDirectory() + "/" + deep);
        RunBox(session, [&c](shell::MenuState& s) { s.programDir.Set(c.program_dir); });
        const std::string host = session.harness.ProgramDirectory() + c.host_folder;
        constexpr size_t kRoom = 33;
        const std::string shown = host.size() <= kRoom ? host : host.substr(0, kRoom - 1) + "»";
        EXPECT_EQ(session.harness.Picture(11, 11, 30, 62), shown);
    }
}

TEST(InformationBoxTest, F1OpensItsPageOtherKeysAreIgnoredAndEscCloses) {
    Session session;
    RunBox(session, SubMenuState);
    session.Type("x<Enter><Alt+O><F1>");
    EXPECT_EQ(session.help_topics, std::vector<uint8_t>{8});
    EXPECT_FALSE(session.finished);
    session.Type("<Esc>");
    EXPECT_TRUE(session.finished);
}

TEST(InformationBoxTest, AClickOutsideClosesAndOneInsideDoesNot) {
    Session session;
    RunBox(session, SubMenuState);
    session.harness.Click(40, 12);
    EXPECT_FALSE(session.finished);
    session.harness.Click(40, 20);
    EXPECT_TRUE(session.finished);
}

} // namespace
