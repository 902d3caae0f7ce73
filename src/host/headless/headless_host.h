// The headless host: input scripted by a test, a virtual clock, recorded tones, and turn-taking
// between the program's thread and the test's thread so that only one side runs at a time.
// The clock moves only when the test advances it or the program waits with a delay. A program
// runs until it waits for input, or until its delays have used the virtual time it was given
// (a second for each RunUntilIdle, up to the target of an Advance), so that busy loops that
// pace themselves with delays hand the turn back too. The text a program writes before it takes
// the screen is recorded as runs of one attribute each. Frames are counted, text and graphics
// apart, and the last of each is kept for tests that look at what the display was given.
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/host.h"
#include "machine/host_files.h"

namespace host::headless {

// Thrown on the program's thread to end it: by Exit, or when the test shuts the program down.
struct ProgramEnd {
    std::optional<int> status; // nothing when the test stopped the program
};

struct ToneRecord {
    uint32_t hz = 0;
    uint64_t start_ns = 0;
    uint64_t duration_ns = 0;
};

// Teletype text in one attribute, the code page 437 bytes as the program wrote them.
struct TextRun {
    std::string cp437;
    uint8_t attr = 0;

    bool operator==(const TextRun&) const = default;
};

// A graphics picture as the display was given it.
struct ShownPicture {
    std::vector<uint8_t> pixels; // kVgaWidth * kVgaHeight colour indices
    std::array<uint32_t, machine::kVgaColours> rgb{};
    uint64_t time_ns = 0; // when it was presented, on the virtual clock
};

class HeadlessHost final : public machine::Host {
public:
    // `child_output` receives the output of child processes ("" discards it); `local_time`,
    // when given, is the date and time the program sees instead of the host's.
    explicit HeadlessHost(std::string child_output = "",
                          std::optional<machine::HostDateTime> local_time = std::nullopt);
    ~HeadlessHost() override;

    // --- machine::Host, called on the program's thread ---
    uint64_t NowNs() override;
    void TakeInput(std::vector<machine::HostEvent>& out) override;
    void WaitInput(uint64_t deadline_ns) override;
    void Sleep(uint32_t ms) override;
    void Present(const machine::Frame& frame) override;
    void PresentGraphics(const machine::GraphicsFrame& frame) override;
    bool ReadyForFrame() override;
    // Moves the clock to the deadline as Sleep does (input comes only in the test's turn).
    void WaitDelay(uint64_t deadline_ns) override;
    void WriteText(std::string_view cp437, uint8_t attr) override;
    void Tone(uint32_t hz) override;
    int RunChild(const machine::ChildProcess& child) override;
    [[noreturn]] void Exit(int status) override;
    machine::HostFileSystem& Files() override;
    machine::HostFacts Facts() override;

    // --- The test's side ---
    // Runs the program body on the program's side; returns when it waits for input or ends.
    void BeginProgram();
    void EndProgram(std::optional<int> status);
    void Queue(const machine::HostEvent& event);
    // Lets the program run until it waits for input again, ends, or has slept a second.
    void RunUntilIdle();
    // Moves the clock forward, letting the program run at every deadline it waits for.
    void Advance(uint64_t ns);
    // Asks a waiting program to end; its thread unwinds with ProgramEnd.
    void Stop();
    // Waits (on the program's thread) for its first turn.
    void AwaitFirstTurn();

    bool Ended() const;
    std::optional<int> ExitStatus() const;
    // Text frames presented.
    int Presents() const;
    // The last text frame presented, if any, and when, on the virtual clock.
    std::optional<machine::Frame> LastFrame() const;
    uint64_t LastFrameNs() const;
    // Graphics pictures presented, and the last one.
    int GraphicsPresents() const;
    std::optional<ShownPicture> LastPicture() const;
    // What ReadyForFrame answers (true until changed): false stands for a display that has
    // not taken in the output sent before.
    void SetReadyForFrame(bool ready);
    // The teletype text, with runs of the same attribute joined.
    std::vector<TextRun> TextRuns() const;
    // How many times the program waited for input (an idle loop waits once a tick).
    int Waits() const;
    std::vector<ToneRecord> Tones() const;
    std::vector<machine::ChildProcess> Children() const;

private:
    enum class Turn : uint8_t { Test, Program };
    void RunProgram(uint64_t run_until_ns);
    void YieldToTest(std::unique_lock<std::mutex>& lock);
    void WaitForTest(std::unique_lock<std::mutex>& lock);

    mutable std::mutex mutex_;
    std::condition_variable turn_changed_;
    Turn turn_ = Turn::Test;
    bool ended_ = false;
    bool stopping_ = false;
    std::optional<int> exit_status_;
    uint64_t now_ns_ = 0;
    // When the program wants its next turn: the deadline it waits for, or the time its delays
    // reached when they ran out of the time given.
    uint64_t resume_at_ns_ = UINT64_MAX;
    uint64_t run_until_ns_ = 0;
    std::deque<machine::HostEvent> input_;
    bool input_taken_ = false; // the machine has asked for input (it took the screen)
    int presents_ = 0;
    std::optional<machine::Frame> last_frame_;
    uint64_t last_frame_ns_ = 0;
    int graphics_presents_ = 0;
    std::optional<ShownPicture> last_picture_;
    bool ready_for_frame_ = true;
    std::vector<TextRun> text_runs_;
    int waits_ = 0;
    std::vector<ToneRecord> tones_;
    uint32_t tone_hz_ = 0;
    uint64_t tone_start_ns_ = 0;
    std::vector<machine::ChildProcess> children_;
    std::string child_output_;
    std::unique_ptr<machine::HostFileSystem> files_;
};

} // namespace host::headless
