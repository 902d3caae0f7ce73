// The " About " box: its four lines where they belong, the first 20 ticks in which keys are
// dropped, the key that closes it after them, the 100 ticks after which it closes by itself, the
// mouse button that closes it at any time, and the screen it puts back exactly.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "access/option_screens.h"
#include "access_session.h"
#include "machine/bios.h"
#include "support/clock_ticks.h"
#include "ui/keyboard.h"
#include "ui/screen_cells.h"

namespace {

using access_test::Session;

// Every cell of the screen, character and attribute.
using Snapshot = std::vector<std::pair<uint8_t, uint8_t>>;

Snapshot Take(const Session& session) {
    Snapshot cells;
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            cells.emplace_back(session.harness.Char(column, row),
                               session.harness.Attr(column, row));
        }
    }
    return cells;
}

class AboutBoxTest : public ::testing::Test {
protected:
    // Fills the screen with a pattern of characters and colours, waits for a key, then shows
    // the box; `before` is the pattern.
    void SetUp() override {
        session.Run([](shell::MenuState& s) {
            for (int row = 1; row <= 25; ++row) {
                for (int column = 1; column <= 80; ++column) {
                    const auto ch = static_cast<uint8_t>('a' + (row * 80 + column) % 26);
                    const auto attr = static_cast<uint8_t>((row + column) % 0x7F);
                    ui::VideoPokeCell(ui::CellOffset(column, row),
                                      static_cast<uint16_t>(attr << 8 | ch));
                }
            }
            while (ui::PollKey() == ui::KEY_NONE) {
            }
            access_control::ShowAbout(s);
        });
        before = Take(session);
        session.Type("x");
    }

    bool Shown() const { return session.harness.Row(7).find(" About ") != std::string::npos; }

    Session session;
    Snapshot before;
};

TEST_F(AboutBoxTest, TheFourLinesStandCentredInTheWindowsInnerColour) {
    const struct {
        int column;
        int row;
        const char* text;
    } lines[] = {
        {37, 10, "Ombrelin"},
        {34, 12, "1.0 for Linux"},
        {24, 14, "Your commands, one keystroke away"},
        {32, 16, "Press F1 for help."},
    };
    for (const auto& line : lines) {
        const int last = line.column + static_cast<int>(std::string(line.text).size()) - 1;
        EXPECT_EQ(session.harness.Picture(line.row, line.row, line.column - 1, last + 1),
                  std::string(" ") + line.text);
        EXPECT_EQ(session.harness.Picture(line.row, line.row, last + 1, 62), "") << line.text;
        for (int column = line.column; column <= last; ++column) {
            EXPECT_EQ(session.harness.Attr(column, line.row),
                      session.state->menu.windowColours.text1Colour);
        }
    }
    EXPECT_EQ(session.harness.Picture(7, 7, 16, 64),
              "╔════════════════════ About ════════════════════╗");
    EXPECT_EQ(session.harness.Picture(19, 19, 16, 64),
              "╚═══════════════════════════════════════════════╝");
}

TEST_F(AboutBoxTest, KeysInTheFirst20TicksAreDroppedAndALaterKeyCloses) {
    session.harness.Advance(1000); // 18 ticks
    session.Type("ab<Enter>");
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(session.finished);
    session.harness.Advance(250); // 22 ticks
    EXPECT_TRUE(Shown());
    session.Type("k");
    EXPECT_TRUE(session.finished);
    EXPECT_EQ(Take(session), before);
}

TEST_F(AboutBoxTest, After100TicksTheBoxClosesByItself) {
    session.harness.Advance(5300); // 96 ticks
    EXPECT_TRUE(Shown());
    session.harness.Advance(400); // 103 ticks
    EXPECT_TRUE(session.finished);
    EXPECT_EQ(Take(session), before);
}

// The box sleeps between passes until its time is up, and closes on the tick after its 100th,
// not a tick later: one advance goes past it, and the screen put back was shown in that tick.
TEST_F(AboutBoxTest, TheBoxSleepsUntilItsLastTickAndClosesOnIt) {
    const auto ticks = [this] {
        uint32_t count = 0;
        for (int i = 3; i >= 0; --i) {
            count = count << 8 |
                    session.harness.BiosByte(static_cast<uint16_t>(machine::kBdaTickCount + i));
        }
        return count;
    };
    const uint32_t opened = ticks();
    const int waits = session.harness.Waits();
    session.harness.Advance(5400); // 98 ticks
    EXPECT_LE(session.harness.Waits() - waits, 2);
    EXPECT_TRUE(Shown());
    session.harness.Advance(300); // past tick 103
    EXPECT_TRUE(session.finished);
    EXPECT_EQ(test_support::LastFrameTick(session.harness) - opened, 101u);
}

TEST_F(AboutBoxTest, AMouseButtonClosesAtOnceAndTheBoxWaitsForItsRelease) {
    session.harness.Advance(200);
    session.harness.MoveMouse(40, 12);
    session.harness.PressMouse();
    EXPECT_FALSE(session.finished);
    EXPECT_EQ(Take(session), before);
    session.harness.ReleaseMouse();
    EXPECT_TRUE(session.finished);
}

} // namespace
