// What the machine decides at its pump points, from counters of what happened and the time:
// when a program that keeps polling is idle, so that the machine may block on host input, and
// until when; when host input is due; and when a frame may go out.
//
// Idle: a pass of the program's loop runs from one keyboard test to the next. A pass that
// brought no input and drew nothing, with the keyboard buffer empty, is idle, and the machine
// blocks at its closing keyboard test, never inside a pass, so a loop that polls several times a
// pass is not slowed. A loop that polls with no keyboard test (waiting for a button release, or
// for the tick count to change) blocks after a streak of empty polls instead.
//
// How long a block lasts: until the next tick, since the program may be watching the tick
// count, unless the pass announced how long it may sleep (as a DOS program gives up its time
// slice while it waits): nothing timed before a given tick, or nothing timed at all. The block
// at the pass's closing keyboard test then lasts until that tick (at most kMaxIdleTicks ahead)
// or input, whichever comes first. An announcement holds for the pass it was made in: the
// closing keyboard test and any block forget it, so a loop that announces nothing wakes once a
// tick as before. While a mouse button is held the program may be timing the hold, so the
// block lasts a tick then too.
//
// Pacing: host input is asked for at most once a millisecond (and always after a wait), text
// frames go out at most about 60 times a second between waits, graphics frames about 30 times a
// second, and a graphics frame held back because the host's earlier output is still on its way
// is offered again a little later.
#pragma once

#include <cstdint>
#include <optional>

namespace machine {

// Counters the machine keeps: input events taken from the host, and changes drawn (video
// memory, the cursor, the framebuffer, sounds and delays).
struct Activity {
    uint64_t input = 0;
    uint64_t work = 0;
    bool operator==(const Activity&) const = default;
};

class PumpPolicy {
public:
    // A keyboard test (a read of the keyboard buffer's head) closes a pass; other polls (the
    // tail, the mouse's state, the clock) do not.
    enum class Poll : uint8_t { KeyboardTest, Other };

    // A loop of other polls blocks after this many empty polls in a row.
    static constexpr int kEmptyPollsBeforeBlock = 64;
    // The longest block of an announced idle pass: about ten seconds.
    static constexpr uint64_t kMaxIdleTicks = 182;
    // An announcement of a pass with nothing timed at all.
    static constexpr uint64_t kNoDeadline = UINT64_MAX;
    static constexpr uint64_t kMinInputIntervalNs = 1'000'000;
    static constexpr uint64_t kMinPresentIntervalNs = 16'000'000;
    static constexpr uint64_t kGraphicsFrameIntervalNs = 33'333'333;
    static constexpr uint64_t kGraphicsRetryNs = 5'000'000;

    // --- Idle. ---
    // Whether the machine should block at this poll, given the activity counted so far (for
    // how long: BlockUntilTick).
    bool ShouldBlock(Poll poll, Activity seen, bool keyboard_empty) const;
    // After each poll (and the block ShouldBlock asked for, if any): the activity counted then.
    void Polled(Poll poll, Activity now, bool blocked);
    // The current pass needs nothing timed before tick `tick` (a count since the machine
    // started; kNoDeadline for nothing timed at all). Of several, the earliest holds.
    void IdleUntil(uint64_t tick);
    // The tick a block at this poll may last until, the current tick being `now_tick`.
    uint64_t BlockUntilTick(Poll poll, uint64_t now_tick, bool button_held) const;

    // --- Host input. ---
    bool InputDue(uint64_t now_ns) const { return now_ns - last_input_ns_ >= kMinInputIntervalNs; }
    void InputTaken(uint64_t now_ns) { last_input_ns_ = now_ns; }

    // --- Text frames. ---
    // Whether a frame may go out now: always when forced or when none is on screen.
    bool TextFrameDue(uint64_t now_ns, bool force) const;
    // Whether anything was drawn, typed or pointed (`view_serial`, a sum of such counters) since
    // the frame on screen was composed; remembers the serial of the frame about to be composed.
    bool ViewMayHaveChanged(uint64_t view_serial);
    void TextFrameShown(uint64_t now_ns);
    bool TextFrameOnScreen() const { return text_frame_shown_; }
    // The host shows none of the machine's frames any more (it redraws, or the mode changed).
    void FrameLost() { text_frame_shown_ = false; }
    // A delay of `ms` shows the step before it at once: a paced loop keeps about 60 frames a
    // second, a faster one is shown at the pace.
    static bool DelayShowsFrameNow(uint32_t ms) {
        return uint64_t{ms} * 1'000'000 >= kMinPresentIntervalNs;
    }

    // --- Graphics frames. ---
    // Whether the pace lets a picture go out now (the host must also be ready for it).
    bool GraphicsPaceAllows(uint64_t now_ns) const { return now_ns >= next_graphics_ns_; }
    // When the pace lets the next picture go out.
    uint64_t NextGraphicsFrameNs() const { return next_graphics_ns_; }
    void GraphicsFrameShown(uint64_t now_ns) {
        next_graphics_ns_ = now_ns + kGraphicsFrameIntervalNs;
    }
    // When a picture that waits is offered again: when the pace allows it, or after the retry
    // time when it was the host that held it back.
    uint64_t GraphicsRetryDeadline(uint64_t now_ns) const;

private:
    Activity pass_start_;   // at the previous keyboard test
    Activity streak_start_; // where the current streak of empty polls began
    int empty_polls_ = 0;
    std::optional<uint64_t> idle_until_; // what the current pass announced
    uint64_t last_input_ns_ = 0;
    bool text_frame_shown_ = false;
    uint64_t composed_view_serial_ = 0;
    uint64_t last_text_frame_ns_ = 0;
    uint64_t next_graphics_ns_ = 0;
};

} // namespace machine
