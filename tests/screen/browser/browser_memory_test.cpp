// A far heap that runs out while the browser reads a directory.
#include <gtest/gtest.h>

#include "browser_session.h"

namespace {

using browser_test::BrowserSession;
using browser_test::DriveFolders;
using Names = std::vector<std::string>;

bool ShowsOutOfMemory(const BrowserSession& session) {
    return session.Screen().find("Out of Memory!") != std::string::npos;
}

TEST(BrowserMemory, EntriesThatFindNoRoomAreLeftOut) {
    DriveFolders folders;
    for (const char* name : {"d/SUB/a1", "d/SUB/a2", "d/SUB/a3", "d/SUB/a4"}) {
        folders.File(name);
    }
    // The 4 KB held while reading, and room for three entries of 22 bytes.
    BrowserSession session(folders, 4096 + 3 * 22 + 10);
    session.Start("\\SUB");
    EXPECT_TRUE(ShowsOutOfMemory(session));
    session.harness.TypeKey("Enter");
    EXPECT_FALSE(ShowsOutOfMemory(session));
    // What was read before the heap ran out, and the drives, which the reserve left room for.
    EXPECT_EQ(session.Names(), (Names{"..\\", "a1", "a2", "[C:]", "[D:]"}));
    EXPECT_EQ(session.Selected(), "..\\");
    EXPECT_EQ(session.PathField(), "D:\\SUB\\");
    session.harness.TypeKey("Enter"); // up to the root: the list is given back first
    EXPECT_EQ(session.Names(), (Names{"SUB\\", "[C:]", "[D:]"}));
    EXPECT_FALSE(ShowsOutOfMemory(session));
}

TEST(BrowserMemory, NoRoomForTheReserveLeavesTheListEmpty) {
    DriveFolders folders;
    folders.File("d/a1");
    BrowserSession session(folders, 2000);
    session.Start();
    EXPECT_TRUE(ShowsOutOfMemory(session));
    session.harness.TypeKey("Enter");
    EXPECT_EQ(session.Names(), Names{});
    EXPECT_EQ(session.BarRow(), 0);
    for (const char* key : {"Enter", "Down", "End", "a", "Ctrl+Q"}) {
        session.harness.TypeKey(key); // nothing to act on
    }
    EXPECT_FALSE(session.answer);
    session.harness.TypeKey("Ctrl+C"); // another drive: no room there either
    EXPECT_TRUE(ShowsOutOfMemory(session));
    session.harness.TypeKey("Esc");
    EXPECT_FALSE(session.answer);
    session.harness.TypeKey("Esc");
    ASSERT_TRUE(session.answer);
    EXPECT_EQ(session.answer->key, ui::kKeyEsc);
    EXPECT_EQ(session.answer->selection, "");
    EXPECT_EQ(session.answer->host_path, "");
}

} // namespace
