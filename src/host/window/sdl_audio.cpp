#include "host/window/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

namespace host::window {
namespace {

constexpr int kWantedRate = 48000;
constexpr uint16_t kBufferSamples = 512; // about 11 ms: the latency a tone waits
constexpr uint64_t kRunGapNs = 1'000'000'000;
constexpr uint64_t kNsPerSecond = 1'000'000'000;

} // namespace

ToneClock::ToneClock(int sample_rate, uint64_t latency_samples)
    : sample_rate_(sample_rate), latency_samples_(latency_samples) {}

void ToneClock::Callback(uint64_t samples_written, uint64_t now_ns) {
    seen_samples_ = samples_written;
    seen_ns_ = now_ns;
    seen_ = true;
}

uint64_t ToneClock::PositionFor(uint64_t arrival_ns) {
    if (!anchored_ || arrival_ns - last_arrival_ns_ > kRunGapNs) {
        // Before the first callback the device starts from nothing now.
        anchor_samples_ = seen_ ? seen_samples_ : 0;
        anchor_ns_ = seen_ ? seen_ns_ : arrival_ns;
        anchored_ = true;
    }
    last_arrival_ns_ = arrival_ns;
    const uint64_t since_ns = arrival_ns > anchor_ns_ ? arrival_ns - anchor_ns_ : 0;
    // In two steps so that a long time does not overflow.
    const uint64_t rate = static_cast<uint64_t>(sample_rate_);
    const uint64_t since_samples =
        since_ns / kNsPerSecond * rate + since_ns % kNsPerSecond * rate / kNsPerSecond;
    uint64_t position = anchor_samples_ + since_samples + latency_samples_;
    // Never in the part already played, never before the change sent before it.
    position = std::max({position, seen_samples_, last_position_});
    last_position_ = position;
    return position;
}

std::unique_ptr<SdlAudio> SdlAudio::Open() {
    std::unique_ptr<SdlAudio> audio(new SdlAudio);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return audio;
    }
    audio->audio_started_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = kWantedRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBufferSamples;
    wanted.callback = &SdlAudio::Callback;
    wanted.userdata = audio.get();
    SDL_AudioSpec got{};
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        return audio;
    }
    audio->sample_rate_ = got.freq;
    audio->wave_ = std::make_unique<SquareWave>(got.freq);
    audio->clock_ = std::make_unique<ToneClock>(got.freq, got.samples);
    audio->device_ = device;
    SDL_PauseAudioDevice(device, 0);
    return audio;
}

SdlAudio::~SdlAudio() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_);
    }
    if (audio_started_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

uint64_t SdlAudio::NowNs() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

void SdlAudio::Tone(uint32_t hz) { Tone(hz, NowNs()); }

void SdlAudio::Tone(uint32_t hz, uint64_t arrival_ns) {
    if (device_ == 0) {
        return;
    }
    const std::scoped_lock lock(mutex_);
    wave_->ScheduleTone(hz, clock_->PositionFor(arrival_ns));
}

void SdlAudio::Callback(void* self, uint8_t* stream, int length) {
    auto* audio = static_cast<SdlAudio*>(self);
    const uint64_t now = NowNs();
    const std::scoped_lock lock(audio->mutex_);
    if (!audio->wave_) {
        std::fill(stream, stream + length, uint8_t{0});
        return;
    }
    audio->clock_->Callback(audio->wave_->SamplesWritten(), now);
    // The format is 16-bit mono: SDL hands a buffer aligned for it.
    audio->wave_->Fill(reinterpret_cast<int16_t*>(stream),
                       static_cast<size_t>(length) / sizeof(int16_t));
}

} // namespace host::window
