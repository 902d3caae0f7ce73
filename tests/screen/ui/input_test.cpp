// Keys as KeyCodes, the keyboard buffer, the mouse record with its press and double-click
// bookkeeping, button exchange and the time of the last activity.
#include <gtest/gtest.h>

#include <vector>

#include "toolkit_fixture.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/timer.h"

namespace {

using machine::KeyEvent;
using ui_test::ToolkitTest;

// The program of most tests: a loop that polls keys and the mouse as every dialog does.
class InputTest : public ToolkitTest {
protected:
    // The loop never returns; the tests drive it through the harness and then read what it has
    // gathered in `keys` and `flags`.
    void RunPollLoop() {
        Run([this] {
            ui::MouseShowTimes(5);
            for (;;) {
                const ui::KeyCode key = ui::PollKey();
                if (key != ui::KEY_NONE) {
                    keys.push_back(key);
                    // The shift flags are read right after the key, so flags[i] belongs to
                    // keys[i].
                    flags.push_back(ui::ShiftFlags());
                }
                ui::PollInput();
                if (flush_requested) {
                    ui::FlushKeys();
                    flush_requested = false;
                }
            }
        });
    }

    std::vector<ui::KeyCode> keys;
    std::vector<uint8_t> flags;
    // Set by the test and cleared by the poll loop once it has flushed; one test uses it instead
    // to hold its own program back.
    bool flush_requested = false;
};

TEST_F(InputTest, KeysArriveAsTheirKeyCodes) {
    struct Case {
        KeyEvent key;
        ui::KeyCode expected;
    };
    // A key with a character gives that character's code, and one with character 0 gives 256 plus
    // its scan code: F1 is 256 + 0x3B = 315. Ctrl+Enter has character 0x0A and so gives 10, while
    // Alt+Enter has none and gives 256 + 0x1C = 284.
    const Case cases[] = {
        {{0, 0x3B, 0}, 315},                     // F1
        {{0, 0x0F, machine::kShiftLeft}, 271},   // Shift+Tab
        {{0, 0x18, machine::kShiftAlt}, 280},    // Alt+O
        {{'a', 0x1E, 0}, 97},                    // a
        {{0x0A, 0x1C, machine::kShiftCtrl}, 10}, // Ctrl+Enter
        {{0, 0x1C, machine::kShiftAlt}, 284},    // Alt+Enter
        {{0, 0x86, 0}, 390},                     // F12
        {{0, 0x76, machine::kShiftCtrl}, 374},   // Ctrl+PgDn
        {{0xE1, 0, 0}, 225},                     // a CP437 letter no key makes
    };
    RunPollLoop();
    for (const Case& c : cases) {
        harness.TypeKey(c.key);
    }
    // This must stop the test on a mismatch, because the loop below uses the index of `keys` to
    // read `cases`.
    ASSERT_EQ(keys.size(), std::size(cases));
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i], cases[i].expected) << "case " << i;
        EXPECT_EQ(flags[i], cases[i].key.shift_flags) << "case " << i;
    }
}

TEST_F(InputTest, AnEmptyBufferGivesNoKeyAndNoActivity) {
    ui::KeyCode key = 0;
    uint32_t before = 0;
    Run([&] {
        before = ui::Tk().LastActivity;
        key = ui::PollKey();
        for (;;) {
            ui::PollKey();
        }
    });
    // Half a second is about nine timer ticks, enough for a wrongly marked activity to differ from
    // `before`.
    harness.Advance(500);
    EXPECT_EQ(key, ui::KEY_NONE);
    EXPECT_EQ(tk->LastActivity, before);
}

TEST_F(InputTest, AKeyReadMarksActivity) {
    RunPollLoop();
    harness.Advance(1000);
    harness.TypeKey(KeyEvent{'x', 0x2D, 0});
    // LastActivity counts timer ticks, about 18.2 a second, so a key read after 1000 ms is marked
    // at tick 18.
    EXPECT_EQ(tk->LastActivity, 18u);
}

TEST_F(InputTest, UpperKeyChangesOnlyLowerCaseLetters) {
    struct Case {
        ui::KeyCode key;
        ui::KeyCode expected;
    };
    // 97 and 122 are the ends of a to z and move down by 32; 96 and 123 are their neighbours and
    // stay, as do a function key's 315 and -1.
    for (const Case c : {Case{97, 65}, Case{122, 90}, Case{65, 65}, Case{315, 315}, Case{96, 96},
                         Case{123, 123}, Case{-1, -1}}) {
        EXPECT_EQ(ui::UpperKey(c.key), c.expected) << c.key;
    }
}

