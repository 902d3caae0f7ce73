#include "machine/pump_policy.h"

namespace machine {

bool PumpPolicy::ShouldBlock(Poll poll, Activity seen, bool keyboard_empty) const {
    if (poll == Poll::KeyboardTest) {
        // A whole pass since the previous keyboard test brought no input and drew nothing.
        return seen == pass_start_ && keyboard_empty;
    }
    return seen == streak_start_ && empty_polls_ + 1 >= kEmptyPollsBeforeBlock;
}

void PumpPolicy::Polled(Poll poll, Activity now, bool blocked) {
    if (poll == Poll::KeyboardTest) {
        pass_start_ = now;
    } else if (!blocked && now == streak_start_) {
        ++empty_polls_;
        return;
    }
    streak_start_ = now;
    empty_polls_ = 0;
}

bool PumpPolicy::TextFrameDue(uint64_t now_ns, bool force) const {
    return force || !text_frame_shown_ || now_ns - last_text_frame_ns_ >= kMinPresentIntervalNs;
}

bool PumpPolicy::ViewMayHaveChanged(uint64_t view_serial) {
    if (text_frame_shown_ && view_serial == composed_view_serial_) {
        return false;
    }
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
