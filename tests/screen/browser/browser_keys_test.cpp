// Moving through the list with keys and the mouse, choosing drives, help and leaving.
#include <gtest/gtest.h>

#include <cstdio>

#include "browser_session.h"

namespace {

using browser_test::BrowserSession;
using browser_test::DriveFolders;
using browser_test::kListBottom;
using browser_test::kListTop;

// D:\LONG holds f00..f39: with ".." and the drives C: and D:, 43 entries, the list shows 15.
void MakeLongList(const DriveFolders& folders, int count = 40) {
    for (int i = 0; i < count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, count > 99 ? "d/LONG/f%03d" : "d/LONG/f%02d", i);
        folders.File(name);
    }
}

struct View {
    std::string first; // the name on the list's first row
    int bar_row = 0;
    std::string selected;
};

View ViewOf(const BrowserSession& session) {
    const std::vector<std::string> names = session.Names();
    return {names.empty() ? "" : names.front(), session.BarRow(), session.Selected()};
}

struct KeyCase {
    const char* key;
    View after;
};

void RunKeys(BrowserSession& session, const std::vector<KeyCase>& cases) {
    for (const KeyCase& c : cases) {
        session.harness.TypeKey(c.key);
        const View view = ViewOf(session);
        EXPECT_EQ(view.first, c.after.first) << c.key;
        EXPECT_EQ(view.bar_row, c.after.bar_row) << c.key;
        EXPECT_EQ(view.selected, c.after.selected) << c.key;
    }
}

TEST(BrowserKeys, MovesOnALongList) {
    DriveFolders folders;
    MakeLongList(folders);
    BrowserSession session(folders);
    session.Start("\\LONG");
    RunKeys(session, {
                         {"Up", {"..\\", kListTop, "..\\"}}, // on the first entry: nothing
                         {"Down", {"..\\", kListTop + 1, "f00"}},
                         {"PgDn", {"f00", kListBottom, "f14"}},
                         {"PgDn", {"f14", kListBottom, "f28"}},
                         {"PgUp", {"f14", kListTop, "f14"}},
                         {"End", {"f27", kListBottom, "[D:]"}},
                         {"Down", {"f27", kListBottom, "[D:]"}}, // on the last: nothing
                         {"PgDn", {"f27", kListBottom, "[D:]"}},
                         {"Up", {"f27", kListBottom - 1, "[C:]"}},
                         {"Home", {"..\\", kListTop, "..\\"}},
                         {"PgUp", {"..\\", kListTop, "..\\"}},
                         // Type-to-jump: the first name at or after the letter, any case.
                         {"F", {"..\\", kListTop + 1, "f00"}},
                         {"z", {"f26", kListBottom, "[C:]"}}, // every name sorts below Z
                         {".", {"..\\", kListTop, "..\\"}},
                         {"~", {"f27", kListBottom, "[D:]"}}, // above "[": the last entry
                     });
}

TEST(BrowserKeys, MovesOnAShortList) {
    DriveFolders folders;
    folders.File("d/a.txt");
    folders.File("d/b.txt");
    BrowserSession session(folders);
    session.Start();
    RunKeys(session, {
                         {"End", {"a.txt", kListTop + 3, "[D:]"}}, // no scrolling
                         {"PgUp", {"a.txt", kListTop, "a.txt"}},
                         {"PgDn", {"a.txt", kListTop + 3, "[D:]"}},
                         {"b", {"a.txt", kListTop + 1, "b.txt"}},
                     });
}

TEST(BrowserKeys, CtrlLetterAndDriveEntriesChangeDrive) {
    DriveFolders folders;
    MakeLongList(folders);
    folders.File("c/on-c.txt");
    BrowserSession session(folders);
    session.Start("\\LONG");
    session.harness.TypeKey("Ctrl+Q"); // no such drive
    EXPECT_EQ(session.PathField(), "D:\\LONG\\");
    session.harness.TypeKey("Ctrl+C");
    EXPECT_EQ(session.PathField(), "C:\\");
    EXPECT_EQ(session.Names(), (std::vector<std::string>{"on-c.txt", "[C:]", "[D:]"}));
    EXPECT_EQ(session.BarRow(), kListTop);
    session.harness.TypeKey("End");
    session.harness.TypeKey("Enter"); // [D:], in the directory it was left in
    EXPECT_EQ(session.PathField(), "D:\\LONG\\");
    EXPECT_EQ(session.Selected(), "..\\");
    session.harness.TypeKey("Enter");
    EXPECT_EQ(session.PathField(), "D:\\");
}

TEST(BrowserKeys, HelpAndEscape) {
    DriveFolders folders;
    BrowserSession session(folders);
    session.Start();
    session.harness.TypeKey("F1");
    EXPECT_EQ(session.help_pages, std::vector<uint8_t>{46});
    EXPECT_FALSE(session.answer);
    session.harness.TypeKey("Esc");
    ASSERT_TRUE(session.answer);
    EXPECT_EQ(session.answer->key, ui::kKeyEsc);
    // The window has put back the screen it covered.
    EXPECT_EQ(session.Screen().find_first_not_of('\n'), std::string::npos);
}

TEST(BrowserMouse, APressMovesTheBarAndADoubleClickOnItsRowChooses) {
    DriveFolders folders;
    folders.File("d/a.txt");
    folders.File("d/b.txt");
    BrowserSession session(folders);
    session.Start();
    auto& harness = session.harness;
    harness.Advance(1000); // a first press right after the start would count as a second one
    harness.Click(40, kListTop + 1);
    EXPECT_EQ(session.Selected(), "b.txt");
    harness.Advance(1000);
    // Below the last entry: the bar goes to the last one, and the pointer is not on its row.
    harness.Click(40, kListTop + 6);
    harness.Click(40, kListTop + 6);
    EXPECT_EQ(session.Selected(), "[D:]");
    EXPECT_FALSE(session.answer);
    harness.Advance(1000);
    harness.Click(40, kListTop);
    EXPECT_FALSE(session.answer);
    harness.Click(40, kListTop);
    ASSERT_TRUE(session.answer);
    EXPECT_EQ(session.answer->key, ui::kKeyEnter);
    EXPECT_EQ(session.answer->selection, "a.txt");
}

TEST(BrowserMouse, HoldingOnABorderScrollsAtAPace) {
    DriveFolders folders;
    MakeLongList(folders, 100);
    BrowserSession session(folders);
    session.Start("\\LONG");
    auto& harness = session.harness;
    harness.Advance(1000);
    // Held on the bottom border while the harness runs the program: one entry down for every
    // 15 ms of the clock.
    harness.MoveMouse(45, 22);
    const uint64_t pressed_ms = harness.NowMs();
    harness.PressMouse();
    const uint64_t held_ms = harness.NowMs() - pressed_ms;
    harness.ReleaseMouse();
    const std::string selected = session.Selected(); // f000 is the second entry
    ASSERT_EQ(selected.size(), 4u);
    EXPECT_EQ(std::stoi(selected.substr(1)) + 1, static_cast<int>(held_ms / 15)) << held_ms;
    harness.Advance(1000);
    harness.Click(45, 5); // the top border, held as long: back to the first entry
    EXPECT_EQ(session.Selected(), "..\\");
    harness.Advance(1000);
    harness.Click(10, 10); // outside the window
    ASSERT_TRUE(session.answer);
    EXPECT_EQ(session.answer->key, ui::kKeyEsc);
}

} // namespace
