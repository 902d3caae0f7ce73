// The text form of the menus: written out and read back it gives the same file bytes, on the
// test menus and on blocks holding every kind of stored value; a faulty text is refused whole
// with the line of its first fault; passwords given as text are stored hashed.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "access/password.h"
#include "menu_model/menu_file_format.h"
#include "menus_text/menu_text.h"
#include "support/menu_files.h"

namespace {

using menus_text::ExportText;
using menus_text::ImportText;
using menus_text::MenuTree;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no failure here.
std::string ReadTestFile(const std::string& name) {
    std::ifstream in(std::string(OMBRELIN_TEST_DATA) + "/../fuzz/corpus/menu_files_fuzz/" + name,
                     std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The span points into the string and copies nothing, so the string has to outlive it. Passing a
// temporary is fine only while the call that uses the span is running.
std::span<const uint8_t> Bytes(const std::string& file) {
    return {reinterpret_cast<const uint8_t*>(file.data()), file.size()};
}

// The files a tree's text gives once read back: GENERAL.DAT first when there is one.
std::vector<std::string> FilesThroughText(const MenuTree& tree, std::string* text = nullptr) {
    // The text is handed out before the import is tried, so a caller can print it even when the
    // import refuses it.
    const std::string exported = ExportText(tree);
    if (text != nullptr) {
        *text = exported;
    }
    const menus_text::ImportResult result = ImportText(exported);
    // EXPECT is used because gtest's ASSERT macros work only in functions that return void. The
    // early return below takes over the part of stopping before the empty tree is dereferenced.
    EXPECT_TRUE(result.tree) << result.error.line << ": " << result.error.message << "\n"
                             << exported;
    std::vector<std::string> files;
    if (!result.tree) {
        return files;
    }
    if (result.tree->general) {
        const auto file = shell::EncodeGeneralFile(*result.tree->general);
        files.emplace_back(file.begin(), file.end());
    }
    // The identifier is not passed to EncodeMenuFile, so it travels through the text but has no
    // part in the bytes compared.
    for (const menus_text::MenuRecord& menu : result.tree->menus) {
        const auto file = shell::EncodeMenuFile(menu.block);
        files.emplace_back(file.begin(), file.end());
    }
    return files;
}

// Builds the tree that ReadTree would otherwise give, straight from file bytes. An empty
// general_file leaves the settings unset, which is different from settings holding default values:
// FilesThroughText then returns no general file.
MenuTree TreeOf(const std::string& general_file, const std::vector<std::string>& menu_files) {
    MenuTree tree;
    if (!general_file.empty()) {
        // The block must exist before the decoder writes into it.
        tree.general.emplace();
        EXPECT_TRUE(shell::DecodeGeneralFile(Bytes(general_file), *tree.general));
    }
    // Menus take their identifiers by position, so two menus with equal bytes still count as
    // different ones. The list has five entries and bounds how many menus a case may hold.
    const char* const ids[] = {"0000", "A000", "AB00", "ABC0", "ABCD"};
    for (size_t i = 0; i < menu_files.size(); ++i) {
        tree.menus.push_back({ids[i], {}});
        EXPECT_TRUE(shell::DecodeMenuFile(Bytes(menu_files[i]), tree.menus.back().block));
    }
    return tree;
}

// A general block with a value in every field, reserved bytes and text left-overs among them.
std::string FullGeneralFile() {
    return test_support::MakeGeneralFile([](shell::MenuState& s) {
        shell::GeneralBlock& g = s.general;
        g.protectionLevel = shell::kProtectionHigh;
        g.autoSave = 1;
        g.saverType = 11;
        g.saverDelay = 250;
        // The long text is set first so that the short one on the next line does not cover all its
        // bytes. The remainder has to survive the round trip too.
        g.saverText1.Set("A long saver line to leave bytes behind");
        // Three bytes above ASCII and a control character: they have to pass through the text's
        // encoding and come back as the same single bytes.
        g.saverText1.Set("Short \xB0\xB1\xB2 \x01");
        // Quotes and backslashes need escaping in the text. The test of the written lines looks
        // for this value with both escaped.
        g.saverText2.Set("\"quoted\" and back\\slash");
        access_control::StorePassword("SECRET", g.generalPassword.text);
        g.generalPassword.kind = shell::kPasswordGeneral;
        access_control::StorePassword("START", g.startPassword.text);
        g.startPassword.kind = shell::kPasswordSpecific;
        g.saverPassword.kind = 7; // a kind with no name
        g.reserved30 = {1, 2, 3, 4};
        // Zeros before the only set byte here, and a zero after it in reserved144, show that
        // neither leading nor trailing zeros are lost.
        g.reserved80 = {0, 0, 0, 0xFF};
        g.reserved144 = {0x55, 0};
    });
}

// A monochrome menu in line style with commands of every sort and odd bytes everywhere.
std::string FullMenuFile() {
    return test_support::MakeMenuFile([](shell::MenuState& s) {
        // The mode goes first because the default colours and the layout below are worked out from
        // the state. Single fields are changed only after those calls, so that the calls cannot
        // overwrite them.
        s.menu.videoMode = shell::kVideoMonochrome;
        shell::DefaultScreenColours(s, s.menu.screenColours);
        shell::DefaultWindowColours(s, s.menu.windowColours);
        shell::LayoutCommands(s, shell::kStyleLine);
        s.menu.title.Set("Caf\x82 \xC9\xCD\xBB menu");
        // The literal is split because a hex escape takes every hex digit that follows: unsplit,
        // \xAEF1 would be read as one escape too large for a char.
        s.menu.messageLines[0].Set(" press \xAE"
                                   "F1\xAF");
        s.menu.messageLines[3].Set("");
        s.menu.soundEffect = 0;
        s.menu.reserved305 = 0x42;
        s.menu.screenColours.reserved12 = {0x11, 0x22, 0x33, 0x44};
        // The high digit C is the blink bit 8 plus background 4, red; the low digit E is yellow.
        // The text is expected to say "blinking yellow on red".
        s.menu.screenColours.frameColour = 0xCE;
        s.menu.buttonLook.reserved3 = 0x99;
        // A value that needs both bytes of the word, with the two bytes different, so that swapped
        // or dropped bytes would show.
        s.menu.buttonLook.lookWord.Set(0xF8FF);
        s.menu.windowColours.reserved1 = 0x05;
        // The largest value a 16-bit word holds, at the upper edge of the range the reader must
        // accept.
        s.menu.mouseSettings.doubleClickDelay.Set(65535);
        test_support::SetCommand(s, 0, "^Tools", "", "");
        // The two named options become flags of their own in the text. The bit 0x40 has no name
        // and is expected as other_option_bits = 64, so it is not lost.
        test_support::SetCommand(s, 1, "Editor with a long name", "C:\\DOS", "EDIT [File=A.TXT]",
                                 shell::kOptionQuickRun | shell::kOptionPause | 0x40);
        // The first name has 23 characters, the most the field takes. Two are replaced, so 21 old
        // ones stay behind the new name and have to be carried through the text.
        s.menu.commands[1].name.Set("Ed");
        access_control::StorePassword("PW", s.menu.commands[1].password.text);
        s.menu.commands[1].password.kind = shell::kPasswordSpecific;
        s.menu.commands[2].password.kind = shell::kPasswordGeneral;
        // Slots count from 0 for A, so 20 is U, the last letter. Only its place is changed, which
        // is enough for the slot to get a table in the text.
        s.menu.commands[20].column = 77;
        s.menu.commands[20].row = 2;
        s.menu.commands[13].reserved138 = {9, 8, 7, 6};
        s.menu.commands[14].reserved143 = 1;
        s.menu.commands[5].location.Set("D:\\LEFT\\OVER"); // cleared, its bytes stay
        s.menu.commands[5].location.Clear();
    });
}

TEST(MenuTextTest, WrittenAndReadBackGivesTheSameFiles) {
    struct Case {
        const char* name;
        std::string general;
        std::vector<std::string> menus;
    };
    // The LCD case takes its defaults while the mode is still LCD, and only then sets a style and
    // a mode that have no names. The text has to carry these two as plain numbers.
    const Case cases[] = {
        {"the test menus",
         ReadTestFile("general.dat"),
         {ReadTestFile("menu_commands.dat"), ReadTestFile("menu.dat")}},
        {"new files",
         test_support::MakeGeneralFile([](shell::MenuState&) {}),
         {test_support::MakeMenuFile([](shell::MenuState&) {})}},
        {"every field used", FullGeneralFile(), {FullMenuFile(), FullMenuFile()}},
        {"menus without settings", "", {FullMenuFile()}},
        {"an LCD menu", "", {test_support::MakeMenuFile([](shell::MenuState& s) {
             s.menu.videoMode = shell::kVideoLcd;
             shell::DefaultScreenColours(s, s.menu.screenColours);
             shell::DefaultCommandLook(s, s.menu.commandLook);
             s.menu.commandStyle = 9; // a style with no name
             s.menu.videoMode = 0;    // a mode with no name
         })}},
    };
    for (const Case& c : cases) {
        // Failures inside TreeOf and FilesThroughText carry no case name of their own; the trace
        // adds it.
        SCOPED_TRACE(c.name);
        std::vector<std::string> expected;
        // Follows the order of FilesThroughText, settings first and then the menus. Without
        // settings nothing is added, so the two lists also have to agree in length.
        if (!c.general.empty()) {
            expected.push_back(c.general);
        }
        expected.insert(expected.end(), c.menus.begin(), c.menus.end());
        std::string text;
        EXPECT_EQ(FilesThroughText(TreeOf(c.general, c.menus), &text), expected) << text;
    }
}

TEST(MenuTextTest, TheTextShowsValuesAsAnAdministratorWritesThem) {
    std::string text;
    // Only the text is wanted here; the files returned are compared in the test above.
    FilesThroughText(TreeOf(FullGeneralFile(), {FullMenuFile()}), &text);
    for (const char* line : {
             "protection = \"high\"",
             "saver = \"string\"",
             "title = \"Café ╔═╗ menu\"",
             "message_1 = \" press «F1»\"",
             "saver_text_2 = \"\\\"quoted\\\" and back\\\\slash\"",
             "style = \"line\"",
             "video = \"monochrome\"",
             "frame = \"blinking yellow on red\"",
             "name = \"^Tools\"",
             "location = \"C:\\\\DOS\"",
             "quick_run = true",
             "other_option_bits = 64",
             "password = { kind = \"general\" }",
             "saver_password = { kind = 7 }",
         }) {
        // The added line end makes the value match to its last character: other_option_bits = 64
        // would not be satisfied by 640.
        EXPECT_NE(text.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << text;
    }
    // Only the slots in use have a table, lettered.
    EXPECT_NE(text.find("letter = \"U\""), std::string::npos);
    // D is slot 3, which FullMenuFile leaves alone, while U is slot 20, whose place it changes.
    EXPECT_EQ(text.find("letter = \"D\""), std::string::npos);
    EXPECT_EQ(text.find("SECRET"), std::string::npos);
}

// A small valid text; the cases below change one of its lines or add lines to it.
constexpr std::string_view kValid = R"([general]
protection = "low"

[[menu]]
id = "0000"
title = "Main"

[menu.screen]
frame = "yellow on blue"

[[menu.command]]
letter = "A"
name = "Editor"
row = 12
)";

TEST(MenuTextTest, AValidTextTakesNewFileValuesForWhatItLeavesOut) {
    // Values checked below come from two sources: those written in kValid, and those of a new file
    // for the fields and command slots it does not mention.
    const menus_text::ImportResult result = ImportText(kValid);
    ASSERT_TRUE(result.tree) << result.error.line << ": " << result.error.message;
    const shell::MenuBlock& menu = result.tree->menus.at(0).block;
    EXPECT_EQ(menu.title.View(), "Main");
    // Background blue is 1 in the high digit and yellow is E in the low one, giving 0x1E.
    EXPECT_EQ(menu.screenColours.frameColour, 0x1E);
    EXPECT_EQ(menu.screenColours.backgroundColour, 0x7F); // the Color default
    EXPECT_EQ(menu.commands[0].name.View(), "Editor");
    EXPECT_EQ(menu.commands[0].row, 12);
    // The command gives its row but no column, so the column stays at that of slot A in the
    // default layout. Slot 7 is not in the text at all and keeps its default place too.
    EXPECT_EQ(menu.commands[0].column, 3);
    EXPECT_EQ(menu.commands[7].column, 29);
    EXPECT_EQ(result.tree->general->protectionLevel, shell::kProtectionLow);
    EXPECT_EQ(result.tree->general->saverDelay, 2);
}

TEST(MenuTextTest, TheExampleOfTheFormatPageImports) {
    std::ifstream in(std::string(OMBRELIN_TEST_DATA) + "/../../docs/menus-text.md");
    const std::string page{std::istreambuf_iterator<char>(in), {}};
    const size_t begin = page.find("```toml\n");
    ASSERT_NE(begin, std::string::npos);
    // The opening fence with its line end is 8 characters, so the example starts at begin + 8 and
    // is end - begin - 8 long. With begin 100 and end 500 that is 392 characters from 108. The
    // search starts past the opening fence, which would otherwise be found again.
    const size_t end = page.find("```", begin + 8);
    const menus_text::ImportResult result = ImportText(page.substr(begin + 8, end - begin - 8));
    ASSERT_TRUE(result.tree) << result.error.line << ": " << result.error.message;
    // Has to stop the test when it fails, since the second menu is indexed below.
    ASSERT_EQ(result.tree->menus.size(), 2u);
    EXPECT_EQ(result.tree->menus[0].block.commands[1].name.View(), "^Tools");
    EXPECT_EQ(result.tree->menus[1].id, "B000");
    EXPECT_EQ(result.tree->general->generalPassword.kind, shell::kPasswordGeneral);
}

TEST(MenuTextTest, AFaultyTextIsRefusedWithTheLineOfItsFault) {
    struct Case {
        const char* name;
        std::string_view replace; // a line of kValid, or "" to add `with` at the end
        std::string with;
        size_t line;
        const char* says;
    };
    const Case cases[] = {
        {"bad syntax", "[[menu]]", "[[menu]", 4, ""},
        {"a key given twice", "", "name = \"Again\"", 15, ""},
        {"an unknown key at the top", "", "[colours]", 15, "unknown key 'colours'"},
        {"an unknown key of a menu", "title = \"Main\"", "titel = \"Main\"", 6,
         "unknown key 'titel'"},
        {"an unknown key of a look", "frame = \"yellow on blue\"", "frme = 1", 9,
         "unknown key 'frme'"},
        {"an unknown key of a command", "row = 12", "rows = 12", 14, "unknown key 'rows'"},
        {"an unknown key of the settings", "protection = \"low\"", "protect = 1", 2,
         "unknown key 'protect'"},
        {"a number for a text", "title = \"Main\"", "title = 5", 6, "must be a text"},
        {"a text for a flag", "row = 12", "quick_run = \"yes\"", 14, "true or false"},
        {"a text for a number", "row = 12", "row = \"12\"", 14, "must be a number"},
        {"a table for a colour", "frame = \"yellow on blue\"", "frame = { a = 1 }", 9,
         "must be a colour"},
        {"a look that is not a table", "[menu.screen]", "screen = 1", 8, "must be a table"},
        {"no colour", "frame = \"yellow on blue\"", "frame = \"purple on blue\"", 9,
         "is not a colour"},
        {"a bright background", "frame = \"yellow on blue\"", "frame = \"blue on yellow\"", 9,
         "is not a colour"},
        {"a number out of range", "row = 12", "row = 300", 14, "out of range"},
        {"a negative number", "row = 12", "row = -1", 14, "out of range"},
        {"a colour number out of range", "frame = \"yellow on blue\"", "frame = 256", 9,
         "out of range"},
        {"a colour word out of range", "frame = \"yellow on blue\"", "panel_selection_bar = 65536",
         9, "out of range"},
        {"an unknown name", "protection = \"low\"", "protection = \"extreme\"", 2,
         "must be one of \"low\", \"medium\", \"high\""},
        {"option bits that have names", "row = 12", "other_option_bits = 4", 14,
         "names of their own"},
        {"a letter twice", "", "[[menu.command]]\nletter = \"a\"", 16,
         "letter A is given twice (first on line 12)"},
        {"a letter past U", "letter = \"A\"", "letter = \"V\"", 12, "from A to U"},
        {"a command without letter", "letter = \"A\"", "", 11, "without its 'letter'"},
        {"a name too long", "name = \"Editor\"", "name = \"123456789012345678901234\"", 13,
         "too long for its field: 24 characters, at most 23"},
        {"a title too long", "title = \"Main\"", "title = \"" + std::string(80, 'x') + "\"", 6,
         "at most 79"},
        {"a left-over too long", "row = 12", "name_tail = \"" + std::string(40, '0') + "\"", 14,
         "at most 17 bytes"},
        {"a character code page 437 has not", "name = \"Editor\"", "name = \"Euro \u20AC\"", 13,
         "code page 437 has not (U+20AC)"},
        {"a zero character", "name = \"Editor\"", "name = \"a\\u0000b\"", 13, "(U+0000)"},
        {"a menu identifier no menu has", "id = \"0000\"", "id = \"0V00\"", 5, "'id' must be"},
        {"a menu without identifier", "id = \"0000\"", "", 4, "without its 'id'"},
        {"a menu twice", "", "[[menu]]\nid = \"0000\"", 15, "menu 0000 is given twice"},
        {"a password with a blank", "row = 12", "password = \"two words\"", 14, "without blanks"},
        {"a password too long", "row = 12", "password = \"ABCDEFGHIJK\"", 14, "at most 10"},
        {"an empty password", "row = 12", "password = \"\"", 14, "an empty password"},
        {"a hash too short", "row = 12", "password = { kind = \"specific\", hash = \"0102\" }", 14,
         "22 hex digits"},
        {"a hash and a text", "row = 12", "password = { hash = \"01\", text = \"AB\" }", 14,
         "not both"},
        {"reserved bytes not hex", "", "reserved_138 = \"zz\"", 15, "hex digits"},
        {"a menu that is not in a list", "[[menu]]", "[menu]", 4, "must be tables ([[menu]])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text(kValid);
        if (c.replace.empty()) {
            // Added lines fall into the table open at the end of kValid, the command. A second
            // name therefore clashes with "Editor", while text that starts with a header of its
            // own leaves that table.
            text += c.with + "\n";
        } else {
            const size_t at = text.find(std::string(c.replace) + "\n");
            ASSERT_NE(at, std::string::npos);
            // The line end is part of the search but not of the part replaced. A line replaced by
            // nothing stays as a blank one, and the lines after it keep their numbers.
            text.replace(at, c.replace.size(), c.with);
        }
        const menus_text::ImportResult result = ImportText(text);
        // A fault must leave no tree at all, not one holding the parts read before it.
        EXPECT_FALSE(result.tree);
        EXPECT_EQ(result.error.line, c.line) << result.error.message << "\n" << text;
        EXPECT_NE(result.error.message.find(c.says), std::string::npos) << result.error.message;
    }
}

TEST(MenuTextTest, APasswordGivenAsTextIsStoredHashedAndWrittenAsItsHash) {
    const menus_text::ImportResult result = ImportText(R"(
[general]
general_password = "Secret"
start_password = { text = "open" }

[[menu]]
id = "0000"

[[menu.command]]
letter = "B"
password = "Key42"

[[menu.command]]
letter = "C"
password = { kind = "general" }
)");
    ASSERT_TRUE(result.tree) << result.error.line << ": " << result.error.message;
    // Hashes a password the way the expected block should hold it, so the test compares stored
    // bytes without spelling out any hash.
    auto stored = [](const char* text) {
        std::array<uint8_t, 11> hash{};
        EXPECT_TRUE(access_control::StorePassword(text, hash));
        return hash;
    };
    const shell::GeneralBlock& general = *result.tree->general;
    EXPECT_EQ(general.generalPassword.text, stored("SECRET")); // upper-cased as typed ones are
    // The text names no kind for this password or the next ones. The key decides it:
    // general_password becomes general, start_password and a command's password become specific.
    EXPECT_EQ(general.generalPassword.kind, shell::kPasswordGeneral);
    EXPECT_EQ(general.startPassword.text, stored("OPEN"));
    EXPECT_EQ(general.startPassword.kind, shell::kPasswordSpecific);
    const shell::MenuBlock& menu = result.tree->menus[0].block;
    EXPECT_EQ(menu.commands[1].password.text, stored("KEY42"));
    EXPECT_EQ(menu.commands[1].password.kind, shell::kPasswordSpecific);
    // A kind may be given alone: a command marked general needs no hash of its own.
    EXPECT_EQ(menu.commands[2].password.kind, shell::kPasswordGeneral);
    EXPECT_EQ(menu.commands[2].password.text, (std::array<uint8_t, 11>{}));

    const std::string text = ExportText(*result.tree);
    // Both the spelling typed in the text and its upper-case form are looked for, since the latter
    // is what gets hashed.
    for (const char* clear : {"Secret", "SECRET", "open", "OPEN", "Key42", "KEY42"}) {
        EXPECT_EQ(text.find(clear), std::string::npos) << clear;
    }
    EXPECT_NE(text.find("password = { kind = \"specific\", hash = \""), std::string::npos);
}

} // namespace
