// The speaker: SDL audio pulling a square wave. A tone change is placed on the sample that
// matches its arrival time plus one buffer of latency, so that the gaps between changes (the
// notes' durations) come out exact whatever size the device's callbacks have. Without a sound
// device the tones are dropped quietly.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "host/window/square_wave.h"

namespace host::window {

// Turns arrival times into sample positions. A run of tones (changes less than a second apart)
// keeps one anchor, the device's position at a callback, so its durations are exact; a tone
// after a pause takes the latest callback as its anchor, following the device's real pace.
class ToneClock {
public:
    ToneClock(int sample_rate, uint64_t latency_samples);
    // At the start of each callback: the samples written before it, and the time.
    void Callback(uint64_t samples_written, uint64_t now_ns);
    // The sample a change arriving at `arrival_ns` is played from; never before an earlier one.
    uint64_t PositionFor(uint64_t arrival_ns);

private:
    int sample_rate_;
    uint64_t latency_samples_;
    uint64_t seen_samples_ = 0;
    uint64_t seen_ns_ = 0;
    bool seen_ = false;
    uint64_t anchor_samples_ = 0;
    uint64_t anchor_ns_ = 0;
    bool anchored_ = false;
    uint64_t last_arrival_ns_ = 0;
    uint64_t last_position_ = 0;
};

class SdlAudio {
public:
    // Opens the default device (48000 Hz, or what it offers, mono 16-bit, a small buffer).
    // Always answers: without a device the object is silent.
    static std::unique_ptr<SdlAudio> Open();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool HasDevice() const { return device_ != 0; }
    int SampleRate() const { return sample_rate_; }
    // A speaker change (Hz, 0 = silent) arriving now, or at `arrival_ns` of the steady clock.
    void Tone(uint32_t hz);
    void Tone(uint32_t hz, uint64_t arrival_ns);

    static uint64_t NowNs();

private:
    SdlAudio() = default;
    static void Callback(void* self, uint8_t* stream, int length);

    uint32_t device_ = 0;
    int sample_rate_ = 0;
    bool audio_started_ = false;
    std::mutex mutex_;
    std::unique_ptr<SquareWave> wave_;
    std::unique_ptr<ToneClock> clock_;
};

} // namespace host::window
