#include "main_screen/sound_effects.h"

#include <array>
#include <cstdint>
#include <span>

#include "ui/toolkit.h"

namespace shell {
namespace {

struct Tone {
    uint16_t hz;
    uint16_t ms;
};

// Effect 1: a short rising chirp.
constexpr std::array<Tone, 4> kChirp = {{{200, 20}, {400, 20}, {700, 20}, {1000, 10}}};
// Effect 2: two high ticks.
constexpr std::array<Tone, 2> kTick = {{{1000, 10}, {2000, 10}}};
// Effect 3: five low trills, then a high end.
constexpr std::array<Tone, 11> kTrill = {{{500, 30},
                                          {100, 30},
                                          {500, 30},
                                          {100, 30},
                                          {500, 30},
                                          {100, 30},
                                          {500, 30},
                                          {100, 30},
                                          {500, 30},
                                          {100, 30},
                                          {1000, 50}}};
// Effect 4: three four-tone warbles, then a high end.
constexpr std::array<Tone, 13> kWarble = {{{1000, 30},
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
                                           {3000, 50}}};
// Effect 5: a soft double tick.
constexpr std::array<Tone, 2> kSoftTick = {{{200, 10}, {400, 10}}};
// Effect 6: a falling scale.
constexpr std::array<Tone, 8> kFalling = {
    {{800, 40}, {700, 40}, {600, 40}, {500, 40}, {400, 40}, {300, 40}, {200, 40}, {100, 40}}};
// Effect 7: a rising scale.
constexpr std::array<Tone, 7> kRising = {
    {{400, 30}, {500, 30}, {600, 30}, {700, 30}, {800, 30}, {900, 30}, {1000, 30}}};

// The tones of an effect; none for 0 and for values a damaged menu file may hold.
std::span<const Tone> EffectTones(uint8_t effect) {
    switch (effect) {
    case 1:
        return kChirp;
    case 2:
        return kTick;
    case 3:
        return kTrill;
    case 4:
        return kWarble;
    case 5:
        return kSoftTick;
    case 6:
        return kFalling;
    case 7:
        return kRising;
    default:
        return {};
    }
}

} // namespace

void PlaySoundEffect(const MenuState& state) {
    machine::Machine& pc = ui::Tk().machine;
    for (const Tone& tone : EffectTones(state.menu.soundEffect)) {
        pc.Sound(tone.hz);
        pc.Delay(tone.ms);
    }
    pc.NoSound();
}

} // namespace shell
