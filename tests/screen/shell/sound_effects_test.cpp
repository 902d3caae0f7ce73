// The tone sequences of the seven sound effects, and silence for the others.
#include <gtest/gtest.h>

#include <vector>

#include "main_screen/sound_effects.h"
#include "shell_fixture.h"
#include "ui/keyboard.h"

namespace {

// A recorded tone is cut down to this pair of pitch and whole milliseconds, so that the tones
// played for one effect can be compared with its table row as vectors; the defaulted operator== is
// what makes that comparison possible.
struct Tone {
    uint32_t hz;
    uint64_t ms;
    bool operator==(const Tone&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Tone's namespace;
// without it a failure would print raw bytes.
void PrintTo(const Tone& tone, std::ostream* out) { *out << tone.hz << " Hz " << tone.ms << " ms"; }

class SoundEffectsTest : public shell_test::ShellTest {
protected:
    // Plays the state's sound effect at every key.
    void SetUp() override {
        // The loop never returns, which keeps the program and the MenuState that `state` points to
        // alive between keys.
        Run([](shell::MenuState& s) {
            for (;;) {
                if (ui::PollKey() != ui::KEY_NONE) {
                    shell::PlaySoundEffect(s);
                }
            }
        });
    }
};

TEST_F(SoundEffectsTest, EachEffectPlaysItsTonesOneAfterAnotherAndEndsSilent) {
    struct Case {
        uint8_t effect;
        std::vector<Tone> tones;
        uint64_t total_ms;
    };
    // Each total is the sum of its row: effect 3 has ten tones of 30 ms and one of 50, so 350.
    const Case cases[] = {
        {0, {}, 0},
        {1, {{200, 20}, {400, 20}, {700, 20}, {1000, 10}}, 70},
        {2, {{1000, 10}, {2000, 10}}, 20},
        {3,
         {{500, 30},
          {100, 30},
          {500, 30},
          {100, 30},
          {500, 30},
          {100, 30},
          {500, 30},
          {100, 30},
          {500, 30},
          {100, 30},
          {1000, 50}},
         350},
        {4,
         {{1000, 30},
          {500, 30},
          {2000, 30},
          {100, 30},
          {1000, 30},
          {500, 30},
          {2000, 30},
          {100, 30},
          {1000, 30},
          {500, 30},
          {2000, 30},
          {100, 30},
          {3000, 50}},
         410},
        {5, {{200, 10}, {400, 10}}, 20},
        {6,
         {{800, 40}, {700, 40}, {600, 40}, {500, 40}, {400, 40}, {300, 40}, {200, 40}, {100, 40}},
         320},
        {7, {{400, 30}, {500, 30}, {600, 30}, {700, 30}, {800, 30}, {900, 30}, {1000, 30}}, 210},
        {8, {}, 0},
        {255, {}, 0},
    };
    for (const Case& c : cases) {
        state->menu.soundEffect = c.effect;
        // The recording grows over all cases, so the tones of this one start at this index.
        const size_t before = harness.Tones().size();
        const uint64_t start_ms = harness.NowMs();
        harness.TypeKey("Enter");
        // A tone is recorded when the speaker changes, so every tone being there means the
        // speaker was switched off at the end.
        const auto all = harness.Tones();
        std::vector<Tone> played;
        uint64_t end_ns = 0;
        for (size_t k = before; k < all.size(); ++k) {
            played.push_back({all[k].hz, all[k].duration_ns / 1'000'000});
            // The first tone has no predecessor in this case; each later one must start exactly
            // where the last ended, without a gap.
            if (k > before) {
                EXPECT_EQ(all[k].start_ns, end_ns) << "effect " << int{c.effect} << " tone " << k;
            }
            end_ns = all[k].start_ns + all[k].duration_ns;
        }
        EXPECT_EQ(played, c.tones) << "effect " << int{c.effect};
        // This also catches delays without a tone: effects 0, 8 and 255 must leave the clock where
        // it was.
        EXPECT_EQ(harness.NowMs() - start_ms, c.total_ms) << "effect " << int{c.effect};
    }
}

} // namespace
