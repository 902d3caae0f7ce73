/*
 * Judges idleness and frame pacing purely from counters and times passed in; it neither waits nor
 * draws. The caller asks ShouldBlock and BlockUntilTick first and reports through Polled
 * afterwards, because Polled drops the announcement and moves the baselines they compare against.
 */
#include "machine/pump_policy.h"

#include <algorithm>

namespace machine {

bool PumpPolicy::ShouldBlock(Poll poll, Activity seen, bool keyboard_empty) const {
    if (poll == Poll::KeyboardTest) {
        // A whole pass since the previous keyboard test brought no input and drew nothing.
        return seen == pass_start_ && keyboard_empty;
    }
    // The current poll is not yet counted, hence the + 1: with 63 recorded, the 64th blocks.
    return seen == streak_start_ && empty_polls_ + 1 >= kEmptyPollsBeforeBlock;
}

void PumpPolicy::Polled(Poll poll, Activity now, bool blocked) {
    if (poll == Poll::KeyboardTest || blocked) {
        idle_until_.reset(); // the announcement was for the pass that ends here
    }
    if (poll == Poll::KeyboardTest) {
        pass_start_ = now;
    } else if (!blocked && now == streak_start_) {
        ++empty_polls_;
        return;
    }
    streak_start_ = now;
    empty_polls_ = 0;
}

uint64_t PumpPolicy::BlockUntilTick(Poll poll, uint64_t now_tick, bool button_held) const {
    const uint64_t next_tick = now_tick + 1;
    if (poll != Poll::KeyboardTest || !idle_until_ || button_held) {
        return next_tick;
    }
    // At tick 100, an announced 90 gives 101 and kNoDeadline gives 282.
    return std::clamp(*idle_until_, next_tick, now_tick + kMaxIdleTicks);
}

void PumpPolicy::IdleUntil(uint64_t tick) {
    // kNoDeadline is the largest value, so it never displaces an earlier tick.
    idle_until_ = idle_until_ ? std::min(*idle_until_, tick) : tick;
}

bool PumpPolicy::TextFrameDue(uint64_t now_ns, bool force) const {
    return force || !text_frame_shown_ || now_ns - last_text_frame_ns_ >= kMinPresentIntervalNs;
}

bool PumpPolicy::ViewMayHaveChanged(uint64_t view_serial) {
    if (text_frame_shown_ && view_serial == composed_view_serial_) {
        return false;
    }
    // Stored before the frame is shown, so a caller told true must compose it: asking again with
    // the same serial can answer false.
    composed_view_serial_ = view_serial;
    return true;
}

void PumpPolicy::TextFrameShown(uint64_t now_ns) {
    text_frame_shown_ = true;
    last_text_frame_ns_ = now_ns;
}

uint64_t PumpPolicy::GraphicsRetryDeadline(uint64_t now_ns) const {
    return now_ns < next_graphics_ns_ ? next_graphics_ns_ : now_ns + kGraphicsRetryNs;
}

} // namespace machine
