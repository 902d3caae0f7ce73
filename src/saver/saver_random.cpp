#include "saver/saver_random.h"

namespace saver {

int SaverRandom::Next() {
    state_ = state_ * 0x015A4E35u + 1u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
}

int SaverRandom::Random(int n) {
    // 64 bits only so that no n can overflow; for 16-bit n it is the 32-bit result.
    return static_cast<int>(int64_t{Next()} * n / 32768);
}

} // namespace saver
