// The terminal host: the machine running in the user's own terminal (xterm, VTE terminals,
// kitty, foot, tmux, the Linux console, over SSH). It reads and writes /dev/tty in raw mode,
// turns the bytes typed into BIOS keys and mouse events, sends each frame as the cells that
// changed, and gives the terminal back on every way out.
//
// The terminal is taken only when the program needs it: constructing the host opens /dev/tty
// and works out what needs no output, and the terminal stays as the user had it until the first
// Present or TakeInput (the machine asks for either only once the program has taken the screen).
// Taking it means raw mode, the modes and probes, a cleared screen and a full repaint; the probes
// go out at the first start in a terminal only, later starts take what it learned (caps_cache.h)
// and send their first frame without waiting for any answer. Before
// that, teletype text (WriteText) goes out in the terminal's normal mode at its own cursor, and
// a program that ends then leaves the terminal's modes untouched and everything it showed in
// place, with the program's lines below.
//
// The picture is drawn on the normal screen, at the top-left; when the program ends its last
// screen stays, with the cursor where the program left it, so what runs next writes below it
// (a signal or a crash clears it instead). On a terminal guessed at 16 colours the probes ask
// for direct or 256 colours; failing those the palette is the VGA one while the terminal is
// ours (OSC 4) and the terminal's own whenever it is not (OSC 104).
// A terminal smaller than 80x25 shows a notice until it is large enough; keys and clicks that
// come while it shows are dropped, since they were aimed at a screen nobody could see. The
// graphics mode's picture fills the whole terminal, whatever its size (graphics_presenter.h),
// with the mouse's cells scaled to the picture's 80x25; the text screen that follows it is
// painted whole. While a child runs the terminal is the child's, in its normal state;
// afterwards it is taken back and redrawn.
//
// Options come from TerminalOptions (see terminal_caps.h for the environment variables).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/posix/posix_file_system.h"
#include "host/terminal/caps_cache.h"
#include "host/terminal/graphics_presenter.h"
#include "host/terminal/input_decoder.h"
#include "host/terminal/renderer.h"
#include "host/terminal/terminal_caps.h"
#include "host/terminal/tty.h"
#include "host/terminal/tty_guard.h"
#include "machine/host.h"

namespace host::terminal {

class TerminalHost final : public machine::Host {
public:
    // Opens the terminal, without changing it yet. With no terminal to open, says so on
    // standard error and ends the process with status 1.
    explicit TerminalHost(const TerminalOptions& options);
    ~TerminalHost() override;
    TerminalHost(const TerminalHost&) = delete;
    TerminalHost& operator=(const TerminalHost&) = delete;

    uint64_t NowNs() override;
    // Takes the terminal first, if not yet taken.
    void TakeInput(std::vector<machine::HostEvent>& out) override;
    // Before the terminal is taken, only waits for the time (or a signal that wants us).
    void WaitInput(uint64_t deadline_ns) override;
    void Sleep(uint32_t ms) override;
    // Takes the terminal first, if not yet taken.
    void Present(const machine::Frame& frame) override;
    // Takes the terminal first, if not yet taken.
    void PresentGraphics(const machine::GraphicsFrame& frame) override;
    // False until the terminal has taken in the last picture sent: a terminal that answers the
    // device attributes query gets one after each picture, and its answer (in order with the
    // output, so it comes once the picture is parsed) clears the way; elsewhere, false while
    // bytes still wait in the device's output queue. A pty always reports that queue empty, so
    // only the answer tells when an emulator, tmux or a slow link has caught up.
    bool ReadyForFrame() override;
    // Before the terminal is taken: the text at the terminal's cursor (teletype_text.h).
    // Afterwards the frames show it.
    void WriteText(std::string_view cp437, uint8_t attr) override;
    // A terminal has no speaker: silent (a BEL would ring at every tone), but for the window
    // (ombrelin-window, which named itself in the probes' answers): it gets each change as the
    // tone sequence (host/window/tone_osc.h) the moment it happens.
    void Tone(uint32_t hz) override;
    int RunChild(const machine::ChildProcess& child) override;
    // Restores the terminal (nothing when it was never taken), then ends the process with
    // std::exit, so that standard streams are flushed and exit handlers run.
    [[noreturn]] void Exit(int status) override;
    machine::HostFileSystem& Files() override;
    machine::HostFacts Facts() override;

    const TerminalCaps& Caps() const { return caps_; }
    // Whether the terminal has been taken (raw mode, the modes, the screen cleared).
    bool Taken() const { return taken_; }

private:
    void TakeOver();
    void Write(const std::string& bytes);
    void EnterModes(bool probe);
    void AwaitProbeReplies();
    void ReadAndDecode(uint64_t now_ns, std::vector<machine::HostEvent>& out);
    void Dispatch(std::vector<machine::HostEvent>& out);
    void PollConsoleShift(uint64_t now_ns, std::vector<machine::HostEvent>& out);
    // Whether the notice stands where the text screen would be: keys and clicks are dropped.
    bool NoticeShown() const { return taken_ && too_small_ && !showing_graphics_; }
    void TakeBack(bool after_child);
    void UpdateSize();
    void Repaint();
    void RenderGraphics(std::string& out);
    void ChooseGraphicsPresenter();
    // Writes a picture's bytes, with the query whose answer says the terminal has taken it in.
    void WritePicture(std::string& bytes);
    void RebuildRenderer();
    // Keeps what the probes learned for later starts in this terminal (caps_cache.h).
    void RememberCaps();
    // Tells the guard which answers the terminal still owes, for the way out.
    void NoteAnswersDue();
    [[noreturn]] void HangUp();

    TerminalOptions options_;
    Tty tty_;
    TerminalCaps caps_;
    std::optional<TerminalIdentity> identity_;
    std::string cache_folder_;
    bool caps_known_ = false; // caps_ came from an earlier start: no probes are sent
    // Until when the probes' answers are waited for; 0 when no probes were sent.
    uint64_t probes_due_ns_ = 0;
    std::unique_ptr<TtyGuard> guard_; // declared after tty_: restores before the device closes
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<GraphicsPresenter> graphics_;
    InputDecoder decoder_;
    posix::PosixFileSystem files_;
    std::optional<machine::Frame> last_frame_;
    // The last graphics picture, for repaints, and whether it (not the text) is on the screen.
    std::vector<uint8_t> picture_pixels_;
    std::array<uint32_t, machine::kVgaColours> picture_rgb_{};
    bool showing_graphics_ = false;
    TerminalSize size_{};
    bool taken_ = false;
    bool too_small_ = false;
    bool hung_up_ = false;
    bool foreground_before_child_ = true;
    // Pictures sent whose device attributes answer has not come yet, and when the last one went.
    int pictures_in_flight_ = 0;
    uint64_t picture_sent_ns_ = 0;
    // Keys that arrived while the probes or a picture's answer were read, for the next TakeInput.
    std::vector<machine::HostEvent> early_events_;
    std::string input_;
    std::vector<TerminalEvent> decoded_;
    std::string output_;
    std::optional<uint8_t> console_shift_;
    uint64_t next_shift_poll_ns_ = 0;
};

} // namespace host::terminal
