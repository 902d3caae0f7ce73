// The saver's pseudo-random generator: 15-bit values from a linear congruential generator,
// seeded once from the time of day, and Random(n) scaled from them.
#pragma once

#include <cstdint>

namespace saver {

class SaverRandom {
public:
    void Seed(uint32_t seed) { state_ = seed; }
    // The next value, 0 to 32767.
    int Next();
    // 0 to n - 1 (0 when n is 0): (r * n) / 32768 with integer division, r from Next(). n is a
    // 16-bit value, so the product fits in 32 bits.
    int Random(int n);

private:
    uint32_t state_ = 1;
};

} // namespace saver
