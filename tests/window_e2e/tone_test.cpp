// The speaker in the window: the menu's press sound, played through SDL's disk driver, is read
// back from the samples the window wrote (16-bit mono at 48000 Hz, as the window opens it). The
// tones are the half periods between zero crossings; a tone's length runs from one change to
// the next, a change inside a half period placed where the old and new rates make it whole.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/menu_files.h"
#include "window_fixture.h"

namespace window_e2e {
namespace {

constexpr double kRate = 48000;

std::vector<int16_t> ReadSamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        // The host's byte order: the window asks for AUDIO_S16SYS.
        const auto lo = static_cast<uint8_t>(bytes[2 * i]);
        const auto hi = static_cast<uint8_t>(bytes[2 * i + 1]);
        samples[i] = static_cast<int16_t>(lo | (hi << 8));
    }
    return samples;
}

struct Heard {
    double hz = 0;
    double ms = 0;
};

// The tones in the samples, from the first sound to the silence after it. Each run of half
// periods of (nearly) one length is a tone; a half period unlike both its neighbours holds a
// change, split between them.
std::vector<Heard> Tones(const std::vector<int16_t>& samples) {
    size_t first = 0;
    while (first < samples.size() && samples[first] == 0) {
        ++first;
    }
    size_t end = first;
    while (end < samples.size() && samples[end] != 0) {
        ++end;
    }
    std::vector<double> halves; // half period lengths, in samples
    size_t from = first;
    for (size_t i = first + 1; i <= end; ++i) {
        if (i == end || (samples[i] > 0) != (samples[i - 1] > 0)) {
            halves.push_back(static_cast<double>(i - from));
            from = i;
        }
    }
    // Runs of like half periods (34 and 35 samples are one tone of 700 Hz).
    struct Run {
        double samples = 0;
        int count = 0;
        double Half() const { return samples / count; }
    };
    std::vector<Run> runs;
    std::vector<double> between; // a lone half period that ends the run before it
    for (size_t i = 0; i < halves.size(); ++i) {
        const bool like_last = !runs.empty() && std::abs(halves[i] - runs.back().Half()) <= 1.5;
        const bool like_next = i + 1 < halves.size() && std::abs(halves[i] - halves[i + 1]) <= 1.5;
        if (like_last) {
            runs.back().samples += halves[i], ++runs.back().count;
        } else if (like_next || runs.empty()) {
            between.resize(runs.size(), 0);
            runs.push_back({halves[i], 1});
        } else {
            between.resize(runs.size(), 0);
            between.back() += halves[i];
        }
    }
    between.resize(runs.size(), 0);
    std::vector<Heard> tones;
    double carried = 0; // the new tone's part of the half period that held the change
    for (size_t r = 0; r < runs.size(); ++r) {
        double length = carried + runs[r].samples;
        carried = 0;
        if (between[r] > 0 && r + 1 < runs.size()) {
            // old/a + new/b = 1 half period: the old tone's share of it.
            const double a = runs[r].Half();
            const double b = runs[r + 1].Half();
            const double old_part =
                std::clamp((1 - between[r] / b) / (1 / a - 1 / b), 0.0, between[r]);
            length += old_part;
            carried = between[r] - old_part;
        } else {
            length += between[r]; // the last half period, cut by the silence
        }
        tones.push_back({kRate / (2 * runs[r].Half()), length * 1000 / kRate});
    }
    return tones;
}

class WindowToneTest : public WindowTest {};

// The press sound of effect 1, as the program asks it: 200, 400, 700 Hz for 20 ms each, then
// 1000 Hz for 10 ms, then silence.
TEST_F(WindowToneTest, ThePressSoundIsHeardAtItsPitchesAndLengths) {
    WriteFile(home_ + "/MENU0000.DAT", test_support::MakeMenuFile([](shell::MenuState& s) {
                  s.menu.title.Set("Main menu");
                  s.menu.soundEffect = 1;
                  test_support::SetCommand(s, 0, "Chirp", "", "true");
              }));
    const std::string sound_file = home_ + "/sound.raw";
    Start({}, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + sound_file});
    ASSERT_TRUE(AtMainMenu());
    ASSERT_TRUE(Shows("Chirp")) << ScreenText();
    Key("Down"); // the marker on A)
    std::this_thread::sleep_for(milliseconds(300));
    Key("Return");

    // The device opens at the first tone (a new file) and writes silence after the last until
    // it closes: wait for a tenth of a second of it.
    std::vector<int16_t> samples;
    const auto give_up = std::chrono::steady_clock::now() + kWait;
    while (std::chrono::steady_clock::now() < give_up) {
        samples = ReadSamples(sound_file);
        size_t last = samples.size();
        while (last > 0 && samples[last - 1] == 0) {
            --last;
        }
        if (last > 0 && samples.size() - last >= 4800) {
            break;
        }
        std::this_thread::sleep_for(milliseconds(100));
    }
    const std::vector<Heard> tones = Tones(samples);
    ASSERT_EQ(tones.size(), 4u);
    const Heard asked[] = {{200, 20}, {400, 20}, {700, 20}, {1000, 10}};
    for (size_t i = 0; i < tones.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(tones[i].hz, asked[i].hz, asked[i].hz / 100);
        // A tone lasts from its sequence's arrival to the next one's: the program's delay
        // (a sleep overshoots it by a little) moved by how late each sequence finds the
        // window's loop awake: up to half a millisecond measured under load, more than a
        // hundredth of these short tones.
        EXPECT_NEAR(tones[i].ms, asked[i].ms, 1.0);
    }
}

} // namespace
} // namespace window_e2e
