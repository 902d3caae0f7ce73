// The main loop's keys and mouse: Space moves to the next saver at its own default delay, "+"
// and "-" change the speed within their limits, every other key ends the saver and leaves the
// keyboard buffer empty, and the mouse ends it unless it is switched off.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

#include "machine/bios_keys.h"
#include "saver/main_loop.h"
#include "saver/text_screens.h"
#include "velsor_fixture.h"

namespace {

using saver_test::VelsorProgramTest;

constexpr char kBanner[] = "Velsor 1.0 - the graphic screen saver of the Ombrelin menu shell.";

machine::HostEvent KeyEvent(std::string_view name) {
    machine::HostEvent event;
    event.kind = machine::HostEvent::Kind::Key;
    event.key = *machine::KeyFromName(name);
    return event;
}

uint16_t BiosWord(const host::headless::Harness& harness, uint16_t offset) {
    return static_cast<uint16_t>(harness.BiosByte(offset) | harness.BiosByte(offset + 1) << 8);
}

// The banner bar on the top line, the rest of the screen blank, the cursor on the third line.
void ExpectBannerScreen(host::headless::Harness& harness) {
    EXPECT_EQ(harness.Picture(1, 25), std::string(kBanner) + std::string(24, '\n'));
    EXPECT_EQ(harness.AttrPicture(1, 1, 1, 80, {{0x1F, 'b'}}), std::string(80, 'b'));
    EXPECT_EQ(harness.Cursor().row, 3);
    EXPECT_EQ(harness.Cursor().column, 1);
    EXPECT_FALSE(harness.Pc().GraphicsMode());
}

struct SpeedCase {
    int delay;
    char key;
    int expected;
};

void PrintTo(const SpeedCase& c, std::ostream* out) {
    *out << "'" << c.key << "' at " << c.delay << " ms";
}

TEST(SpeedKeysTest, PlusStopsAtOneAndMinusAtOneHundred) {
    for (const SpeedCase& c :
         {SpeedCase{0, '+', 0}, SpeedCase{1, '+', 1}, SpeedCase{2, '+', 1}, SpeedCase{50, '+', 49},
          SpeedCase{0, '-', 1}, SpeedCase{99, '-', 100}, SpeedCase{100, '-', 100}}) {
        saver::SaverState state;
        state.stepDelay = static_cast<int16_t>(c.delay);
        saver::TakeKey(state, c.key);
        EXPECT_EQ(state.stepDelay, c.expected) << ::testing::PrintToString(c);
        EXPECT_EQ(state.quitRequested, 0) << ::testing::PrintToString(c);
    }
}

TEST_F(VelsorProgramTest, SpaceGoesToTheNextSaverAtItsOwnDefaultDelay) {
    StartVelsor({"/2", "/DELAY=50"}, 5000);
    ASSERT_FALSE(harness.Ended());
    EXPECT_EQ(state.current, 2);
    EXPECT_EQ(state.stepDelay, 50);
    harness.TypeKey("+");
    EXPECT_EQ(state.stepDelay, 49);
    harness.TypeKey("-");
    harness.TypeKey("-");
    EXPECT_EQ(state.stepDelay, 51);
    // Saver 3 runs at 0 ms, paced by the pictures presented.
    harness.TypeKey("Space");
    ASSERT_FALSE(harness.Ended());
    EXPECT_EQ(state.current, 3);
    EXPECT_EQ(state.stepDelay, 0);
    EXPECT_EQ(state.quitRequested, 0);
}

TEST_F(VelsorProgramTest, SpaceOnTheLastSaverGoesBackToTheKaleidoscope) {
    StartVelsor({"/6", "/DELAY=7"});
    harness.TypeKey("Space");
    EXPECT_EQ(state.current, 0);
    EXPECT_EQ(state.stepDelay, 20);
    EXPECT_FALSE(harness.Ended());
}

TEST(EndKeysTest, AnyOtherKeyEndsItAndLeavesTheKeyboardBufferEmpty) {
    for (const char* key : {"F1", "Right", "x", "Esc", "Enter"}) {
        saver::SaverState state;
        host::headless::Harness harness(saver_test::VelsorHarnessOptions());
        harness.Start([&state] { saver::RunVelsor(saver_test::VelsorArgs({}), {}, state); });
        ASSERT_FALSE(harness.Ended()) << key;
        EXPECT_EQ(state.mouseCheck, 1) << "the mouse driver answered";
        // The key that ends it, and keys typed after it before the program looked again.
        harness.Host().Queue(KeyEvent(key));
        harness.Host().Queue(KeyEvent("a"));
        harness.Host().Queue(KeyEvent("F2"));
        harness.RunUntilIdle();
        ASSERT_TRUE(harness.Ended()) << key;
        EXPECT_EQ(harness.ExitStatus(), 0) << key;
        EXPECT_EQ(state.quitRequested, 1) << key;
        EXPECT_EQ(BiosWord(harness, machine::kBdaKeyboardHead),
                  BiosWord(harness, machine::kBdaKeyboardTail))
            << key;
        ExpectBannerScreen(harness);
    }
}

TEST_F(VelsorProgramTest, AButtonHeldAtTheFirstMouseCheckEndsItAfterOneStep) {
    // Pressed where the pointer already is, before the program starts.
    machine::HostEvent press;
    press.kind = machine::HostEvent::Kind::Mouse;
    press.mouse = {40, 12, machine::kMouseLeft};
    harness.Host().Queue(press);
    StartVelsor({"/2", "/DELAY=50"});
    harness.Advance(50); // the step's delay
    ASSERT_TRUE(harness.Ended());
    EXPECT_EQ(harness.ExitStatus(), 0);
    EXPECT_EQ(state.stepCounter, 1) << "one line drawn";
    ExpectBannerScreen(harness);
}

TEST_F(VelsorProgramTest, MovingTheMouseEndsIt) {
    StartVelsor({"/4"});
    ASSERT_FALSE(harness.Ended());
    harness.MoveMouse(10, 20);
    ASSERT_TRUE(harness.Ended());
    EXPECT_EQ(harness.ExitStatus(), 0);
    ExpectBannerScreen(harness);
}

TEST_F(VelsorProgramTest, NoMouseLeavesOnlyTheKeysToEndIt) {
    StartVelsor({"/1", "/nomouse"});
    harness.MoveMouse(10, 20);
    harness.PressMouse();
    harness.Advance(2000);
    EXPECT_FALSE(harness.Ended());
    EXPECT_EQ(state.mouseCheck, 0);
    harness.TypeKey("q");
    EXPECT_TRUE(harness.Ended());
}

} // namespace