TEST_F(InputTest, FlushKeysThrowsAwayTypedAheadKeys) {
    Run([this] {
        // Typed ahead while the program was busy: nothing is read before the flush.
        while (!flush_requested) {
            // Delay lets machine time pass without reading the keyboard, so the queued keys are
            // still waiting when the flush comes.
            machine::Pc().Delay(10);
        }
        ui::FlushKeys();
        for (;;) {
            const ui::KeyCode key = ui::PollKey();
            if (key != ui::KEY_NONE) {
                keys.push_back(key);
            }
        }
    });
    machine::HostEvent event;
    event.kind = machine::HostEvent::Kind::Key;
    event.key = {'a', 0x1E, 0};
    // Two keys are queued so that a flush which dropped just one would leave an 'a' in front of
    // the 'b'.
    harness.Host().Queue(event);
    harness.Host().Queue(event);
    flush_requested = true;
    harness.RunUntilIdle();
    harness.TypeKey(KeyEvent{'b', 0x30, 0});
    EXPECT_EQ(keys, std::vector<ui::KeyCode>{'b'});
}

TEST_F(InputTest, PressRecordKeepsWhereADragBeganUntilRelease) {
    RunPollLoop();
    harness.MoveMouse(11, 6);
    harness.PressMouse(machine::kMouseLeft);
    harness.MoveMouse(30, 12);
    harness.PressMouse(machine::kMouseLeft | machine::kMouseRight);
    // This is a reference to the live record, so the checks after ReleaseMouse see the new values
    // without fetching it again.
    const ui::MouseStateRecord& mouse = tk->MouseState;
    EXPECT_EQ(mouse.buttons, 3);
    // The harness counts cells from 1 and the record holds pixels from 0, 8 to a cell: column 30
    // gives 29 * 8 = 232, while the press at column 11, row 6 stays at 80 and 40.
    EXPECT_EQ(mouse.x, 29 * 8);
    EXPECT_EQ(mouse.y, 11 * 8);
    EXPECT_EQ(mouse.pressButtons, 1) << "the buttons of the press's first moment";
    EXPECT_EQ(mouse.pressX, 80);
    EXPECT_EQ(mouse.pressY, 40);
    harness.ReleaseMouse();
    EXPECT_EQ(mouse.pressButtons, 0);
    EXPECT_EQ(mouse.pressX, -1);
    EXPECT_EQ(mouse.pressY, -1);
}

// A release the terminal lost (the focus changed during a click) must not hold a wait for it:
// a key ends the press as its release would, and is left to be read. The buttons then read as
// up until the driver reports them up, and the press after that counts again.
TEST_F(InputTest, AKeyEndsAPressWhoseReleaseNeverCame) {
    int presses_ended = 0;
    Run([&] {
        for (;;) {
            // Keys are read only while no button counts as down, so an 'x' typed during the wait
            // can reach `keys` only if WaitForRelease leaves it in the buffer.
            while (ui::MouseButtons() == 0) {
                if (const ui::KeyCode key = ui::PollKey(); key != ui::KEY_NONE) {
                    keys.push_back(key);
                }
            }
            ui::WaitForRelease();
            ++presses_ended;
        }
    });
    harness.PressMouse();
    EXPECT_EQ(presses_ended, 0);
    harness.TypeKey("x");
    EXPECT_EQ(presses_ended, 1);
    EXPECT_EQ(keys, std::vector<ui::KeyCode>{'x'}) << "the key is read after the wait";
    EXPECT_EQ(tk->MouseState.buttons, 0);
    EXPECT_EQ(tk->MouseState.pressButtons, 0);
    harness.TypeKey("y");
    // If the button still counted as down, the program would have entered a second wait and 'y'
    // would have ended it, making the count 2.
    EXPECT_EQ(presses_ended, 1) << "the button still down on the driver is not a new press";
    harness.ReleaseMouse();
    harness.PressMouse(machine::kMouseRight);
    EXPECT_EQ(presses_ended, 1);
    EXPECT_EQ(tk->MouseState.pressButtons, machine::kMouseRight);
    harness.ReleaseMouse();
    EXPECT_EQ(presses_ended, 2);
    EXPECT_EQ(keys, (std::vector<ui::KeyCode>{'x', 'y'}));
}

