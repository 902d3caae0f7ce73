// Before a program takes the screen the machine is a teletype: console text goes to the host's
// text stream (and into video memory) and no frame is shown. The first thing that is not
// teletype text takes the screen, and the next present shows the whole frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/headless/harness.h"
#include "machine/machine.h"

namespace {

using host::headless::Harness;
using host::headless::TextRun;
using machine::kBiosDataSegment;
using machine::kColourTextSegment;

// The registers are a local copy, so whatever the call leaves in them is dropped; the tests judge
// a mouse call only by whether the screen is taken.
void CallMouse(machine::Machine& pc, uint16_t function, uint16_t cx = 0, uint16_t dx = 0) {
    machine::MouseRegisters registers{function, 0, cx, dx};
    pc.MouseInterrupt(registers);
}

struct Step {
    const char* name;
    std::function<void(machine::Machine&)> run;
};

TEST(TeletypeTest, ConsoleTextGoesOutAsTextAndNothingIsPresented) {
    Harness harness;
    machine::Machine& pc = harness.Pc();
    // The key is waiting before the program starts, so getting 'y' from ReadKey at the end shows
    // that neither the printing nor the tick loop used it up.
    harness.Host().Queue({machine::HostEvent::Kind::Key, {'y', 0x15, 0}, {}, 0});
    int key = 0;
    harness.Start([&] {
        // The start-up of the menu: the pointer shown, then the driver reset (hiding it).
        CallMouse(pc, machine::kMouseShowPointer);
        CallMouse(pc, machine::kMouseReset);
        pc.Con().SetTextAttr(0x0F);
        pc.Con().Printf("\n\rTo run %s, type \"Menu\".\n\n\r", "Ombrelin");
        pc.Con().SetTextAttr(0x07);
        pc.Con().Write("x\a");
        // A loop on the tick counter waits for the time and leaves the typed key alone.
        const uint32_t start = pc.PeekDword(kBiosDataSegment, machine::kBdaTickCount);
        // The count is read afresh on each turn and the loop ends at the third tick. At about 55
        // ms a tick that is at most some 165 ms, well inside the 500 ms the test advances.
        while (pc.PeekDword(kBiosDataSegment, machine::kBdaTickCount) - start < 3) {
        }
        // This present must come before ReadKey: the machine is still a teletype here, so it shows
        // no frame and leaves the screen untaken. The single present counted at the end therefore
        // comes from ReadKey.
        pc.Present();
        EXPECT_FALSE(pc.ScreenTaken());
        key = pc.ReadKey();
        pc.Exit(0);
    });
    harness.Advance(500);
    ASSERT_TRUE(harness.Ended());
    // A run is text written in one attribute, so the formatted line is a single run and the change
    // to 0x07 starts the second. The bell character stays in the text as well as sounding.
    EXPECT_EQ(
        harness.TeletypeRuns(),
        (std::vector<TextRun>{{"\n\rTo run Ombrelin, type \"Menu\".\n\n\r", 0x0F}, {"x\a", 0x07}}));
    EXPECT_EQ(harness.TeletypeText(), "\n\rTo run Ombrelin, type \"Menu\".\n\n\rx\a");
    EXPECT_EQ(harness.Tones().size(), 1u) << "the bell still sounds";
    // Video memory has the text as well, for the first frame once the screen is taken.
    EXPECT_EQ(harness.Row(2), "To run Ombrelin, type \"Menu\".");
    // The column comes first, then the row, so this is the first cell of the printed line.
    EXPECT_EQ(harness.Attr(1, 2), 0x0F);
    // Rows count from 1: the leading line feed moves to row 2, and the two after the sentence move
    // on to row 4.
    EXPECT_EQ(harness.Row(4), "x");
    EXPECT_EQ(key, 'y');
    EXPECT_EQ(harness.Presents(), 1) << "only ReadKey took the screen";
}

TEST(TeletypeTest, AProgramThatOnlyPrintsEndsWithoutAFrame) {
    // None of these steps may take the screen. The displayed page is 80 x 25 cells of 2 bytes,
    // offsets 0 to 3999, so a write at 4000 is the first one past it.
    const Step quiet_steps[] = {
        {"nothing", [](machine::Machine&) {}},
        {"a write past the displayed cells",
         [](machine::Machine& pc) { pc.PokeWord(kColourTextSegment, 4000, 0x0741); }},
        {"a write to the other adapter's memory",
         [](machine::Machine& pc) { pc.PokeWord(machine::kMonoTextSegment, 0, 0x0741); }},
        {"reads of the screen and the clock",
         [](machine::Machine& pc) {
             // Reading screen cells or the clock is harmless, unlike reading the keyboard head or
             // tail, which counts as asking for input and takes the screen.
             pc.PeekWord(kColourTextSegment, 0);
             pc.PeekByte(kBiosDataSegment, machine::kBdaFineTick);
         }},
        {"a tone and a delay",
         [](machine::Machine& pc) {
             pc.Sound(440);
             pc.Delay(50);
             pc.NoSound();
         }},
        {"the hidden pointer moved and given a shape",
         [](machine::Machine& pc) {
             // The pointer has not been shown, so moving, shaping or hiding it changes nothing
             // visible.
             CallMouse(pc, machine::kMouseSetPosition, 80, 40);
             CallMouse(pc, machine::kMouseSetTextPointer, 0x7000, 0x0EDB);
             CallMouse(pc, machine::kMouseHidePointer);
         }},
        {"a present", [](machine::Machine& pc) { pc.Present(); }},
    };
    for (const Step& step : quiet_steps) {
        SCOPED_TRACE(step.name);
        // Each step needs a new machine, because a taken screen is never given back and would
        // spoil the steps after it.
        Harness harness;
        harness.Start([&] {
            harness.Pc().Con().Write("ab");
            step.run(harness.Pc());
            // Text written after the step is the real probe: it reaches the host's stream only if
            // the step left the teletype in place.
            harness.Pc().Con().Write("cd");
            harness.Pc().Exit(0);
        });
        // Nothing advances the time after Start, so the program has to reach Exit within Start,
        // even in the step with a delay.
        ASSERT_TRUE(harness.Ended());
        EXPECT_EQ(harness.TeletypeText(), "abcd");
        EXPECT_EQ(harness.Presents(), 0);
        EXPECT_FALSE(harness.Pc().ScreenTaken());
    }
}

TEST(TeletypeTest, TheFirstDrawingOrInputTakesTheScreenForGood) {
    // Each entry must take the screen by itself, since only plain text comes before it.
    const Step taking_steps[] = {
        {"a direct write", [](machine::Machine& pc) { pc.PokeByte(kColourTextSegment, 1, 0x07); }},
        {"a write to the BIOS data area",
         [](machine::Machine& pc) { pc.PokeByte(kBiosDataSegment, machine::kBdaShiftFlags, 0); }},
        {"the BIOS cursor position", [](machine::Machine& pc) { pc.BiosSetCursorPosition(5, 5); }},
        {"the BIOS cursor shape", [](machine::Machine& pc) { pc.BiosSetCursorShape(6, 7); }},
        {"a BIOS scroll", [](machine::Machine& pc) { pc.BiosScrollUp(1, 0x07, 0, 0, 24, 79); }},
        {"a video mode", [](machine::Machine& pc) { pc.BiosSetVideoMode(3); }},
        {"GotoXY", [](machine::Machine& pc) { pc.Con().GotoXY(1, 1); }},
        {"Window", [](machine::Machine& pc) { pc.Con().Window(1, 1, 80, 25); }},
        {"ClrScr", [](machine::Machine& pc) { pc.Con().ClrScr(); }},
        {"ClrEol", [](machine::Machine& pc) { pc.Con().ClrEol(); }},
        {"TextMode", [](machine::Machine& pc) { pc.Con().TextMode(3); }},
        {"SetCursorMode",
         [](machine::Machine& pc) { pc.Con().SetCursorMode(machine::CursorMode::Solid); }},
        {"a keyboard test",
         [](machine::Machine& pc) { pc.PeekWord(kBiosDataSegment, machine::kBdaKeyboardHead); }},
        {"a read of the keyboard tail",
         [](machine::Machine& pc) { pc.PeekByte(kBiosDataSegment, machine::kBdaKeyboardTail); }},
        {"ReadKey", [](machine::Machine& pc) { pc.ReadKey(); }},
        {"the mouse's state", [](machine::Machine& pc) { CallMouse(pc, machine::kMouseGetState); }},
        {"the pointer shown at a present",
         [](machine::Machine& pc) {
             // Showing the pointer is not enough, as the first test shows by resetting the driver
             // before its present; a pointer still visible at a present takes the screen.
             CallMouse(pc, machine::kMouseShowPointer);
             pc.Present();
         }},
        {"a child",
         [](machine::Machine& pc) {
             pc.RunChild({"true", {}, "/"});
         }},
    };
    for (const Step& step : taking_steps) {
        SCOPED_TRACE(step.name);
        Harness harness;
        // The key is there for the ReadKey step, which would otherwise have nothing to return; it
        // is queued for the other steps too.
        harness.Host().Queue({machine::HostEvent::Kind::Key, {'y', 0x15, 0}, {}, 0});
        harness.Start([&] {
            harness.Pc().Con().Write("ab");
            step.run(harness.Pc());
            EXPECT_TRUE(harness.Pc().ScreenTaken());
            harness.Pc().Con().Write("cd");
            harness.Pc().Exit(0);
        });
        ASSERT_TRUE(harness.Ended());
        EXPECT_EQ(harness.TeletypeText(), "ab") << "text after the take-over is only drawn";
        // The number of frames may vary with the step, so only the first is required.
        EXPECT_GE(harness.Presents(), 1);
    }
}

} // namespace
