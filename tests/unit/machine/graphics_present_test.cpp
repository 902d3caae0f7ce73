// Presenting the graphics framebuffer on the headless machine: pictures keep a pace of about 30
// a second and go out only when changed, a picture held back (by the pace or by a display still
// busy) still arrives, drawing is never held up by the idle waits, delays take keys as they
// come, and going back to text mode shows the text screen whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "host/headless/harness.h"
#include "machine/machine.h"

namespace {

using host::headless::Harness;
using machine::kBiosDataSegment;

class GraphicsPresentTest : public ::testing::Test {
protected:
    Harness harness;
    machine::Machine& pc = harness.Pc();

    // Puts one pixel, as a drawing operation of the graphics library does.
    void Draw(int x, int y, uint8_t colour) {
        pc.Graphics().Pixels()[y * machine::kVgaWidth + x] = colour;
        pc.Graphics().Drawn();
    }
    bool KeyWaiting() {
        return pc.PeekWord(kBiosDataSegment, machine::kBdaKeyboardHead) !=
               pc.PeekWord(kBiosDataSegment, machine::kBdaKeyboardTail);
    }
    [[noreturn]] void IdleForever() {
        for (;;) {
            KeyWaiting();
        }
    }
    // Whether the display was last given the framebuffer as it is now.
    bool ShowsFramebuffer() {
        const auto picture = harness.Host().LastPicture();
        const uint8_t* pixels = harness.Pc().Graphics().Pixels();
        return picture && std::equal(picture->pixels.begin(), picture->pixels.end(), pixels);
    }
};

TEST_F(GraphicsPresentTest, PicturesKeepTheirPaceAndTheLastOneAlwaysArrives) {
    harness.Start([&] {
        pc.BiosSetVideoMode(machine::kVideoModeVgaGraphics);
        Draw(1, 1, 4);
        pc.Delay(10); // the first picture goes out at once
        Draw(2, 2, 9);
        pc.Delay(10);
        Draw(3, 3, 14); // two draws within 33 ms of the first present: held back...
        IdleForever();
    });
    EXPECT_EQ(harness.GraphicsPresents(), 1);
    EXPECT_EQ(harness.Host().LastPicture()->rgb[4], 0xAA0000u);

    harness.Advance(100); // ...and shown once, when due, while the program idles
    EXPECT_EQ(harness.GraphicsPresents(), 2);
    EXPECT_TRUE(ShowsFramebuffer());
    EXPECT_LE(harness.Host().LastPicture()->time_ns, 34'000'000u) << "not at the next tick";

    harness.Advance(1000); // nothing changed: nothing presented, text or graphics
    EXPECT_EQ(harness.GraphicsPresents(), 2);
    EXPECT_EQ(harness.Presents(), 0);
}

TEST_F(GraphicsPresentTest, APictureHeldBackByABusyDisplayArrivesWhenItIsReady) {
    harness.Host().SetReadyForFrame(false);
    harness.Start([&] {
        pc.BiosSetVideoMode(machine::kVideoModeVgaGraphics);
        Draw(10, 10, 2);
        IdleForever();
    });
    harness.Advance(300);
    EXPECT_EQ(harness.GraphicsPresents(), 0);

    harness.Host().SetReadyForFrame(true);
    harness.Advance(10);
    EXPECT_EQ(harness.GraphicsPresents(), 1);
    EXPECT_TRUE(ShowsFramebuffer());
}

TEST_F(GraphicsPresentTest, DrawingLoopsAreNotHeldUpByIdleWaits) {
    // The saver's pass with no step delay: keyboard test, a drawing step, the mouse check; and
    // the same with a delay of 0.
    for (const bool with_delay : {false, true}) {
        SCOPED_TRACE(with_delay ? "Delay(0)" : "no delay");
        Harness loop_harness;
        machine::Machine& loop_pc = loop_harness.Pc();
        int passes = 0;
        loop_harness.Start([&] {
            loop_pc.BiosSetVideoMode(machine::kVideoModeVgaGraphics);
            for (; passes < 5000; ++passes) {
                loop_pc.PeekWord(kBiosDataSegment, machine::kBdaKeyboardHead);
                loop_pc.Graphics().Pixels()[passes % 640] = static_cast<uint8_t>(passes % 16);
                loop_pc.Graphics().Drawn();
                if (with_delay) {
                    loop_pc.Delay(0);
                }
                machine::MouseRegisters state{machine::kMouseGetState};
                loop_pc.MouseInterrupt(state);
            }
            loop_pc.Exit(0);
        });
        EXPECT_EQ(passes, 5000);
        EXPECT_EQ(loop_harness.Waits(), 0);
        // The clock never moved: the first picture, then the last one at the exit.
        EXPECT_EQ(loop_harness.GraphicsPresents(), 2);
    }
}

TEST_F(GraphicsPresentTest, ADelayPacedSaverTakesKeysDuringItsDelaysAndShowsItsLastPicture) {
    int steps = 0;
    int key = -1;
    harness.Start([&] {
        pc.BiosSetVideoMode(machine::kVideoModeVgaGraphics);
        while (!KeyWaiting()) {
            Draw(steps % 640, steps / 640 % 480, static_cast<uint8_t>(1 + steps % 15));
            ++steps;
            pc.Delay(20);
        }
        key = pc.ReadKey();
        Draw(0, 0, 15); // the step of the pass that saw the key, then the end
        pc.Exit(0);
    });
    harness.Advance(1000);
    const auto elapsed_ms = static_cast<int>(harness.NowMs());
    EXPECT_GE(steps, elapsed_ms / 20);
    // A step every 20 ms, a picture every 33 ms: the one drawn meanwhile goes out in the delay.
    EXPECT_GE(harness.GraphicsPresents(), elapsed_ms / 34);
    EXPECT_LE(harness.GraphicsPresents(), elapsed_ms / 33 + 1);

    harness.TypeKey('q'); // arrives while the program waits in a delay
    ASSERT_TRUE(harness.Ended());
    EXPECT_EQ(key, 'q');
    EXPECT_TRUE(ShowsFramebuffer()) << "Exit presents the last picture at once";
}

TEST_F(GraphicsPresentTest, DelayUntilInputEndsOnTheInputAskedForWhileDelayLastsItsTime) {
    using WaitEnd = machine::Machine::WaitEnd;
    struct Case {
        const char* name;
        std::optional<WaitEnd> until_input; // nothing for Delay
        bool mouse;                         // the input: the mouse moved, or a key
        uint64_t ends_at_ms;
    };
    for (const Case& c : {Case{"key", WaitEnd::Key, false, 30},
                          Case{"key, or the mouse", WaitEnd::KeyOrMouse, false, 30},
                          Case{"mouse", WaitEnd::KeyOrMouse, true, 30},
                          Case{"mouse, keys only", WaitEnd::Key, true, 100},
                          Case{"key, Delay", std::nullopt, false, 100}}) {
        SCOPED_TRACE(c.name);
        Harness delay_harness;
        machine::Machine& delay_pc = delay_harness.Pc();
        std::optional<uint64_t> ended_ns;
        delay_harness.Start([&] {
            delay_pc.BiosSetVideoMode(machine::kVideoModeVgaGraphics);
            delay_pc.Graphics().Pixels()[0] = 1;
            delay_pc.Graphics().Drawn();
            if (c.until_input) {
                delay_pc.DelayUntilInput(100, *c.until_input);
            } else {
                delay_pc.Delay(100);
            }
            ended_ns = delay_harness.Host().NowNs();
            for (;;) {
                delay_pc.ReadKey();
            }
        });
        delay_harness.Advance(30);
        if (c.mouse) {
            delay_harness.MoveMouse(10, 10);
        } else {
            delay_harness.TypeKey('a');
        }
        delay_harness.Advance(100);
        ASSERT_TRUE(ended_ns.has_value());
        EXPECT_EQ(*ended_ns / 1'000'000, c.ends_at_ms);
        EXPECT_EQ(delay_harness.GraphicsPresents(), 1) << "the picture went out in the wait";
    }
}

TEST_F(GraphicsPresentTest, ALoopWaitingForFramesDrawsOnceForEachPicture) {
    for (const bool draws : {true, false}) {
        SCOPED_TRACE(draws ? "drawing" : "drawing nothing");
        Harness frame_harness;
        machine::Machine& frame_pc = frame_harness.Pc();
        int passes = 0;
        frame_harness.Start([&] {
            frame_pc.BiosSetVideoMode(machine::kVideoModeVgaGraphics);
            for (;; ++passes) {
                if (draws) {
                    frame_pc.Graphics().Pixels()[passes % 640] =
                        static_cast<uint8_t>(1 + passes % 15);
                    frame_pc.Graphics().Drawn();
                }
                frame_pc.WaitForFrame(machine::Machine::WaitEnd::Key);
            }
        });
        frame_harness.Advance(1000);
        // A pass about every 33 ms, whether it drew or not.
        EXPECT_GE(passes, 29);
        EXPECT_LE(passes, 31);
        if (!draws) {
            continue;
        }
        // The pass that waits now has had its picture presented already.
        EXPECT_EQ(frame_harness.GraphicsPresents(), passes + 1);

        // A display still busy with earlier output: the loop waits for its picture to go out.
        frame_harness.Host().SetReadyForFrame(false);
        const int passes_before = passes;
        frame_harness.Advance(300);
        EXPECT_LE(passes - passes_before, 1);
        frame_harness.Host().SetReadyForFrame(true);
        frame_harness.Advance(100);
        EXPECT_GE(passes - passes_before, 3);
        EXPECT_EQ(frame_harness.GraphicsPresents(), passes + 1);
    }
}

TEST_F(GraphicsPresentTest, BackInTextModeTheTextScreenIsPresentedWhole) {
    harness.Start([&] {
        pc.Con().ClrScr();
        pc.Present();
        pc.BiosSetVideoMode(machine::kVideoModeVgaGraphics);
        Draw(5, 5, 12);
        pc.Delay(50);
        // The text screen is as blank as before, and must replace the picture all the same.
        pc.BiosSetVideoMode(machine::kVideoModeColourText);
        IdleForever();
    });
    EXPECT_EQ(harness.GraphicsPresents(), 1);
    ASSERT_EQ(harness.Presents(), 2);
    const std::optional<machine::Frame> frame = harness.Host().LastFrame();
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->cells[0], 0x0720);
    EXPECT_EQ(frame->cells[1999], 0x0720);
}

} // namespace
