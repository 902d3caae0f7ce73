// Integer helpers for coordinates that may lie anywhere in the int range: products of two
// such values need more than 64 bits, so the exact rasterising arithmetic is done in 128 bits.
#pragma once

#include <cmath>
#include <cstdint>

namespace gfx {

__extension__ using Int128 = __int128;

// Division rounding towards minus infinity; `den` > 0.
inline Int128 FloorDiv(Int128 num, Int128 den) {
    Int128 q = num / den;
    if (num % den != 0 && num < 0) {
        --q;
    }
    return q;
}

// Division rounding towards plus infinity; `den` > 0.
inline Int128 CeilDiv(Int128 num, Int128 den) {
    Int128 q = num / den;
    if (num % den != 0 && num > 0) {
        ++q;
    }
    return q;
}

// The largest s with s * s <= v, for 0 <= v < 2^100.
inline int64_t ISqrt(Int128 v) {
    if (v <= 0) {
        return 0;
    }
    auto s = static_cast<int64_t>(std::sqrt(static_cast<double>(v)));
    while (Int128{s} * s > v) {
        --s;
    }
    while (Int128{s + 1} * (s + 1) <= v) {
        ++s;
    }
    return s;
}

inline int64_t Clamp64(int64_t v, int64_t lo, int64_t hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

} // namespace gfx
