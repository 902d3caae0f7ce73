/*
 * Lets a program's thread and a test's thread take strict turns over one mutex-guarded state:
 * turn_ names the side that may run, and each side sleeps on turn_changed_ until it is named.
 * RunProgram hands the turn over and blocks; the program gives it back from WaitInput, from
 * WaitDelay once its delays pass run_until_ns_, or finally through EndProgram. The program's
 * thread must call AwaitFirstTurn before the program body, or both sides would run at once. Queue
 * only stores an event, so the program sees it in a later run.
 */
#include "host/headless/headless_host.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "machine/host_files.h"

#include "host/posix/posix_file_system.h"
#include "host/posix/posix_process.h"

namespace host::headless {
namespace {

// A program that neither waits for input nor ends within this real time is stuck: the test
// run is aborted with a message rather than left hanging.
constexpr auto kStuckTimeout = std::chrono::seconds(30);
// The virtual time a program's delays may use in one RunUntilIdle.
constexpr uint64_t kSleepBudgetNs = 1'000'000'000;

// The host's files, with the local time fixed when a test asks for one.
class HeadlessFileSystem final : public posix::PosixFileSystem {
public:
    explicit HeadlessFileSystem(std::optional<machine::HostDateTime> local_time)
        : local_time_(local_time) {}

