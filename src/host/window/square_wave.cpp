#include "host/window/square_wave.h"

#include <algorithm>

namespace host::window {

SquareWave::SquareWave(int sample_rate)
    : rate_(static_cast<uint32_t>(std::max(sample_rate, 1))),
      ramp_(std::max<uint32_t>(rate_ / 1000, 1)) {}

void SquareWave::ScheduleTone(uint32_t hz, uint64_t at_sample) {
    if (hz > rate_ / 2) {
        hz = 0;
    }
    if (!changes_.empty()) {
        at_sample = std::max(at_sample, changes_.back().at);
    }
    changes_.push_back({hz, at_sample});
}

int16_t SquareWave::Next() {
    while (!changes_.empty() && changes_.front().at <= written_) {
        const uint32_t hz = changes_.front().hz;
        changes_.pop_front();
        if (hz_ == 0 && hz != 0) {
            // A tone from silence starts at the top of its first half period.
            phase_ = 0;
            high_ = true;
            sounding_ = 0;
        }
        hz_ = hz;
    }
    ++written_;
    if (hz_ == 0) {
        return 0;
    }
    // The level: the ramp up from silence, and the ramp down to a stop already scheduled.
    uint64_t level = std::min<uint64_t>(sounding_ + 1, ramp_);
    for (const Change& change : changes_) {
        if (change.hz != 0) {
            break; // another tone follows first: no stop within reach
        }
        level = std::min<uint64_t>(level, change.at - (written_ - 1));
        break;
    }
    ++sounding_;
    const auto magnitude = static_cast<int16_t>(std::max<uint64_t>(kAmplitude * level / ramp_, 1));
    const int16_t sample = high_ ? magnitude : static_cast<int16_t>(-magnitude);
    // Each sample moves 2 * hz / rate half periods on; a half period ends at every rate.
    phase_ += 2ULL * hz_;
    if (phase_ >= rate_) {
        phase_ -= rate_;
        high_ = !high_;
    }
    return sample;
}

void SquareWave::Fill(int16_t* samples, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        samples[i] = Next();
    }
}

} // namespace host::window
