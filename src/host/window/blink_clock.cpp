#include "host/window/blink_clock.h"

#include <limits>

namespace host::window {
namespace {

// Three frames last exactly 50 ms: frame n begins at n * 50'000'000 / 3 ns. Working in these
// whole blocks keeps every product far inside 64 bits.
constexpr uint64_t kBlockNs = 50'000'000;
constexpr uint64_t kFramesPerBlock = 3;
static_assert(kBlockNs * kBlinkFramesPerSecond == 1'000'000'000 * kFramesPerBlock);

// Both phases change together at every half cursor cycle.
constexpr uint64_t kChangeFrames = kCursorBlinkFrames / 2;

// The time frame `frame` begins: the first whole nanosecond at or after it.
uint64_t FrameStart(uint64_t frame) {
    const uint64_t blocks = frame / kFramesPerBlock;
    const uint64_t rest = frame % kFramesPerBlock;
    if (blocks > (std::numeric_limits<uint64_t>::max() - kBlockNs) / kBlockNs) {
        return std::numeric_limits<uint64_t>::max();
    }
    return blocks * kBlockNs + (rest * kBlockNs + kFramesPerBlock - 1) / kFramesPerBlock;
}

} // namespace

uint64_t BlinkFrame(uint64_t ns) {
    return ns / kBlockNs * kFramesPerBlock + ns % kBlockNs * kFramesPerBlock / kBlockNs;
}

BlinkPhase BlinkAt(uint64_t ns) {
    const uint64_t frame = BlinkFrame(ns);
    return {frame % kTextBlinkFrames < kTextBlinkFrames / 2,
            frame % kCursorBlinkFrames < kCursorBlinkFrames / 2};
}

uint64_t NextBlinkChange(uint64_t ns) {
    const uint64_t next = (BlinkFrame(ns) / kChangeFrames + 1) * kChangeFrames;
    return FrameStart(next);
}

} // namespace host::window