    // A fixed time stays the same however far the virtual clock moves.
    machine::HostDateTime LocalNow() override {
        return local_time_ ? *local_time_ : PosixFileSystem::LocalNow();
    }

private:
    std::optional<machine::HostDateTime> local_time_;
};

} // namespace

HeadlessHost::HeadlessHost(std::string child_output,
                           std::optional<machine::HostDateTime> local_time)
    : child_output_(std::move(child_output)),
      files_(std::make_unique<HeadlessFileSystem>(local_time)) {}

HeadlessHost::~HeadlessHost() = default;

// --- Program side ---

uint64_t HeadlessHost::NowNs() {
    std::lock_guard lock(mutex_);
    return now_ns_;
}

// Appends to `out` without clearing it, and empties the queue. Even a call that finds no events
// sets input_taken_, after which queued events make WaitInput return at once.
void HeadlessHost::TakeInput(std::vector<machine::HostEvent>& out) {
    std::lock_guard lock(mutex_);
    if (stopping_) {
        throw ProgramEnd{};
    }
    out.insert(out.end(), input_.begin(), input_.end());
    input_.clear();
    input_taken_ = true;
}

void HeadlessHost::WaitInput(uint64_t deadline_ns) {
    std::unique_lock lock(mutex_);
    if (stopping_) {
        throw ProgramEnd{};
    }
    // Before the machine first takes input (a teletype that waits on the tick counter), keys
    // that wait do not end the wait: only the time does.
    if ((input_taken_ && !input_.empty()) || deadline_ns <= now_ns_) {
        return;
    }
    // Advance reads this deadline to decide how far to move the clock; UINT64_MAX means that no
    // wait is pending. The wait itself does not move the clock, so after a plain RunUntilIdle the
    // program returns from here before its deadline, possibly without input.
    resume_at_ns_ = deadline_ns;
    ++waits_;
    YieldToTest(lock);
    resume_at_ns_ = UINT64_MAX;
    if (stopping_) {
        throw ProgramEnd{};
    }
}

void HeadlessHost::Sleep(uint32_t ms) {
    uint64_t deadline = 0;
    {
        std::lock_guard lock(mutex_);
        // Widened before multiplying: 5000 ms is 5,000,000,000 ns, more than 32 bits hold. The
        // lock ends with this block because WaitDelay takes the same mutex, which is not
        // recursive.
        deadline = now_ns_ + uint64_t{ms} * 1'000'000;
    }
    WaitDelay(deadline);
}

void HeadlessHost::Present(const machine::Frame& frame) {
    std::lock_guard lock(mutex_);
    ++presents_;
    last_frame_ = frame;
    last_frame_ns_ = now_ns_;
}

void HeadlessHost::PresentGraphics(const machine::GraphicsFrame& frame) {
    std::lock_guard lock(mutex_);
    ++graphics_presents_;
    ShownPicture& picture = last_picture_.emplace();
    // Copied because the frame only points at its pixels; the pointer must cover kVgaPixels
    // entries.
    picture.pixels.assign(frame.pixels, frame.pixels + machine::kVgaPixels);
    picture.rgb = frame.rgb;
    picture.time_ns = now_ns_;
}

bool HeadlessHost::ReadyForFrame() {
    std::lock_guard lock(mutex_);
    return ready_for_frame_;
}

void HeadlessHost::WaitDelay(uint64_t deadline_ns) {
    std::unique_lock lock(mutex_);
    if (stopping_) {
        throw ProgramEnd{};
    }
    // The clock moves first and the turn is given up only past the limit. With a limit of 1000 ms,
    // a loop of 300 ms delays from 0 runs through 300, 600 and 900, then yields with the clock
    // already at 1200.
    now_ns_ = std::max(now_ns_, deadline_ns);
    if (now_ns_ > run_until_ns_) {
        resume_at_ns_ = now_ns_;
        YieldToTest(lock);
        resume_at_ns_ = UINT64_MAX;
        if (stopping_) {
            throw ProgramEnd{};
        }
    }
}

void HeadlessHost::WriteText(std::string_view cp437, uint8_t attr) {
    std::lock_guard lock(mutex_);
    if (text_runs_.empty() || text_runs_.back().attr != attr) {
        text_runs_.push_back({std::string(), attr});
    }
    text_runs_.back().cp437 += cp437;
}

// A tone is recorded only when the next call closes it, and 0 Hz just closes: 440 Hz at 0 ms, then
// 0 Hz at 200 ms, gives one record of 200 ms. Repeating a pitch starts a second record.
void HeadlessHost::Tone(uint32_t hz) {
    std::lock_guard lock(mutex_);
    if (tone_hz_ != 0) {
        tones_.push_back({tone_hz_, tone_start_ns_, now_ns_ - tone_start_ns_});
    }
    tone_hz_ = hz;
    tone_start_ns_ = now_ns_;
}

// The child is recorded before it runs, and runs without the lock, so the mutex is not held for
// the child's lifetime.
int HeadlessHost::RunChild(const machine::ChildProcess& child) {
    {
        std::lock_guard lock(mutex_);
        children_.push_back(child);
    }
    return posix::RunProcess(child, child_output_);
}

void HeadlessHost::Exit(int status) { throw ProgramEnd{status}; }

machine::HostFileSystem& HeadlessHost::Files() { return *files_; }

machine::HostFacts HeadlessHost::Facts() {
    return {.display = "headless 80x25",
            .colours = "16 colours",
            .keyboard = "scripted keys",
            .mouse = "scripted mouse"};
}

// --- Turn-taking ---

void HeadlessHost::YieldToTest(std::unique_lock<std::mutex>& lock) {
    turn_ = Turn::Test;
    turn_changed_.notify_all();
    turn_changed_.wait(lock, [this] { return turn_ == Turn::Program; });
}

void HeadlessHost::WaitForTest(std::unique_lock<std::mutex>& lock) {
    if (!turn_changed_.wait_for(lock, kStuckTimeout, [this] { return turn_ == Turn::Test; })) {
        std::fprintf(stderr, "headless program neither waited for input nor ended in %lld s\n",
                     static_cast<long long>(kStuckTimeout.count()));
        std::abort();
    }
}

void HeadlessHost::AwaitFirstTurn() {
    std::unique_lock lock(mutex_);
    turn_changed_.wait(lock, [this] { return turn_ == Turn::Program; });
}

void HeadlessHost::BeginProgram() { RunUntilIdle(); }

// Ends a tone still sounding, then returns the turn for good: with ended_ set, RunProgram and Stop
// return at once and do not wait for a program that can no longer answer.
void HeadlessHost::EndProgram(std::optional<int> status) {
    std::lock_guard lock(mutex_);
    ended_ = true;
    exit_status_ = status;
    if (tone_hz_ != 0) {
        tones_.push_back({tone_hz_, tone_start_ns_, now_ns_ - tone_start_ns_});
        tone_hz_ = 0;
    }
    turn_ = Turn::Test;
    turn_changed_.notify_all();
}

void HeadlessHost::Queue(const machine::HostEvent& event) {
    std::lock_guard lock(mutex_);
    input_.push_back(event);
}

void HeadlessHost::RunUntilIdle() {
    uint64_t until = 0;
    {
        std::lock_guard lock(mutex_);
        until = now_ns_ + kSleepBudgetNs;
    }
    RunProgram(until);
}

void HeadlessHost::RunProgram(uint64_t run_until_ns) {
    std::unique_lock lock(mutex_);
    if (ended_) {
        return;
    }
    run_until_ns_ = run_until_ns;
    turn_ = Turn::Program;
    turn_changed_.notify_all();
    WaitForTest(lock);
}

// Steps from deadline to deadline. If the program waits 55 ms at a time from 0, Advance by 120 ms
// runs it at 55 and 110; the next deadline, 165, lies past the target, so the clock is set to 120
// and the last RunProgram gives it a turn there. A delay may overshoot the target, and std::max
// then keeps the clock from going back.
void HeadlessHost::Advance(uint64_t ns) {
    uint64_t target = 0;
    {
        std::lock_guard lock(mutex_);
        target = now_ns_ + ns;
    }
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (ended_ || resume_at_ns_ > target) {
                now_ns_ = std::max(now_ns_, target);
                break;
            }
            now_ns_ = std::max(now_ns_, resume_at_ns_);
        }
        RunProgram(target);
    }
    RunProgram(target);
}

