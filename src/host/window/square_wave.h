// The PC speaker as a sound card plays it: a square wave at a fixed, moderate amplitude, whose
// tone changes land on exact sample positions, so that every tone lasts exactly as long as it
// was scheduled to, whatever the size of the buffers asked for.
//
// No click at the edges: a tone that starts from silence rises over a short ramp (a
// millisecond) from its first sample, and one that stops falls over the ramp before its last,
// when the stop is known that early (the audio runs a buffer behind the tones, so it is). The
// ramps lie inside the tone, so its length and its zero crossings stay where they were
// scheduled. A change from one tone to another keeps the wave's phase and amplitude, which
// makes no click either.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace host::window {

class SquareWave {
public:
    explicit SquareWave(int sample_rate);
    // 0 = silent; changes apply in order (one scheduled before the previous applies with it).
    // A tone the rate cannot carry (above half the sample rate) is silent.
    void ScheduleTone(uint32_t hz, uint64_t at_sample);
    void Fill(int16_t* samples, size_t count); // the next `count` mono samples
    uint64_t SamplesWritten() const { return written_; }

    static constexpr int16_t kAmplitude = 8192; // a quarter of full scale

private:
    struct Change {
        uint32_t hz = 0;
        uint64_t at = 0;
    };
    int16_t Next();

    uint32_t rate_;
    uint32_t ramp_; // samples in a ramp
    std::deque<Change> changes_;
    uint64_t written_ = 0;
    uint32_t hz_ = 0;
    uint64_t phase_ = 0;    // in units of 1 / (2 * rate) of a half period
    bool high_ = true;      // which half of the period
    uint64_t sounding_ = 0; // samples since the tone rose from silence
};

} // namespace host::window
