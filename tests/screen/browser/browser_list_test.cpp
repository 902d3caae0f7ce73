// What the browser lists and shows: the order of the entries, the path field, names longer
// than the list's columns, and directory changes that fail.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "browser_session.h"

namespace {

using browser_test::BrowserSession;
using browser_test::DriveFolders;
using Names = std::vector<std::string>;

TEST(BrowserList, OrderIsCaseBlindWithDotDotAndDrivesInPlace) {
    DriveFolders folders;
    for (const char* file : {"d/MIX/foo.txt", "d/MIX/!x", "d/MIX/Alpha.TXT", "d/MIX/9lives",
                             "d/MIX/.cfg", "d/MIX/readme", "d/MIX/README"}) {
        folders.File(file);
    }
    folders.Directory("d/MIX/FOO");
    folders.Directory("d/MIX/beta");
    ASSERT_EQ(mkfifo((folders / "d/MIX/pipe").c_str(), 0600), 0); // a system entry: not listed

    BrowserSession session(folders);
    session.Start("\\MIX");
    // "!" sorts below the period of ".."; a file sorts before the directory of its base name;
    // of two names equal but for case the one found later (in host byte order) comes first.
    EXPECT_EQ(session.Names(), (Names{"!x", "..\\", ".cfg", "9lives", "Alpha.TXT", "beta\\",
                                      "foo.txt", "FOO\\", "readme", "README", "[C:]", "[D:]"}));
    EXPECT_EQ(session.BarRow(), browser_test::kListTop);
    EXPECT_EQ(session.PathField(), "D:\\MIX\\");
}

TEST(BrowserList, RootHasNoParentEntry) {
    DriveFolders folders;
    folders.File("d/notes.txt");
    folders.Directory("d/DOS");
    BrowserSession session(folders);
    session.Start();
    EXPECT_EQ(session.Names(), (Names{"DOS\\", "notes.txt", "[C:]", "[D:]"}));
    EXPECT_EQ(session.PathField(), "D:\\");
}

TEST(BrowserList, PathFieldKeepsItsWidth) {
    struct Case {
        std::string directory; // below d/, made and started in
        std::string field;     // the 21 cells, trailing blanks removed
    };
    const std::string long_name = "A name far too long for the field";
    const Case cases[] = {
        {"DOS", "D:\\DOS\\"},
        {"", "D:\\"},
        {"LEVEL1/LEVEL2/LEVEL3/LEVEL4", "D:\\...\\LEVEL3\\LEVEL4\\"},
        {"LEVEL1/LEVEL2/LEVEL3/LEVEL4/LEVEL5", "D:\\...\\LEVEL4\\LEVEL5\\"},
        {"LEVEL1/LEVEL2/ABCDEFGHIJKLMN", "...\\ABCDEFGHIJKLMN\\"},
        {"SEVENTEEN-LETTERS", "D:\\SEVENTEEN-LETTERS\\"},
        // A last name longer than the field shows its end.
        {"X/" + long_name, "...\\" + long_name.substr(long_name.size() - 16) + "\\"},
    };
    for (const Case& c : cases) {
        DriveFolders folders;
        folders.Directory("d/" + c.directory);
        BrowserSession session(folders);
        std::string start = "\\" + c.directory;
        std::replace(start.begin(), start.end(), '/', '\\');
        session.Start(start);
        EXPECT_EQ(session.PathField(), c.field) << c.directory;
        // The cells after the field are the window's own.
        EXPECT_EQ(session.harness.Char(58, browser_test::kPathRow), ' ') << c.directory;
        EXPECT_EQ(session.harness.Char(59, browser_test::kPathRow), 0xBA) << c.directory;
    }
}

TEST(BrowserList, LongNamesShowWhatFitsAndAreChosenWhole) {
    DriveFolders folders;
    folders.Directory("d/ABCDEFGH.IJK");
    folders.Directory("d/A directory with a long name");
    folders.File("d/ABCDEFGH.IJK/a very long file name.txt");
    folders.File("d/ABCDEFGH.IJK/Notes; Draft 2.TXT");
    BrowserSession session(folders);
    session.Start();
    EXPECT_EQ(session.Names(), (Names{"A directory»\\", "ABCDEFGH.IJK\\", "[C:]", "[D:]"}));

    session.harness.TypeKey("Down");
    session.harness.TypeKey("Enter"); // the 12-character directory, its backslash cut off
    EXPECT_EQ(session.PathField(), "D:\\ABCDEFGH.IJK\\");
    EXPECT_EQ(session.Names(), (Names{"..\\", "a very long »", "Notes; Draft»", "[C:]", "[D:]"}));

    session.harness.TypeKey("End");
    session.harness.TypeKey("Up");
    session.harness.TypeKey("Up");
    session.harness.TypeKey("Enter");
    ASSERT_TRUE(session.answer);
    EXPECT_EQ(session.answer->key, ui::kKeyEnter);
    EXPECT_EQ(session.answer->path, "D:\\ABCDEFGH.IJK");
    EXPECT_EQ(session.answer->selection, "Notes; Draft 2.TXT");
    EXPECT_EQ(session.answer->host_path, folders / "d/ABCDEFGH.IJK/Notes; Draft 2.TXT");
}

TEST(BrowserList, TheChosenFileIsFoundByItsHostSpelling) {
    DriveFolders folders;
    folders.File("d/\xE6\x97\xA5\xE8\xA8\x98 a.md"); // characters code page 437 lacks
    folders.File("d/b.md");
    BrowserSession session(folders);
    session.Start();
    EXPECT_EQ(session.Names(), (Names{"?? a.md", "b.md", "[C:]", "[D:]"}));
    session.harness.TypeKey("Enter");
    ASSERT_TRUE(session.answer);
    EXPECT_EQ(session.answer->selection, "?? a.md");
    EXPECT_EQ(session.answer->host_path, folders / "d/\xE6\x97\xA5\xE8\xA8\x98 a.md");
}

TEST(BrowserList, AFailedChangeReadsTheUnchangedDirectoryAgain) {
    DriveFolders folders;
    folders.Directory("d/GONE");
    folders.Directory("d/LOCKED/inner");
    folders.File("d/keep.txt");
    BrowserSession session(folders);
    session.Start();
    ASSERT_EQ(session.Names(), (Names{"GONE\\", "keep.txt", "LOCKED\\", "[C:]", "[D:]"}));

    browser_test::fs::remove(folders / "d/GONE");
    session.harness.TypeKey("Enter");
    EXPECT_EQ(session.PathField(), "D:\\");
    EXPECT_EQ(session.Names(), (Names{"keep.txt", "LOCKED\\", "[C:]", "[D:]"}));

    if (geteuid() != 0) { // permissions bind every user but the superuser
        ASSERT_EQ(chmod((folders / "d/LOCKED").c_str(), 0), 0);
        session.harness.TypeKey("Down");
        session.harness.TypeKey("Enter");
        EXPECT_EQ(session.PathField(), "D:\\");
        EXPECT_EQ(session.Names(), (Names{"keep.txt", "LOCKED\\", "[C:]", "[D:]"}));
        chmod((folders / "d/LOCKED").c_str(), 0700);
    }
}

} // namespace