// The waiting call wakes, sees stopping_ and throws; this returns once the unwound thread has
// called EndProgram.
void HeadlessHost::Stop() {
    std::unique_lock lock(mutex_);
    if (ended_) {
        return;
    }
    stopping_ = true;
    turn_ = Turn::Program;
    turn_changed_.notify_all();
    WaitForTest(lock);
}

bool HeadlessHost::Ended() const {
    std::lock_guard lock(mutex_);
    return ended_;
}

std::optional<int> HeadlessHost::ExitStatus() const {
    std::lock_guard lock(mutex_);
    return exit_status_;
}

int HeadlessHost::Presents() const {
    std::lock_guard lock(mutex_);
    return presents_;
}

std::optional<machine::Frame> HeadlessHost::LastFrame() const {
    std::lock_guard lock(mutex_);
    return last_frame_;
}

uint64_t HeadlessHost::LastFrameNs() const {
    std::lock_guard lock(mutex_);
    return last_frame_ns_;
}

int HeadlessHost::GraphicsPresents() const {
    std::lock_guard lock(mutex_);
    return graphics_presents_;
}

std::optional<ShownPicture> HeadlessHost::LastPicture() const {
    std::lock_guard lock(mutex_);
    return last_picture_;
}

void HeadlessHost::SetReadyForFrame(bool ready) {
    std::lock_guard lock(mutex_);
    ready_for_frame_ = ready;
}

std::vector<TextRun> HeadlessHost::TextRuns() const {
    std::lock_guard lock(mutex_);
    return text_runs_;
}

int HeadlessHost::Waits() const {
    std::lock_guard lock(mutex_);
    return waits_;
}

// A tone still sounding is missing here until the next Tone call or EndProgram closes it.
std::vector<ToneRecord> HeadlessHost::Tones() const {
    std::lock_guard lock(mutex_);
    return tones_;
}

std::vector<machine::ChildProcess> HeadlessHost::Children() const {
    std::lock_guard lock(mutex_);
    return children_;
}

} // namespace host::headless
