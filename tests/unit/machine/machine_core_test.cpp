// The machine's core services, driven directly (keyboard buffer, ticks, memory, BIOS video,
// console, mouse driver) and through the headless harness (pumping and idling).
#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>
#include <vector>

#include "host/headless/harness.h"
#include "machine/dos/dos.h"
#include "machine/host_files.h"
#include "machine/machine.h"

namespace {

using host::headless::Harness;
using machine::kBiosDataSegment;
using machine::kColourTextSegment;

// Builds a key as the host delivers it. An ascii of 0 marks an extended key, which is told apart
// by its scan code alone.
machine::HostEvent KeyEventOf(uint8_t ascii, uint8_t scan, uint8_t flags = 0) {
    machine::HostEvent event;
    event.kind = machine::HostEvent::Kind::Key;
    event.key = {ascii, scan, flags};
    return event;
}

// Runs a body on a headless machine and lets the test look at the machine afterwards.
class MachineCoreTest : public ::testing::Test {
protected:
    // Must stay declared before pc, which is bound to this harness's machine when the fixture is
    // built.
    Harness harness;
    machine::Machine& pc = harness.Pc();

    void Queue(const machine::HostEvent& event) { harness.Host().Queue(event); }
};

// 40 keys are far more than the ring's 15, so the rest have to wait outside it and move in as the
// program reads, with none lost or reordered.
TEST_F(MachineCoreTest, KeyboardBufferHoldsFifteenKeysAndFeedsTheRestInOrder) {
    std::vector<int> read;
    harness.Start([&] {
        for (int i = 0; i < 40; ++i) {
            read.push_back(pc.ReadKey());
        }
        // The body must not return once it has its keys; polling the keyboard head keeps the
        // program alive but idle, which lets RunUntilIdle come back.
        for (;;) {
            pc.PeekWord(kBiosDataSegment, machine::kBdaKeyboardHead);
        }
    });
    for (int i = 0; i < 40; ++i) {
        // The letters repeat after 26 keys, so key 26 is 'A' again and key 39 is 'N'.
        Queue(KeyEventOf(static_cast<uint8_t>('A' + i % 26), 0x1E));
    }
    harness.RunUntilIdle();
    ASSERT_EQ(read.size(), 40u);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(read[static_cast<size_t>(i)], 'A' + i % 26) << "key " << i;
    }
}

// Three keys make four reads: F1 has no character and gives 0, then its scan code 0x3B on the next
// read.
TEST_F(MachineCoreTest, ExtendedKeyReadsAsZeroThenScanWithItsShiftFlags) {
    std::vector<int> read;
    std::vector<uint8_t> flags;
    harness.Start([&] {
        for (int i = 0; i < 4; ++i) {
            read.push_back(pc.ReadKey());
            // Sampled straight after each read: the flags must be those of the key just read,
            // although all three keys were queued together.
            flags.push_back(pc.PeekByte(kBiosDataSegment, machine::kBdaShiftFlags));
        }
        for (;;) {
            pc.PeekWord(kBiosDataSegment, machine::kBdaKeyboardHead);
        }
    });
    Queue(KeyEventOf(0, 0x3B));                         // F1
    Queue(KeyEventOf(0x0D, 0x1C, machine::kShiftLeft)); // Shift+Enter
    Queue(KeyEventOf('x', 0x2D, machine::kShiftCtrl));
    harness.RunUntilIdle();
    EXPECT_EQ(read, (std::vector<int>{0, 0x3B, 0x0D, 'x'}));
    EXPECT_EQ(flags[2], machine::kShiftLeft);
    EXPECT_EQ(flags[3], machine::kShiftCtrl);
}

// The ring's repair seen from a program: with both pointers spoiled, ReadKey has to wait for a
// real key instead of returning bytes from some stray offset.
TEST_F(MachineCoreTest, NonsensePointersAreTreatedAsAnEmptyBuffer) {
    int key = -1;
    harness.Start([&] {
        pc.PokeWord(kBiosDataSegment, machine::kBdaKeyboardHead, 0x1234);
        pc.PokeWord(kBiosDataSegment, machine::kBdaKeyboardTail, 0x0007);
        key = pc.ReadKey();
        for (;;) {
            pc.PeekWord(kBiosDataSegment, machine::kBdaKeyboardHead);
        }
    });
    Queue(KeyEventOf('q', 0x10));
    harness.RunUntilIdle();
    EXPECT_EQ(key, 'q');
}