TEST_F(InputTest, SwappedButtonsExchangeLeftAndRightOnly) {
    struct Case {
        uint16_t pressed;
        uint16_t seen;
    };
    RunPollLoop();
    tk->SwapButtons = 1;
    // Bit 0 and bit 1 change places: 1 becomes 2 and 2 becomes 1. With both set, 3 stays 3, and 4
    // has neither bit and passes through.
    for (const Case c : {Case{1, 2}, Case{2, 1}, Case{3, 3}, Case{4, 4}}) {
        harness.PressMouse(c.pressed);
        EXPECT_EQ(tk->MouseState.buttons, c.seen) << "pressed " << c.pressed;
        harness.ReleaseMouse();
    }
}

TEST_F(InputTest, DoubleClickNeedsTheSecondPressWithinTheInterval) {
    struct Case {
        uint32_t gap_ms;
        uint16_t double_click;
    };
    for (const Case c : {Case{200, 1}, Case{400, 0}}) {
        // Each case gets its own machine, so the presses of the 200 ms case cannot count as
        // earlier presses in the 400 ms one.
        host::headless::Harness h;
        ui::Toolkit* toolkit = nullptr;
        h.Start([&] {
            ui::ToolkitScope scope(machine::Pc());
            toolkit = &scope.Get();
            ui::ToolkitSetUp();
            for (;;) {
                ui::PollKey();
                ui::PollInput();
            }
        });
        h.Advance(2000); // well past any earlier press
        h.PressMouse(machine::kMouseLeft);
        EXPECT_EQ(toolkit->MouseState.doubleClick, 0);
        h.Advance(50);
        h.ReleaseMouse();
        // The interval runs from press to press: the button was held for 50 ms, so waiting 150
        // more makes a gap of 200, and 350 more makes 400.
        h.Advance(c.gap_ms - 50);
        h.PressMouse(machine::kMouseLeft);
        EXPECT_EQ(toolkit->MouseState.doubleClick, c.double_click) << c.gap_ms << " ms";
        h.ReleaseMouse();
        EXPECT_EQ(toolkit->MouseState.doubleClick, c.double_click) << "kept until the next press";
    }
}

TEST_F(InputTest, TheFirstPressOfARunIsNeverADoubleClick) {
    RunPollLoop();
    // No time is let pass first, so the press falls close to tick 0, where a last-press time that
    // merely started at zero would look recent.
    harness.PressMouse(machine::kMouseLeft);
    EXPECT_EQ(tk->MouseState.doubleClick, 0);
}

TEST_F(InputTest, DoubleClickDelayAcceptsOnly500To3000) {
    struct Case {
        int16_t value;
        uint16_t stored;
    };
    // The cases run in this order on one toolkit. 499 and 3001 both give 1500, but -1 is expected
    // to read 3000, which is also what the case before it stored, so moving that row could change
    // its result.
    const Case cases[] = {Case{499, 1500}, Case{3001, 1500}, Case{500, 500}, Case{3000, 3000},
                          Case{-1, 3000}};
    Run([&] {
        for (const Case c : cases) {
            ui::SetDoubleClickDelay(c.value);
            EXPECT_EQ(ui::Tk().DoubleClickDelay, c.stored) << c.value;
        }
        // The expectations run inside the program, so it can exit here instead of idling in a poll
        // loop.
        machine::Pc().Exit(0);
    });
}

TEST_F(InputTest, MovingOrHoldingIsActivityButAStillPointerIsNot) {
    RunPollLoop();
    harness.MoveMouse(5, 5);
    harness.Advance(1000);
    // The move itself was marked within the first ticks; a second of polling at the same spot must
    // not push the mark on.
    EXPECT_LT(tk->LastActivity, 5u) << "a pointer standing still";
    harness.MoveMouse(6, 5);
    EXPECT_EQ(tk->LastActivity, 18u);
    harness.PressMouse();
    harness.Advance(1000);
    // Two seconds are about 36 ticks, so 35 leaves a little room for the time of the last poll.
    EXPECT_GE(tk->LastActivity, 35u) << "a held button, on every poll";
}

