#include "host/window/sdl_audio.h"

#include <SDL.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace host::window {
namespace {

constexpr uint64_t kMs = 1'000'000;
constexpr uint64_t kSecond = 1000 * kMs;

TEST(ToneClock, KeepsTheGapsBetweenChangesExact) {
    ToneClock clock(48000, 512);
    const uint64_t t0 = 50 * kSecond;
    // Before the device has asked for anything, the first change waits one buffer.
    EXPECT_EQ(clock.PositionFor(t0), 512u);
    // The device's callbacks come at uneven times; a run of tones keeps its own pace.
    clock.Callback(1024, t0 + 3 * kMs);
    EXPECT_EQ(clock.PositionFor(t0 + 100 * kMs), 512u + 4800u);
    clock.Callback(4096, t0 + 80 * kMs);
    EXPECT_EQ(clock.PositionFor(t0 + 250 * kMs), 512u + 12000u);
    EXPECT_EQ(clock.PositionFor(t0 + 251 * kMs), 512u + 12048u);
}

TEST(ToneClock, AToneAfterAPauseFollowsTheDevice) {
    ToneClock clock(44100, 256);
    const uint64_t t0 = 7 * kSecond;
    EXPECT_EQ(clock.PositionFor(t0), 256u);
    // Two seconds later the device has played 90000 samples, a little more than the clock says.
    clock.Callback(90000, t0 + 2 * kSecond);
    EXPECT_EQ(clock.PositionFor(t0 + 2 * kSecond + 10 * kMs), 90000u + 441u + 256u);
}

TEST(ToneClock, AfterARestartTheDevicesNewStartIsTheAnchor) {
    ToneClock clock(48000, 512);
    const uint64_t t0 = 3 * kSecond;
    clock.Callback(9600, t0);
    EXPECT_EQ(clock.PositionFor(t0 + 10 * kMs), 9600u + 480u + 512u);
    // Closed for a while, then opened again: no sample was played in between.
    clock.Restart(12000, t0 + 300 * kMs);
    EXPECT_EQ(clock.PositionFor(t0 + 300 * kMs), 12000u + 512u);
    EXPECT_EQ(clock.PositionFor(t0 + 400 * kMs), 12000u + 4800u + 512u);
}

TEST(ToneClock, NeverSchedulesIntoWhatWasPlayedOrBeforeAnEarlierChange) {
    ToneClock clock(48000, 512);
    const uint64_t t0 = kSecond;
    const uint64_t first = clock.PositionFor(t0);
    // The device raced ahead of the clock (it filled its buffers at once).
    clock.Callback(20000, t0 + 10 * kMs);
    EXPECT_GE(clock.PositionFor(t0 + 20 * kMs), 20000u);
    // A change stamped earlier than the one before still comes after it.
    const uint64_t later = clock.PositionFor(t0 + 30 * kMs);
    EXPECT_GE(clock.PositionFor(t0 + 25 * kMs), later);
    EXPECT_GT(later, first);
}

// The samples of a tone: the positions of its rising zero crossings.
std::vector<size_t> RisingEdges(const std::vector<int16_t>& samples) {
    std::vector<size_t> edges;
    for (size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] <= 0 && samples[i] > 0) {
            edges.push_back(i);
        }
    }
    return edges;
}

TEST(SdlAudio, PlaysATonesFrequencyAndDurationIntoTheDiskDevice) {
    const test_support::TempDir dir("ombrelin-window-audio");
    const std::string file = dir / "speaker.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
    {
        std::unique_ptr<SdlAudio> audio = SdlAudio::Open();
        ASSERT_TRUE(audio->HasDevice()) << SDL_GetError();
        const int rate = audio->SampleRate();
        const uint64_t t0 = SdlAudio::NowNs();
        audio->Tone(1000, t0);
        audio->Tone(0, t0 + 100 * kMs);
        // The disk device plays in real time; wait until the tone and some silence are out.
        const size_t wanted_bytes = static_cast<size_t>(rate) * sizeof(int16_t) / 2;
        for (int i = 0; i < 500; ++i) {
            std::ifstream in(file, std::ios::binary | std::ios::ate);
            if (in && static_cast<size_t>(in.tellg()) >= wanted_bytes) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        audio.reset();
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
        std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
        const std::vector<size_t> edges = RisingEdges(samples);
        ASSERT_GE(edges.size(), 2u);
        // 1000 Hz: one rising edge a period; 100 ms: a hundred of them.
        const double period = static_cast<double>(edges.back() - edges.front()) /
                              static_cast<double>(edges.size() - 1);
        EXPECT_NEAR(period, rate / 1000.0, rate / 1000.0 * 0.01);
        EXPECT_NEAR(static_cast<double>(edges.size()), 100.0, 1.0);
    }
    SDL_Quit();
}

TEST(SdlAudio, TheDeviceClosesAfterAWhileOfSilenceAndOpensForTheNextTone) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
    {
        const std::unique_ptr<SdlAudio> audio = SdlAudio::Open();
        ASSERT_TRUE(audio->HasDevice());
        EXPECT_FALSE(audio->QuietAtNs().has_value()); // closed until a tone comes
        const uint64_t t0 = SdlAudio::NowNs();
        audio->Tone(440, t0);
        EXPECT_FALSE(audio->QuietAtNs().has_value()); // a tone sounds on: no rest
        audio->Tone(0, t0 + 10 * kMs);
        const std::optional<uint64_t> quiet_at = audio->QuietAtNs();
        ASSERT_TRUE(quiet_at.has_value());
        EXPECT_GT(*quiet_at, t0 + 10 * kMs + kSecond);
        audio->CloseIfQuiet(*quiet_at - 1);
        EXPECT_EQ(audio->QuietAtNs(), quiet_at); // not yet
        // Once the device has played past the silence, it closes.
        for (int i = 0; i < 400 && audio->QuietAtNs(); ++i) {
            audio->CloseIfQuiet(*quiet_at);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_FALSE(audio->QuietAtNs().has_value());
        audio->Tone(880);
        audio->Tone(0);
        EXPECT_TRUE(audio->QuietAtNs().has_value());
    }
    SDL_Quit();
}

TEST(SdlAudio, WithoutADeviceTheTonesAreDroppedQuietly) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
    {
        const std::unique_ptr<SdlAudio> audio = SdlAudio::Open();
        EXPECT_FALSE(audio->HasDevice());
        audio->Tone(440);
        audio->Tone(0);
    }
    SDL_Quit();
}

} // namespace
} // namespace host::window
