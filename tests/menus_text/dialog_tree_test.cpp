// The text form against the menu itself: files that the menu's own dialogs saved come back byte
// for byte through the text, and a name edited in the text is what the menu shows after import.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "config/edit_command.h"
#include "machine/machine.h"
#include "menu_model/menu_state.h"
#include "menus_text/menu_text.h"
#include "menus_text/tree_files.h"
#include "screen/config/edit_command_fixture.h"
#include "screen/shell/menu_program.h"
#include "shell/startup.h"
#include "support/menu_files.h"

namespace {

// The doubled backslash is one in the value, M:\, the root from which both tests read and write
// their trees.
constexpr char kProgramDir[] = "M:\\";

TEST(DialogTreeTest, FilesSavedThroughTheDialogsComeBackByteForByte) {
    config_test::Session session;
    // The two saves run once EditCommand has returned, so the files hold what the keys typed below
    // left in command 0.
    session.OpenDialog([](shell::MenuState& s) {
        config::EditCommand(s, 0);
        shell::SaveMenu(s);
        shell::SaveGeneral(s);
    });
    // A long name typed and replaced by a short one leaves bytes behind it in the field.
    session.Type("<Alt+N><Ctrl+Y>A name much longer<Ctrl+Y>Calc<Alt+L><Ctrl+Y>M:\\"
                 "<Alt+C><Ctrl+Y>CALC [Sheet=BUDGET]<Alt+O>");
    ASSERT_TRUE(session.finished);
    const std::optional<std::string> general = session.harness.ReadProgramFile("GENERAL.DAT");
    const std::optional<std::string> menu = session.harness.ReadProgramFile("MENU0000.DAT");
    // Both files are dereferenced from here on, so a missing one ends the test first.
    ASSERT_TRUE(general && menu);

    host::headless::Harness copy;
    copy.WriteProgramFile("GENERAL.DAT", *general);
    copy.WriteProgramFile("MENU0000.DAT", *menu);
    std::string text;
    // A failing ASSERT returns from the lambda only. The test then goes on with an empty text,
    // which the check for the name below reports as well.
    copy.Start([&text] {
        machine::Dos& dos = machine::Pc().DosServices();
        menus_text::MenuTree tree;
        // ReadTree and WriteTree answer with something that tests true on a fault, hence
        // ASSERT_FALSE on a call that should succeed.
        ASSERT_FALSE(menus_text::ReadTree(dos, kProgramDir, std::nullopt, tree));
        text = menus_text::ExportText(tree);
    });
    EXPECT_NE(text.find("name = \"Calc\"\n"), std::string::npos) << text;

    // No file is written into this harness beforehand, so whatever is read back below came from
    // the text alone.
    host::headless::Harness empty;
    empty.Start([&text] {
        const menus_text::ImportResult result = menus_text::ImportText(text);
        ASSERT_TRUE(result.tree) << result.error.message;
        ASSERT_FALSE(menus_text::WriteTree(machine::Pc().DosServices(), kProgramDir, *result.tree));
    });
    EXPECT_EQ(empty.ReadProgramFile("GENERAL.DAT"), general);
    EXPECT_EQ(empty.ReadProgramFile("MENU0000.DAT"), menu);
}

TEST(DialogTreeTest, ANameEditedInTheTextShowsInTheMenuAfterImport) {
    host::headless::Harness harness(shell_test::MenuHarnessOptions());
    harness.WriteProgramFile("MENU0000.DAT", test_support::MakeMenuFile([](shell::MenuState& s) {
                                 s.menu.title.Set("Office");
                                 test_support::SetCommand(s, 0, "Spreadsheet", "", "CALC");
                             }));
    harness.Start([] {
        machine::Dos& dos = machine::Pc().DosServices();
        menus_text::MenuTree tree;
        ASSERT_FALSE(menus_text::ReadTree(dos, kProgramDir, std::nullopt, tree));
        std::string text = menus_text::ExportText(tree);
        // The key and the quotes are part of the search, so the replacement changes the name's
        // value and no other mention of the word.
        const std::string old_line = "name = \"Spreadsheet\"";
        ASSERT_NE(text.find(old_line), std::string::npos);
        text.replace(text.find(old_line), old_line.size(), "name = \"Ledger\"");
        const menus_text::ImportResult result = menus_text::ImportText(text);
        ASSERT_TRUE(result.tree) << result.error.message;
        ASSERT_FALSE(menus_text::WriteTree(dos, kProgramDir, *result.tree));
        // The menu starts only after WriteTree, within the same run, so it loads the imported file
        // and not the one written at the start.
        shell::OmbrelinMain({"M:\\OMBRELIN.EXE"});
    });
    harness.Advance(shell_test::kAboutBoxMs);
    EXPECT_NE(harness.Row(2).find("Office"), std::string::npos) << harness.Picture(1, 25);
    EXPECT_NE(harness.Row(11).find("Ledger"), std::string::npos) << harness.Picture(1, 25);
    // The whole screen is searched: the old name must be gone everywhere, not just from its row.
    EXPECT_EQ(harness.Picture(1, 25).find("Spreadsheet"), std::string::npos);
}

} // namespace