TEST_F(InputTest, PointerStartsHiddenAndIsShownByTheLoop) {
    int hide_level_after_init = 0;
    Run([&] {
        hide_level_after_init = machine::Pc().Mouse().HideLevel();
        ui::MouseHide();
        ui::MouseHide();
        // The level starts at -1 and two hides take it to -3; five shows are more than needed, and
        // the level of 0 checked below proves that the surplus is not saved up.
        ui::MouseShowTimes(5);
        for (;;) {
            ui::PollKey();
        }
    });
    EXPECT_EQ(hide_level_after_init, -1);
    EXPECT_TRUE(harness.Pointer().visible);
    EXPECT_EQ(harness.Pointer().hide_level, 0);
    EXPECT_EQ(tk->MousePresent, 0xFF);
}

TEST_F(InputTest, TextCursorMasksFollowTheKeepBackgroundRule) {
    Run([] {
        ui::MouseSetTextCursor(0xDB, 0x8E, true);
        for (;;) {
            ui::PollKey();
        }
    });
    // The driver ANDs a cell with the screen mask and then XORs it with the cursor mask. 0x7000
    // keeps just the background colour, and the cursor mask takes the foreground 0x0E from 0x8E
    // with character 0xDB, so a cell 0x1E41 shows as 0x1EDB.
    EXPECT_EQ(harness.Pc().Mouse().ScreenMask(), 0x7000);
    EXPECT_EQ(harness.Pc().Mouse().CursorMask(), 0x0EDB);
}

TEST_F(InputTest, MouseResetRestoresTheDefaultPointerWhereItWas) {
    Run([] {
        ui::MouseMoveTo(100, 50);
        ui::MouseSetTextCursor('*', 0x4F, false);
        ui::MouseReset();
        for (;;) {
            ui::PollKey();
        }
    });
    EXPECT_EQ(harness.Pc().Mouse().CursorMask(), machine::kMouseDefaultCursorMask);
    // In text mode the position comes back on a cell boundary: 100 becomes 12 * 8 = 96 and 50
    // becomes 6 * 8 = 48.
    EXPECT_EQ(harness.Pointer().x, 96);
    EXPECT_EQ(harness.Pointer().y, 48);
    EXPECT_TRUE(harness.Pointer().visible);
}

class NoMouseTest : public ToolkitTest {
protected:
    // This is static because its result is passed to the base class constructor, before the
    // fixture itself exists.
    static host::headless::HarnessOptions NoMouse() {
        host::headless::HarnessOptions options;
        options.machine.mouse_present = false;
        return options;
    }
    NoMouseTest() : ToolkitTest(NoMouse()) {}
};

TEST_F(NoMouseTest, WithoutADriverTheMouseRecordKeepsItsStartValues) {
    Run([] {
        for (;;) {
            ui::PollKey();
            ui::PollInput();
        }
    });
    // The host still sends mouse events; with no driver to report them, the record must keep its
    // buttons at 0 and its positions at -1.
    harness.MoveMouse(10, 10);
    harness.PressMouse();
    EXPECT_EQ(tk->MousePresent, 0);
    EXPECT_EQ(tk->MouseState.buttons, 0);
    EXPECT_EQ(tk->MouseState.x, -1);
    EXPECT_EQ(tk->MouseState.pressX, -1);
}

TEST_F(InputTest, AnIdleCheckThatRunsASaverEndsThePollStep) {
    int saver_runs = 0;
    uint32_t fired_at = 0;
    Run([&] {
        ui::Tk().IdleCheck = [&] {
            // 36 ticks are just under two seconds. The check is therefore quiet after 1500 ms,
            // about tick 27, and fires before 2200 ms, about tick 40.
            if (ui::ReadTicks() - ui::Tk().LastActivity > 36) {
                ++saver_runs;
                fired_at = ui::ReadTicks();
                // Returning true tells the poll step that a saver ran.
                return true;
            }
            return false;
        };
        for (;;) {
            ui::PollKey();
            ui::PollInput();
        }
    });
    harness.Advance(1500);
    EXPECT_EQ(saver_runs, 0);
    harness.Advance(700);
    // A few ticks remain after the saver, so if LastActivity were not renewed the check would fire
    // again on later polls and the count would pass 1.
    EXPECT_EQ(saver_runs, 1);
    EXPECT_EQ(tk->LastActivity, fired_at) << "the idle time starts again after the saver";
}

} // namespace
