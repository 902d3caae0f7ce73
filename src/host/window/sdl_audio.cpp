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
// How long after the last silence the device is closed: long enough that the notes of a tune
// and a menu's clicks find it open.
constexpr uint64_t kQuietMarginNs = 2'000'000'000;

} // namespace

ToneClock::ToneClock(int sample_rate, uint64_t latency_samples)
    : sample_rate_(sample_rate), latency_samples_(latency_samples) {}

void ToneClock::Callback(uint64_t samples_written, uint64_t now_ns) {
    seen_samples_ = samples_written;
    seen_ns_ = now_ns;
    seen_ = true;
}

void ToneClock::Restart(uint64_t samples_written, uint64_t now_ns) {
    seen_samples_ = samples_written;
    seen_ns_ = now_ns;
    seen_ = true;
    anchored_ = false;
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
    // Opened once to learn whether there is a device and its rate, then closed until needed.
    audio->has_device_ = audio->OpenDevice();
    audio->CloseDevice();
    return audio;
}

SdlAudio::~SdlAudio() {
    CloseDevice();
    if (audio_started_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlAudio::OpenDevice() {
    SDL_AudioSpec wanted{};
    wanted.freq = kWantedRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = kBufferSamples;
    wanted.callback = &SdlAudio::Callback;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        return false;
    }
    const std::scoped_lock lock(mutex_);
    if (!wave_ || got.freq != sample_rate_) {
        wave_ = std::make_unique<SquareWave>(got.freq);
        last_position_ = 0;
    }
    sample_rate_ = got.freq;
    clock_ = std::make_unique<ToneClock>(got.freq, got.samples);
    // Two buffers: the one the change waits for and the one being played when it comes.
    latency_ns_ = 2 * uint64_t{got.samples} * kNsPerSecond / static_cast<uint64_t>(got.freq);
    device_ = device;
    return true;
}

void SdlAudio::CloseDevice() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_); // waits for the callback to return
        device_ = 0;
    }
}

uint64_t SdlAudio::NowNs() {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

void SdlAudio::Tone(uint32_t hz) { Tone(hz, NowNs()); }

void SdlAudio::Tone(uint32_t hz, uint64_t arrival_ns) {
    if (!has_device_) {
        return;
    }
    const bool opened = device_ == 0;
    if (opened && !OpenDevice()) {
        return; // the device went away: this tone is not heard
    }
    {
        const std::scoped_lock lock(mutex_);
        if (opened) {
            clock_->Restart(wave_->SamplesWritten(), arrival_ns);
        }
        last_position_ = clock_->PositionFor(arrival_ns);
        wave_->ScheduleTone(hz, last_position_);
    }
    last_hz_ = hz;
    last_arrival_ns_ = arrival_ns;
    if (opened) {
        SDL_PauseAudioDevice(device_, 0);
    }
}

std::optional<uint64_t> SdlAudio::QuietAtNs() const {
    if (device_ == 0 || last_hz_ != 0) {
        return std::nullopt;
    }
    return last_arrival_ns_ + latency_ns_ + kQuietMarginNs;
}

void SdlAudio::CloseIfQuiet(uint64_t now_ns) {
    const std::optional<uint64_t> quiet_at = QuietAtNs();
    if (!quiet_at || now_ns < *quiet_at) {
        return;
    }
    {
        const std::scoped_lock lock(mutex_);
        if (wave_->SamplesWritten() <= last_position_) {
            return; // the device is behind: the loop asks again later
        }
    }
    CloseDevice();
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
