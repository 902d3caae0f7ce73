/*
 * Renders square waves without an audio device: tones are scheduled at absolute sample positions,
 * the wave is pulled through Fill in buffers of a chosen size, and the samples are measured for
 * start, end and frequency. The wave carries its position from one Fill to the next, so the tests
 * schedule their changes before rendering. A frequency of 0 ends a tone. The last test covers the
 * escape sequence that carries a tone as text.
 */
#include "host/window/square_wave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "host/window/tone_osc.h"

namespace host::window {
namespace {

// What a recording of the speaker shows: where the sound starts and ends (the first and last
// sample that is not silent), and its frequency from the sign changes between them.
struct Measured {
    // -1 stays when the range is silent, and hz stays 0 with fewer than two sign changes.
    long first = -1;
    long last = -1;
    double hz = 0;
};

// Looks at samples from begin up to but not including end; the positions it reports count from the
// start of the recording, not from begin.
Measured Measure(const std::vector<int16_t>& samples, int rate, size_t begin, size_t end) {
    Measured m;
    std::vector<size_t> crossings;
    int previous = 0;
    for (size_t i = begin; i < end; ++i) {
        const int s = samples[i];
        // A zero has no sign. Skipping it keeps the previous sign, so a change that passes through
        // zero still counts once.
        if (s == 0) {
            continue;
        }
        if (m.first < 0) {
            m.first = static_cast<long>(i);
        }
        m.last = static_cast<long>(i);
        // While previous is 0 nothing has sounded yet, so the onset is not taken for a sign
        // change.
        if (previous != 0 && (s > 0) != (previous > 0)) {
            crossings.push_back(i);
        }
        previous = s;
    }
    if (crossings.size() >= 2) {
        const double span = static_cast<double>(crossings.back() - crossings.front()) / rate;
        // A cycle has two sign changes, and n changes enclose n - 1 half cycles. At 48000 samples
        // a second, 1000 Hz changes sign every 24 samples: three changes span 48 samples, 0.001 s,
        // and 2 / 2 / 0.001 = 1000.
        m.hz = static_cast<double>(crossings.size() - 1) / 2.0 / span;
    }
    return m;
}

// The last buffer is cut to what is left: 20000 samples in buffers of 480 end with one of 320. A
// buffer of 0 would loop forever.
std::vector<int16_t> Render(SquareWave& wave, size_t total, size_t buffer) {
    std::vector<int16_t> samples(total);
    for (size_t at = 0; at < total; at += buffer) {
        wave.Fill(samples.data() + at, std::min(buffer, total - at));
    }
    return samples;
}

TEST(SquareWaveTest, TonesHaveTheirFrequencyAndLastExactlyTheirSamples) {
    const struct {
        int rate;
        uint32_t hz;
        int ms;
    } cases[] = {
        {48000, 440, 100}, {48000, 1000, 30}, {48000, 37, 1000}, {48000, 3520, 20},
        {44100, 440, 100}, {44100, 880, 15},  {44100, 9999, 50}, {22050, 200, 250},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hz << " Hz, " << c.ms << " ms at " << c.rate);
        SquareWave wave(c.rate);
        // No multiple of 257, the buffer size below, so the tone starts inside a buffer.
        const uint64_t start = 1001;
        // Multiplied before dividing, and rounded down: 44100 * 15 / 1000 gives 661 samples.
        const uint64_t length = static_cast<uint64_t>(c.rate) * static_cast<uint64_t>(c.ms) / 1000;
        wave.ScheduleTone(c.hz, start);
        wave.ScheduleTone(0, start + length);
        const std::vector<int16_t> samples = Render(wave, start + length + 2000, 257);
        const Measured m = Measure(samples, c.rate, 0, samples.size());
        EXPECT_EQ(m.first, static_cast<long>(start));
        // The position of a change is the first sample it governs, so the tone's last sample is
        // the one before.
        EXPECT_EQ(m.last, static_cast<long>(start + length - 1));
        EXPECT_NEAR(m.hz, c.hz, c.hz * 0.01);
        EXPECT_EQ(wave.SamplesWritten(), samples.size());
    }
}

TEST(SquareWaveTest, AChangeInsideABufferLandsOnItsSample) {
    SquareWave wave(48000);
    wave.ScheduleTone(440, 0);
    wave.ScheduleTone(880, 12345);
    wave.ScheduleTone(0, 30000);
    std::vector<int16_t> samples(40000);
    wave.Fill(samples.data(), samples.size()); // one buffer holds every change
    // Split at the change, so that neither measurement mixes the two tones.
    EXPECT_NEAR(Measure(samples, 48000, 0, 12345).hz, 440, 4.4);
    EXPECT_NEAR(Measure(samples, 48000, 12345, 30000).hz, 880, 8.8);
    EXPECT_EQ(Measure(samples, 48000, 0, samples.size()).last, 29999);
    // The change keeps the wave going: the sample at it is at full level, no dip, no ramp.
    EXPECT_EQ(std::abs(samples[12345]), SquareWave::kAmplitude);
    EXPECT_EQ(std::abs(samples[12344]), SquareWave::kAmplitude);
}

TEST(SquareWaveTest, TheBufferSizeChangesNoSample) {
    std::vector<std::vector<int16_t>> renders;
    for (const size_t buffer : {size_t{1}, size_t{7}, size_t{480}, size_t{4096}, size_t{20000}}) {
        SquareWave wave(44100);
        wave.ScheduleTone(523, 100);
        wave.ScheduleTone(659, 2000);
        wave.ScheduleTone(0, 4410);
        wave.ScheduleTone(784, 9000);
        wave.ScheduleTone(0, 13000);
        renders.push_back(Render(wave, 20000, buffer));
    }
    for (size_t i = 1; i < renders.size(); ++i) {
        // The number printed is the index in the list of sizes, not the size; the reference is the
        // render made one sample at a time.
        EXPECT_EQ(renders[i], renders[0]) << "buffer " << i;
    }
}

TEST(SquareWaveTest, EdgesRampAndTheLevelIsAQuarterOfFullScale) {
    SquareWave wave(48000);
    wave.ScheduleTone(100, 1000);
    wave.ScheduleTone(0, 11000);
    const std::vector<int16_t> samples = Render(wave, 12000, 512);
    int peak = 0;
    for (const int16_t s : samples) {
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    EXPECT_EQ(peak, SquareWave::kAmplitude);
    EXPECT_EQ(SquareWave::kAmplitude, 32768 / 4);
    // The first and last samples of the tone are near silence, a millisecond in it is full.
    EXPECT_LT(std::abs(samples[1000]), SquareWave::kAmplitude / 10);
    EXPECT_LT(std::abs(samples[10999]), SquareWave::kAmplitude / 10);
    // 48 samples are a millisecond at 48000. Half a cycle of 100 Hz is 240 samples, so the ramp is
    // over well before the first sign change.
    EXPECT_EQ(std::abs(samples[1048]), SquareWave::kAmplitude);
    EXPECT_EQ(std::abs(samples[10951]), SquareWave::kAmplitude);
    // Absolute values, so the check holds whichever sign the wave starts with.
    for (size_t i = 1001; i < 1048; ++i) {
        EXPECT_GE(std::abs(samples[i]), std::abs(samples[i - 1])) << i;
    }
}

// The 400 Hz tone must run from 100 to 899, 800 samples or 40 cycles of 20. Had the late change
// been applied at 50 or dropped, the first sample heard would not be 100.
TEST(SquareWaveTest, OddSchedulesStayQuiet) {
    SquareWave wave(8000);
    wave.ScheduleTone(5000, 0); // above what 8000 samples a second carry: silent
    wave.ScheduleTone(0, 100);
    wave.ScheduleTone(400, 50); // before the change ahead of it: applies with it, at 100
    wave.ScheduleTone(0, 900);
    const std::vector<int16_t> samples = Render(wave, 1000, 64);
    const Measured m = Measure(samples, 8000, 0, samples.size());
    EXPECT_EQ(m.first, 100);
    EXPECT_EQ(m.last, 899);
    EXPECT_NEAR(m.hz, 400, 4);
}

// The parser takes the text between the escape codes, with or without the "7700;" prefix. A result
// of 0 is a valid request for silence, distinct from no value, which means the payload was
// refused.
TEST(ToneSequenceTest, FormatAndParseAgree) {
    EXPECT_EQ(ToneSequence(440), "\x1b]7700;440\x1b\\");
    EXPECT_EQ(ToneSequence(0), "\x1b]7700;0\x1b\\");
    const struct {
        const char* payload;
        std::optional<uint32_t> hz;
    } cases[] = {
        {"7700;440", 440},
        {"440", 440},
        {"0", 0},
        {"7700;0", 0},
        {"1193182", 1193182},
        {"1193183", std::nullopt},
        {"", std::nullopt},
        {"7700;", std::nullopt},
        {"44x", std::nullopt},
        {"-1", std::nullopt},
        {"99999999999", std::nullopt},
        {"7701;440", std::nullopt},
        {" 440", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseTonePayload(c.payload), c.hz) << '"' << c.payload << '"';
    }
}

} // namespace
} // namespace host::window
