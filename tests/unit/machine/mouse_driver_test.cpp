// The mouse driver's button state as a polling program reads it (function 03h): events that the
// host delivers together are seen one change of the buttons per pass of the program's loop, in
// order, so that a quick click is never lost between two reads.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "host/headless/harness.h"
#include "machine/bios.h"
#include "machine/machine.h"
#include "machine/mouse_driver.h"

namespace {

using host::headless::Harness;
using machine::kMouseLeft;
using machine::kMouseRight;
using machine::MouseDriver;
using machine::MouseEvent;

struct Seen {
    uint16_t buttons;
    int column;
    bool operator==(const Seen&) const = default;
};

void PrintTo(const Seen& s, std::ostream* os) { *os << s.buttons << "@" << s.column; }

Seen Read(MouseDriver& driver) {
    uint16_t ax = machine::kMouseGetState;
    uint16_t bx = 0;
    uint16_t cx = 0;
    uint16_t dx = 0;
    driver.Call(ax, bx, cx, dx);
    return {bx, cx / machine::kMousePixelsPerCell};
}

struct Case {
    const char* name;
    std::vector<MouseEvent> batch; // delivered together, before any read
    std::vector<Seen> reads;       // what one read a pass sees, pass after pass
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class MouseDriverBatchTest : public testing::TestWithParam<Case> {};

TEST_P(MouseDriverBatchTest, EveryChangeOfTheButtonsIsSeenByARead) {
    MouseDriver driver(true);
    for (const MouseEvent& event : GetParam().batch) {
        driver.Apply(event);
    }
    std::vector<Seen> seen;
    for (size_t i = 0; i < GetParam().reads.size(); ++i) {
        seen.push_back(Read(driver));
        driver.PassEnded();
    }
    EXPECT_EQ(seen, GetParam().reads);
}

INSTANTIATE_TEST_SUITE_P(
    Batches, MouseDriverBatchTest,
    testing::Values(
        Case{"a click", {{5, 0, kMouseLeft}, {5, 0, 0}}, {{kMouseLeft, 5}, {0, 5}, {0, 5}}},
        Case{"a move then a click",
             {{3, 0, 0}, {5, 0, 0}, {5, 0, kMouseLeft}, {5, 0, 0}},
             {{kMouseLeft, 5}, {0, 5}}},
        Case{"a double click",
             {{5, 0, kMouseLeft}, {5, 0, 0}, {5, 0, kMouseLeft}, {5, 0, 0}},
             {{kMouseLeft, 5}, {0, 5}, {kMouseLeft, 5}, {0, 5}, {0, 5}}},
        // The press is seen where it happened; the drag and release after it, with the next read.
        Case{"a drag",
             {{5, 0, kMouseLeft}, {6, 0, kMouseLeft}, {7, 0, kMouseLeft}, {7, 0, 0}},
             {{kMouseLeft, 5}, {0, 7}}},
        Case{"one button after the other",
             {{5, 0, kMouseLeft}, {5, 0, kMouseLeft | kMouseRight}, {5, 0, kMouseRight}, {5, 0, 0}},
             {{kMouseLeft, 5}, {kMouseLeft | kMouseRight, 5}, {kMouseRight, 5}, {0, 5}}},
        Case{"motion alone", {{3, 0, 0}, {9, 0, 0}}, {{0, 9}}}));

TEST(MouseDriverTest, APassThatReadsOftenSeesTheHeldChangeOnEveryRead) {
    MouseDriver driver(true);
    driver.Apply({5, 0, kMouseLeft});
    driver.Apply({5, 0, 0});
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Read(driver), (Seen{kMouseLeft, 5})) << "read " << i;
    }
    driver.PassEnded();
    EXPECT_EQ(Read(driver), (Seen{0, 5}));
}

// What a polling program saw of the buttons: each value that differs from the one before.
struct PollingProgram {
    std::vector<uint16_t> seen;

    void Poll(machine::Machine& pc) {
        machine::MouseRegisters state{machine::kMouseGetState};
        pc.MouseInterrupt(state);
        if (seen.empty() || seen.back() != state.bx) {
            seen.push_back(state.bx);
        }
    }
};

TEST(MouseDriverMachineTest, AClickInOneBatchIsSeenDownThenUpByAPollingProgram) {
    struct Loop {
        const char* name;
        bool keyboard_test; // a pass ends with a read of the keyboard buffer's head
    };
    for (const Loop loop : {Loop{"a menu loop", true}, Loop{"a loop that only reads", false}}) {
        SCOPED_TRACE(loop.name);
        Harness harness;
        PollingProgram program;
        harness.Start([&] {
            machine::Machine& pc = harness.Pc();
            for (;;) {
                if (loop.keyboard_test) {
                    pc.PeekWord(machine::kBiosDataSegment, machine::kBdaKeyboardHead);
                }
                program.Poll(pc);
            }
        });
        harness.ClickInOneBatch(10, 5);
        harness.ClickInOneBatch(10, 5);
        EXPECT_EQ(program.seen, (std::vector<uint16_t>{0, kMouseLeft, 0, kMouseLeft, 0}));
    }
}

TEST(MouseDriverTest, AChangeThatAPassHasSeenLetsTheNextThroughAtOnce) {
    MouseDriver driver(true);
    driver.Apply({5, 0, kMouseLeft});
    EXPECT_EQ(driver.Buttons(), kMouseLeft);
    EXPECT_EQ(Read(driver), (Seen{kMouseLeft, 5}));
    driver.PassEnded();
    driver.Apply({9, 0, kMouseLeft});
    EXPECT_EQ(driver.X(), 9 * machine::kMousePixelsPerCell);
    driver.Apply({9, 0, 0});
    EXPECT_EQ(driver.Buttons(), 0);
}

TEST(MouseDriverTest, AnUnreadPressIsNotLetGoByAPassAlone) {
    MouseDriver driver(true);
    driver.Apply({5, 0, kMouseLeft});
    driver.Apply({5, 0, 0});
    driver.PassEnded();
    EXPECT_EQ(Read(driver), (Seen{kMouseLeft, 5}));
}

TEST(MouseDriverTest, AProgramThatNeverReadsEndsWithTheLatestState) {
    MouseDriver driver(true);
    for (int i = 0; i < 1000; ++i) {
        driver.Apply({i % 80, 0, static_cast<uint16_t>(i % 2 == 0 ? kMouseLeft : 0)});
    }
    driver.Apply({40, 0, 0});
    Seen last{};
    for (int i = 0; i < 1000 && !(last == Seen{0, 40}); ++i) {
        last = Read(driver);
        driver.PassEnded();
    }
    EXPECT_EQ(last, (Seen{0, 40}));
}

} // namespace