// Ten seconds make 182.065 ticks, so the count is 182. At 10.027 seconds it is about 182.56: the
// count stays, and the fine part, in 256ths of a tick, is about 143.
TEST_F(MachineCoreTest, TickCounterFollowsTheClockAtTheTimerRate) {
    uint32_t ticks = 0;
    uint8_t fine = 0;
    bool stop = false;
    harness.Start([&] {
        while (!stop) {
            ticks = pc.PeekDword(kBiosDataSegment, machine::kBdaTickCount);
            fine = pc.PeekByte(kBiosDataSegment, machine::kBdaFineTick);
        }
        pc.Exit(0);
    });
    harness.Advance(10'000);
    EXPECT_EQ(ticks, 182u); // 18.2065 ticks a second
    harness.Advance(27);    // half a tick more
    EXPECT_EQ(ticks, 182u);
    EXPECT_NEAR(fine, 128, 30);
}

// A screen of 80 by 25 cells takes 4000 bytes, so offset 4000 is the first byte past it. Offset
// 0xFFFF falls on 0x7FFF once wrapped at 32K.
TEST_F(MachineCoreTest, VideoMemoryReachesPastTheScreenAndWrapsAt32K) {
    harness.Start([&] {
        pc.PokeWord(kColourTextSegment, 4000, 0x1F41);
        pc.PokeByte(kColourTextSegment, 0x7FFF, 0x55);
        pc.Exit(0);
    });
    EXPECT_EQ(pc.InspectByte(kColourTextSegment, 4000), 0x41);
    EXPECT_EQ(pc.InspectByte(kColourTextSegment, 4001), 0x1F);
    EXPECT_EQ(pc.InspectByte(kColourTextSegment, 0xFFFF), 0x55); // 64K offsets mirror 32K
    // The mono segment still holds a blank here: the write to the colour segment does not show
    // through.
    EXPECT_EQ(pc.InspectByte(machine::kMonoTextSegment, 4000), 0x20);
}

// The BIOS call counts rows and columns from 0, the harness from 1. Column 1 starts as a, b, c, d
// down the rows; the first scroll leaves b, c and a blank, and a count of 0 then blanks the whole
// window, taking the d.
TEST_F(MachineCoreTest, ScrollUpBlanksOrMovesAWindow) {
    harness.Start([&] {
        for (int row = 0; row < 4; ++row) {
            pc.PokeWord(kColourTextSegment, static_cast<uint16_t>(row * 160 + 2),
                        static_cast<uint16_t>(0x0700 | ('a' + row)));
        }
        pc.BiosScrollUp(1, 0x17, 0, 1, 2, 1);  // rows 0-2, column 1, by one row
        pc.BiosScrollUp(0, 0x4E, 3, 0, 3, 79); // blank row 3
        pc.Exit(0);
    });
    EXPECT_EQ(harness.Picture(1, 4, 2, 2), "b\nc\n\n");
    EXPECT_EQ(harness.Attr(2, 3), 0x17);
    EXPECT_EQ(harness.Attr(2, 4), 0x4E);
    // The moved row keeps its own attribute; only the row that scrolling uncovers gets 0x17.
    EXPECT_EQ(harness.Attr(1, 1), 0x07);
}

// Six columns break the first line into "abcdef" and "gh". That makes five lines for three rows,
// so the first two scroll away and the window ends with line2, line3 and last.
TEST_F(MachineCoreTest, ConsoleOutputWrapsAndScrollsInsideItsWindow) {
    harness.Start([&] {
        machine::Console& con = pc.Con();
        con.Window(5, 4, 10, 6); // six columns, three rows
        con.SetTextAttr(0x1E);
        con.ClrScr();
        con.Write("abcdefgh\r\nline2\r\nline3\r\nlast");
        pc.Exit(0);
    });
    EXPECT_EQ(harness.Picture(4, 6, 5, 10), "line2\nline3\nlast");
    EXPECT_EQ(harness.Attr(5, 6), 0x1E);
    // The row below the window stays blank, so neither the wrapping nor the scrolling leaked out
    // of it.
    EXPECT_EQ(harness.Row(7), "");
    // The harness reports screen columns: the window starts at column 5, and the four letters of
    // "last" move the cursor to 9.
    EXPECT_EQ(harness.Cursor().column, 9); // after "last"
    EXPECT_EQ(harness.Cursor().row, 6);
}

TEST_F(MachineCoreTest, ConsoleClearsToTheEndOfTheWindowRowAndSetsCursorModes) {
    harness.Start([&] {
        machine::Console& con = pc.Con();
        con.SetTextAttr(0x07);
        con.GotoXY(1, 2);
        con.Write("xxxxxxxxxx");
        // Narrowed only after the ten x's are written, since they would wrap at column 5
        // otherwise. ClrEol then clears columns 3 to 5 and leaves those from 6 on with their text
        // and attribute.
        con.Window(1, 1, 5, 25);
        con.GotoXY(3, 2);
        con.SetTextAttr(0x70);
        con.ClrEol();
        con.SetCursorMode(machine::CursorMode::Solid);
        pc.Exit(0);
    });
    EXPECT_EQ(harness.Row(2), "xx   xxxxx");
    EXPECT_EQ(harness.Attr(5, 2), 0x70);
    EXPECT_EQ(harness.Attr(6, 2), 0x07);
    EXPECT_EQ(harness.Cursor().style, machine::CursorStyle::Block);
}

TEST_F(MachineCoreTest, MouseDriverCountsHidesAndDrawsItsPointerOverTheFrame) {
    harness.Start([&] {
        machine::MouseRegisters reset{machine::kMouseReset};
        pc.MouseInterrupt(reset);
        EXPECT_EQ(reset.ax, machine::kMouseDriverInstalled);
        for (int i = 0; i < 3; ++i) { // shows above visible do not count
            machine::MouseRegisters show{machine::kMouseShowPointer};
            pc.MouseInterrupt(show);
        }
        machine::MouseRegisters hide{machine::kMouseHidePointer};
        pc.MouseInterrupt(hide);
        machine::MouseRegisters show{machine::kMouseShowPointer};
        pc.MouseInterrupt(show);
        // The first mask is ANDed with the cell and the second XORed in: 0x9C41 & 0x7000 is
        // 0x1000, and with 0x0EDB that gives 0x1EDB.
        machine::MouseRegisters masks{machine::kMouseSetTextPointer, 0, 0x7000, 0x0EDB};
        pc.MouseInterrupt(masks);
        // A cell is 8 by 8 mouse pixels, so 83 and 44 fall in column 10 and row 5 counted from 0.
        // The pointer is reported at that cell's corner, 80 and 40.
        machine::MouseRegisters move{machine::kMouseSetPosition, 0, 83, 44}; // inside cell (11, 6)
        pc.MouseInterrupt(move);
        pc.PokeWord(kColourTextSegment, 5 * 160 + 10 * 2, 0x9C41);
        for (;;) {
            pc.PeekWord(kBiosDataSegment, machine::kBdaKeyboardHead);
        }
    });
    EXPECT_TRUE(harness.Pointer().visible);
    EXPECT_EQ(harness.Pointer().x, 80);
    EXPECT_EQ(harness.Pointer().y, 40);
    const machine::Frame frame = pc.ComposeFrame();
    EXPECT_EQ(frame.cells[5 * 80 + 10], 0x1EDB); // background kept, blink dropped
    EXPECT_EQ(harness.Char(11, 6), 'A');         // video memory never sees the pointer
}

// A program finds out that there is no driver because ax does not come back as
// kMouseDriverInstalled, so the call must not touch it.
TEST_F(MachineCoreTest, AbsentDriverLeavesTheRegistersAlone) {
    host::headless::HarnessOptions options;
    options.machine.mouse_present = false;
    // Needs a harness of its own, because the mouse option is given when the machine is built.
    Harness no_mouse(options);
    machine::MouseRegisters reset{machine::kMouseReset};
    no_mouse.Start([&] {
        no_mouse.Pc().MouseInterrupt(reset);
        no_mouse.Pc().Exit(0);
    });
    EXPECT_EQ(reset.ax, 0);
}

// A tick lasts about 55 ms, so an idle second has about 18 waits. Far more would mean a busy loop,
// far fewer a sluggish one.
TEST_F(MachineCoreTest, AnIdlePollLoopWaitsOnceATickAndPresentsNothingNew) {
    harness.Start([&] {
        pc.PokeWord(kColourTextSegment, 0, 0x0741);
        for (;;) {
            pc.PeekWord(kBiosDataSegment, machine::kBdaKeyboardHead);
            machine::MouseRegisters state{machine::kMouseGetState};
            pc.MouseInterrupt(state);
        }
    });
    // Counted from here, so that the waits and the presentation of the poked cell during the start
    // are left out.
    const int waits = harness.Waits();
    const int presents = harness.Presents();
    harness.Advance(1000);
    EXPECT_NEAR(harness.Waits() - waits, 18, 2);
    EXPECT_EQ(harness.Presents(), presents);
}

// A loop that announces its wait: until tick 40 (at 2197.016047 ms), then for input only. It
// wakes when the count reaches the tick, not before nor a tick later (the host would also give
// it a turn at the end of the advance), then sleeps the longest block between passes, still
// takes a key at once, and wakes once a tick while a button is held.
TEST_F(MachineCoreTest, AnAnnouncedIdlePassSleepsUntilItsTickOrInput) {
    constexpr uint32_t kDue = 40;
    uint32_t seen_tick = 0;
    uint64_t due_seen_ns = 0;
    uint64_t key_read_ms = 0;
    harness.Start([&] {
        pc.PokeWord(kColourTextSegment, 0, 0x0741);
        for (;;) {
            seen_tick = pc.PeekDword(kBiosDataSegment, machine::kBdaTickCount);
            // Zero stands for not seen yet, so only the first pass at or after the due tick
            // records its time.
            if (seen_tick >= kDue && due_seen_ns == 0) {
                due_seen_ns = harness.Host().NowNs();
            }
            if (seen_tick < kDue) {
                pc.IdleUntilTick(kDue);
            } else {
                pc.IdleUntilInput();
            }
            // ReadKey waits when the buffer is empty, so the pointers are compared first;
            // otherwise the loop would block there and not in the announced wait under test.
            if (pc.PeekWord(kBiosDataSegment, machine::kBdaKeyboardHead) !=
                pc.PeekWord(kBiosDataSegment, machine::kBdaKeyboardTail)) {
                pc.ReadKey();
                key_read_ms = harness.NowMs();
            }
            machine::MouseRegisters state{machine::kMouseGetState};
            pc.MouseInterrupt(state);
        }
    });
    int waits = harness.Waits();
    // Stops about 1 ms short of the tick. One wait at most shows a single long sleep, where a
    // plain poll loop would have had about 39.
    harness.Advance(2196);
    EXPECT_LT(seen_tick, kDue);
    EXPECT_LE(harness.Waits() - waits, 1);
    harness.Advance(200);
    EXPECT_EQ(due_seen_ns, 2'197'016'047u);

    waits = harness.Waits();
    harness.Advance(60'000);
    // Sixty seconds in blocks of about ten make six waits, with one to spare for where the block
    // under way happens to end.
    EXPECT_LE(harness.Waits() - waits, 7); // a wait of about ten seconds at most
    const uint64_t typed_ms = harness.NowMs();
    harness.TypeKey("a");
    // The clock did not move between the typing and the read, so the key itself ended the sleep.
    EXPECT_EQ(key_read_ms, typed_ms);

    // The button is never released in this test, so the whole second that follows is spent with it
    // held.
    harness.PressMouse();
    waits = harness.Waits();
    harness.Advance(1000);
    EXPECT_NEAR(harness.Waits() - waits, 18, 2);
}

// It polls the keyboard as an idle loop does, but each pass writes a value different from the last
// one, and that change must keep the poll from counting as idle.
TEST_F(MachineCoreTest, ALoopThatDrawsEveryPassIsNotHeldBack) {
    int passes = 0;
    harness.Start([&] {
        for (; passes < 5000; ++passes) {
            pc.PokeWord(kColourTextSegment, 0, static_cast<uint16_t>(0x0700 | (passes & 0xFF)));
            pc.PeekWord(kBiosDataSegment, machine::kBdaKeyboardHead);
        }
        pc.Exit(0);
    });
    EXPECT_EQ(passes, 5000);
    EXPECT_EQ(harness.Waits(), 0);
}

// There is no keyboard test here to mark where a pass ends, so repeated mouse reads that find
// nothing new must be enough to bring on the wait.
TEST_F(MachineCoreTest, AMouseOnlyLoopWaitsAfterAPassOfEmptyPolls) {
    harness.Start([&] {
        for (;;) {
            machine::MouseRegisters state{machine::kMouseGetState};
            pc.MouseInterrupt(state);
        }
    });
    const int waits = harness.Waits();
    harness.Advance(1000);
    EXPECT_NEAR(harness.Waits() - waits, 18, 2);
}

} // namespace

namespace {

// A file goes in from the host side, is read and answered by the program through DOS calls, and
// the answer is checked from the host side again.
TEST(HarnessFilesTest, AProgramWritesRealFilesInItsOwnTemporaryDrives) {
    Harness harness;
    ASSERT_TRUE(harness.WriteProgramFile("IN.TXT", "given"));
    std::string read_back;
    harness.Start([&] {
        machine::Dos& dos = machine::Pc().DosServices();
        uint16_t handle = 0;
        // Stays 0 if the file cannot be opened, so read_back is then empty and the check fails
        // cleanly.
        size_t done = 0;
        std::array<uint8_t, 16> buffer{};
        if (dos.Open("M:\\IN.TXT", machine::kOpenRead, handle) == machine::kDosOk) {
            dos.Read(handle, buffer, done);
            dos.Close(handle);
        }
        // The buffer is larger than the file, so only the bytes reported as read are kept: 5 of
        // the 16 for "given".
        read_back.assign(buffer.begin(), buffer.begin() + static_cast<long>(done));
        const std::string text = "written";
        if (dos.Create("OUT.TXT", 0, handle) == machine::kDosOk) {
            dos.Write(handle, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()),
                      done);
            dos.Close(handle);
        }
        machine::Pc().Exit(0);
    });
    EXPECT_EQ(read_back, "given");
    EXPECT_EQ(harness.ReadProgramFile("OUT.TXT"), "written");
    // A missing file gives no value at all, which keeps it distinct from an empty one.
    EXPECT_EQ(harness.ReadProgramFile("MISSING.DAT"), std::nullopt);
}

} // namespace
