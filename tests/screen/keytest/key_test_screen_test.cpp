// The key and mouse test screen shows what arrives, and leaves at the third Esc in a row.
#include <gtest/gtest.h>

#include "host/headless/harness.h"
#include "keytest/key_test_screen.h"

namespace {

// Every test starts with the program already running and its screen drawn, then reads whole rows
// of text after each key or mouse event.
class KeyTestScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.Start([] { keytest::KeyTestMain(); });
    }

    host::headless::Harness harness;
};

TEST_F(KeyTestScreenTest, ShowsEachKeyWithItsBiosPairAndShiftFlags) {
    EXPECT_EQ(harness.Row(3), "KeyCode    none");
    harness.TypeKey("Alt+C");
    // With ASCII 0 the code is 256 plus the scan code: 256 + 46 = 302. Shift+Enter has ASCII 13
    // and keeps it as its code.
    EXPECT_EQ(harness.Row(3), "KeyCode    302  Alt+C");
    EXPECT_EQ(harness.Row(4), "ASCII      0 (00h)");
    EXPECT_EQ(harness.Row(5), "Scan code  46 (2Eh)");
    EXPECT_EQ(harness.Row(6), "Shift      08h  Alt");
    harness.TypeKey("Shift+Enter");
    EXPECT_EQ(harness.Row(3), "KeyCode    13  Shift+Enter");
    // The newest key is on top, so Alt+C has moved down to row 13.
    EXPECT_EQ(harness.Row(12), "    13  0D 1C  02h  Shift+Enter");
    EXPECT_EQ(harness.Row(13), "   302  00 2E  08h  Alt+C");
}

TEST_F(KeyTestScreenTest, ShowsTheMouseInVirtualPixelsAndWherePressesBegan) {
    harness.MoveMouse(11, 6);
    harness.PressMouse(machine::kMouseLeft);
    // Cells count from 1 and are 8 pixels each way: (11 - 1) * 8 = 80 and (6 - 1) * 8 = 40.
    EXPECT_EQ(harness.Row(8), "Mouse      x=80 y=40 buttons=1");
    EXPECT_EQ(harness.Row(9), "Press      x=80 y=40 buttons=1 double=0");
    harness.MoveMouse(20, 10);
    EXPECT_EQ(harness.Row(8), "Mouse      x=152 y=72 buttons=1");
    // Moving with the button held must not change where the press began.
    EXPECT_EQ(harness.Row(9), "Press      x=80 y=40 buttons=1 double=0");
}

TEST_F(KeyTestScreenTest, LeavesAtTheThirdEscapeInARow) {
    harness.TypeKey("Esc");
    harness.TypeKey("Esc");
    // Breaks the row of Escs, so the two that follow count from one again.
    harness.TypeKey("a");
    harness.TypeKey("Esc");
    harness.TypeKey("Esc");
    EXPECT_FALSE(harness.Ended());
    harness.TypeKey("Esc");
    EXPECT_EQ(harness.ExitStatus(), 0);
}

} // namespace
