// The speaker: SDL audio pulling a square wave. A tone change is placed on the sample that
// matches its arrival time plus one buffer of latency, so that the gaps between changes (the
// notes' durations) come out exact whatever size the device's callbacks have. The device is
// closed after a while of silence (SDL's audio thread runs on while a device is merely paused),
// so that an idle window has no thread waking, and opened again by the next tone; without a
// sound device the tones are dropped quietly.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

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
    // The device starts again from `samples_written` at `now_ns` after a pause: earlier
    // callbacks say nothing of its pace any more.
    void Restart(uint64_t samples_written, uint64_t now_ns);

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
    // Finds the default device (48000 Hz, or what it offers, mono 16-bit, a small buffer); it
    // is opened when the first tone comes. Always answers: without a device it is silent.
    static std::unique_ptr<SdlAudio> Open();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool HasDevice() const { return has_device_; }
    int SampleRate() const { return sample_rate_; }
    // A speaker change (Hz, 0 = silent) arriving now, or at `arrival_ns` of the steady clock.
    void Tone(uint32_t hz);
    void Tone(uint32_t hz, uint64_t arrival_ns);

    // While the device is open: when it may be closed, the last change (a silence) played
    // and a while gone by, the time to call CloseIfQuiet. Nothing while closed or while a tone
    // sounds on.
    std::optional<uint64_t> QuietAtNs() const;
    // Closes the device once the speaker has been silent for a while and all was played.
    void CloseIfQuiet(uint64_t now_ns);

    static uint64_t NowNs();

private:
    SdlAudio() = default;
    bool OpenDevice();
    void CloseDevice();
    static void Callback(void* self, uint8_t* stream, int length);

    uint32_t device_ = 0;
    int sample_rate_ = 0;
    uint64_t latency_ns_ = 0;
    bool audio_started_ = false;
    bool has_device_ = false;
    uint32_t last_hz_ = 0; // the last change sent
    uint64_t last_arrival_ns_ = 0;
    uint64_t last_position_ = 0;
    mutable std::mutex mutex_;
    std::unique_ptr<SquareWave> wave_;
    std::unique_ptr<ToneClock> clock_;
};

} // namespace host::window
