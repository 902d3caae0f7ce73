#include "host/terminal/terminal_host.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "host/posix/posix_file_system.h"
#include "host/posix/posix_process.h"
#include "host/terminal/caps_cache.h"
#include "host/terminal/teletype_text.h"
#include "host/terminal/terminal_modes.h"
#include "host/terminal/terminal_notice.h"
#include "host/terminal/terminfo_keys.h"
#include "host/window/tone_osc.h"
#include "machine/bios.h"

namespace host::terminal {
namespace {

// How long the start waits for the probe replies; a terminal that answers nothing by then is
// taken to have none of the features asked about (replies that come later still count).
constexpr uint64_t kProbeTimeoutNs = 150'000'000;
// The Linux console reports a held modifier only when asked: asked this often while polling.
constexpr uint64_t kShiftPollIntervalNs = 50'000'000;
constexpr uint64_t kNsPerSecond = 1'000'000'000;
constexpr TerminalSize kAssumedSize{machine::kScreenColumns, machine::kScreenRows};
// Device attributes (DA1): every terminal that answered it at start answers it again, in order
// with what was written before it.
constexpr const char* kDeviceAttributesQuery = "\x1b[c";
// A picture whose answer has not come after this long no longer holds the next one back (the
// answer may have been lost); a slower terminal still gets no more than a picture this often.
constexpr uint64_t kPictureAnswerTimeoutNs = 1'000'000'000;

timespec ToTimespec(uint64_t ns) {
    timespec out{};
    out.tv_sec = static_cast<time_t>(ns / kNsPerSecond);
    out.tv_nsec = static_cast<long>(ns % kNsPerSecond);
    return out;
}

// The pointer's terminal cell as a cell of the 80x25 screen that the picture stands for.
machine::MouseEvent ScaledToPicture(machine::MouseEvent mouse, TerminalSize size) {
    mouse.column = static_cast<int>(int64_t{mouse.column} * machine::kScreenColumns /
                                    std::max(size.columns, 1));
    mouse.row =
        static_cast<int>(int64_t{mouse.row} * machine::kScreenRows / std::max(size.rows, 1));
    return mouse;
}

// Whether the answers change how anything is drawn (not only what the host knows).
bool ShownDifferently(const TerminalCaps& a, const TerminalCaps& b) {
    const GraphicsCaps& x = a.graphics;
    const GraphicsCaps& y = b.graphics;
    return a.depth != b.depth || a.synchronized_output != b.synchronized_output ||
           a.repeat != b.repeat || x.sixel != y.sixel || x.kitty != y.kitty ||
           x.cell_width != y.cell_width || x.cell_height != y.cell_height ||
           x.sixel_max_width != y.sixel_max_width || x.sixel_max_height != y.sixel_max_height;
}

RenderOptions RenderOptionsOf(const TerminalCaps& caps) {
    RenderOptions options;
    options.depth = caps.depth;
    options.linux_console = caps.linux_console;
    options.synchronized_output = caps.synchronized_output;
    options.utf8 = caps.utf8;
    options.repeat = caps.repeat;
    return options;
}

} // namespace

TerminalHost::TerminalHost(const TerminalOptions& options) : options_(options) {
    std::string error;
    if (!tty_.Open(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    console_shift_ = ReadConsoleShift(tty_.Fd());
    caps_ = DetectCaps(options_, console_shift_.has_value());
    // What an earlier start in this terminal learned: this start asks nothing.
    identity_ = IdentifyTerminal(tty_.Fd(), options_, caps_);
    if (identity_) {
        cache_folder_ = CapsCacheFolder();
        if (const std::optional<TerminalCaps> known = LoadCaps(cache_folder_, *identity_)) {
            caps_ = *known;
            caps_known_ = true;
        }
    }
    renderer_ = std::make_unique<Renderer>(RenderOptionsOf(caps_));
    graphics_ = std::make_unique<GraphicsPresenter>(RenderOptionsOf(caps_));
    decoder_.SetKeyStrings(
        std::function<KeyStrings()>([term = options_.term] { return TerminfoKeyStrings(term); }));
    // The guard is inactive until the terminal is taken: a way out before then restores
    // nothing, since nothing was changed.
    guard_ = std::make_unique<TtyGuard>(tty_.Fd(), tty_.Saved(),
                                        LeaveModesSequence(caps_, renderer_->PaletteReset()));
}

TerminalHost::~TerminalHost() = default;

// --- Taking and giving back the terminal ---

void TerminalHost::TakeOver() {
    taken_ = true;
    guard_->TakeWakeups(); // a resize or stop before now is covered by the repaint
    UpdateSize();          // keys typed while the probes are answered meet the notice too
    const TerminalCaps guessed = caps_;
    EnterModes(!caps_known_);
    if (!caps_known_) {
        // The first start in a terminal waits for the answers (once a session: later starts
        // take them from the cache); answers that come after the time-out still refine the
        // screen as they come in with the input.
        AwaitProbeReplies();
        if (!hung_up_ && !caps_.probes_answered) {
            RememberCaps(); // a silent terminal (answers were kept as they came, in Dispatch)
        }
        // Whatever the probes left unanswered by now, a later "CSI row ; column R" is a key (F3
        // with modifiers), not the REP trial's answer.
        decoder_.ExpectCursorReport(false);
    }
    if (ShownDifferently(guessed, caps_)) {
        RebuildRenderer();
    } else {
        ChooseGraphicsPresenter();
    }
    UpdateSize();
    Repaint();
}

void TerminalHost::Write(const std::string& bytes) {
    if (!tty_.WriteAll(bytes)) {
        hung_up_ = true;
    }
}

void TerminalHost::EnterModes(bool probe) {
    guard_->SetActive(true);
    tty_.EnterRaw();
    std::string start = EnterModesSequence(caps_);
    start += renderer_->PaletteSetup();
    if (probe) {
        const std::string probes = ProbeSequence(caps_);
        start += probes;
        if (!probes.empty()) {
            decoder_.ExpectCursorReport(true); // the REP trial's answer
            probes_due_ns_ = NowNs() + kProbeTimeoutNs;
            NoteAnswersDue();
        }
    }
    start += ClearScreenSequence();
    Write(start);
}

void TerminalHost::AwaitProbeReplies() {
    if (ProbeSequence(caps_).empty()) {
        return;
    }
    const uint64_t deadline = probes_due_ns_;
    while (!caps_.probes_answered && !hung_up_) {
        const uint64_t now = NowNs();
        if (now >= deadline) {
            break;
        }
        pollfd ready{tty_.Fd(), POLLIN, 0};
        const timespec timeout = ToTimespec(deadline - now);
        const int polled = ppoll(&ready, 1, &timeout, nullptr);
        if (polled > 0 && (ready.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
            hung_up_ = true;
        }
        if (polled > 0) {
            ReadAndDecode(NowNs(), early_events_);
        }
    }
}

void TerminalHost::TakeBack(bool after_child) {
    // A child that moved the terminal to its own process group may not have given it back.
    // After a stop it stays with whoever has it: in the background, setting the modes stops us
    // again until the shell brings us to the foreground.
    if (after_child && foreground_before_child_) {
        tty_.TakeForeground();
    }
    pictures_in_flight_ = 0; // answers on the way were drained when the terminal was handed over
    probes_due_ns_ = 0;
    NoteAnswersDue();
    EnterModes(false);
    UpdateSize();
    Repaint();
}

void TerminalHost::UpdateSize() {
    size_ = tty_.Size().value_or(kAssumedSize);
    too_small_ = !FitsScreen(size_);
}

void TerminalHost::Repaint() {
    if (!guard_->Active()) {
        // Given back (stopped): taking the terminal again repaints everything.
        return;
    }
    if (showing_graphics_) {
        std::string out = ClearScreenSequence();
        graphics_->Invalidate();
        RenderGraphics(out);
        WritePicture(out);
        return;
    }
    if (too_small_) {
        Write(SmallTerminalNotice(size_));
        return;
    }
    std::string out = ClearScreenSequence();
    renderer_->Invalidate();
    if (last_frame_) {
        renderer_->Render(*last_frame_, out);
    }
    Write(out);
}

void TerminalHost::RememberCaps() {
    if (identity_) {
        StoreCaps(cache_folder_, *identity_, caps_);
    }
}

void TerminalHost::NoteAnswersDue() {
    const bool probes_due = probes_due_ns_ != 0 && !caps_.probes_answered;
    const int count = (probes_due ? 1 : 0) + pictures_in_flight_;
    uint64_t until = probes_due ? probes_due_ns_ : 0;
    if (pictures_in_flight_ > 0) {
        until = std::max(until, picture_sent_ns_ + kPictureAnswerTimeoutNs);
    }
    guard_->ExpectAnswers(count, count > 0 ? until : 0);
}

void TerminalHost::RebuildRenderer() {
    const std::string palette_reset = renderer_->PaletteReset();
    renderer_ = std::make_unique<Renderer>(RenderOptionsOf(caps_));
    if (taken_ && !palette_reset.empty() && renderer_->PaletteReset().empty()) {
        // The VGA palette was loaded for the guessed depth; the depth found needs none.
        Write(palette_reset);
    }
    ChooseGraphicsPresenter();
    if (showing_graphics_) {
        std::string leave;
        graphics_->AppendLeave(leave);
        guard_->SetPictureLeave(leave);
    }
}

// Pictures in pixels need the cell's size: the pty's pixel size where the terminal sets it,
// else the terminal's answer to CSI 16 t.
void TerminalHost::ChooseGraphicsPresenter() {
    GraphicsCaps& graphics = caps_.graphics;
    winsize window{};
    if (ioctl(tty_.Fd(), TIOCGWINSZ, &window) == 0 && window.ws_xpixel > 0 &&
        window.ws_ypixel > 0 && window.ws_col > 0 && window.ws_row > 0) {
        graphics.cell_width = window.ws_xpixel / window.ws_col;
        graphics.cell_height = window.ws_ypixel / window.ws_row;
    }
    const GraphicsMode mode = ChooseGraphics(options_.graphics, graphics, caps_.linux_console);
    PixelGeometry geometry;
    // A forced sixel on a terminal that tells no cell size: a common font's.
    geometry.cell_width = graphics.cell_width > 0 ? graphics.cell_width : 8;
    geometry.cell_height = graphics.cell_height > 0 ? graphics.cell_height : 16;
    geometry.max_width = graphics.sixel_max_width;
    geometry.max_height = graphics.sixel_max_height;
    graphics_ = std::make_unique<GraphicsPresenter>(RenderOptionsOf(caps_), mode, geometry);
}

void TerminalHost::HangUp() {
    // Nobody is left to type or see anything: end as the hang-up signal ends a process.
    TtyGuard::Restore(false);
    signal(SIGHUP, SIG_DFL);
    raise(SIGHUP);
    _exit(128 + SIGHUP);
}

// --- Input ---

uint64_t TerminalHost::NowNs() { return MonotonicNs(); }

void TerminalHost::ReadAndDecode(uint64_t now_ns, std::vector<machine::HostEvent>& out) {
    input_.clear();
    tty_.ReadAvailable(input_);
    decoded_.clear();
    if (!input_.empty()) {
        uint8_t shift = 0;
        if (caps_.linux_console) {
            // The console tells modifiers only as they are now, so ask as the bytes arrive.
            console_shift_ = ReadConsoleShift(tty_.Fd());
            shift = ConsoleShiftToBios(console_shift_.value_or(0));
        }
        decoder_.Feed(input_, now_ns, decoded_, shift);
    }
    decoder_.Expire(now_ns, decoded_);
    Dispatch(out);
}

void TerminalHost::Dispatch(std::vector<machine::HostEvent>& out) {
    const TerminalCaps before = caps_;
    const bool had_answers = caps_.probes_answered;
    for (const TerminalEvent& event : decoded_) {
        if (event.kind == TerminalEvent::Kind::Host) {
            if (NoticeShown() && (event.host.kind == machine::HostEvent::Kind::Key ||
                                  event.host.kind == machine::HostEvent::Kind::Mouse)) {
                // Typed or clicked at a screen nobody can see: dropped, not kept for later.
                continue;
            }
            out.push_back(event.host);
            if (showing_graphics_ && event.host.kind == machine::HostEvent::Kind::Mouse) {
                out.back().mouse = ScaledToPicture(event.host.mouse, size_);
            }
        } else {
            if (event.reply.kind == ProbeReply::Kind::DeviceAttributes && pictures_in_flight_ > 0) {
                --pictures_in_flight_;
            }
            ApplyProbeReply(caps_, event.reply);
        }
    }
    if (!had_answers && caps_.probes_answered && probes_due_ns_ != 0) {
        RememberCaps(); // later starts know the answers too
    }
    NoteAnswersDue();
    if (ShownDifferently(before, caps_)) {
        // The answers came after the first frame: the renderer starts again with the right
        // framing, colours and forms.
        RebuildRenderer();
        if (last_frame_ || showing_graphics_) {
            Repaint();
        }
    }
}

void TerminalHost::PollConsoleShift(uint64_t now_ns, std::vector<machine::HostEvent>& out) {
    if (!caps_.linux_console || now_ns < next_shift_poll_ns_) {
        return;
    }
    next_shift_poll_ns_ = now_ns + kShiftPollIntervalNs;
    const std::optional<uint8_t> shift = ReadConsoleShift(tty_.Fd());
    if (shift && shift != console_shift_) {
        machine::HostEvent event;
        event.kind = machine::HostEvent::Kind::ShiftState;
        event.shift_flags = ConsoleShiftToBios(*shift);
        out.push_back(event);
    }
    console_shift_ = shift;
}

void TerminalHost::TakeInput(std::vector<machine::HostEvent>& out) {
    if (!taken_) {
        TakeOver();
    }
    if (hung_up_) {
        HangUp();
    }
    const unsigned wakeups = guard_->TakeWakeups();
    if ((wakeups & TtyGuard::kResumed) != 0) {
        TakeBack(false); // after a stop the terminal was given back: take it again, redraw all
    }
    out.insert(out.end(), early_events_.begin(), early_events_.end());
    early_events_.clear();
    const uint64_t now = NowNs();
    // The bytes waiting came before the resize: they meet the screen (or the notice) that
    // was shown when they were typed.
    ReadAndDecode(now, out);
    if ((wakeups & TtyGuard::kResumed) == 0 && (wakeups & TtyGuard::kResized) != 0) {
        UpdateSize();
        Repaint();
    }
    PollConsoleShift(now, out);
}

void TerminalHost::WaitInput(uint64_t deadline_ns) {
    if (!taken_) {
        // Nothing is read from a terminal in its normal mode: a teletype waits for time only
        // (a signal may end the wait early).
        const timespec until = ToTimespec(deadline_ns);
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr);
        return;
    }
    if (!early_events_.empty() || hung_up_) {
        return;
    }
    uint64_t wake = deadline_ns;
    if (const std::optional<uint64_t> decoder_deadline = decoder_.Deadline()) {
        wake = std::min(wake, *decoder_deadline);
    }
    if (caps_.linux_console) {
        wake = std::min(wake, next_shift_poll_ns_);
    }
    const uint64_t now = NowNs();
    if (wake <= now) {
        return;
    }
    pollfd ready[2] = {{tty_.Fd(), POLLIN, 0}, {guard_->WakeFd(), POLLIN, 0}};
    const nfds_t count = guard_->WakeFd() >= 0 ? 2 : 1;
    timespec timeout{};
    const timespec* limit = nullptr;
    if (wake != UINT64_MAX) {
        timeout = ToTimespec(wake - now);
        limit = &timeout;
    }
    if (ppoll(ready, count, limit, nullptr) > 0 &&
        (ready[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
        hung_up_ = true;
    }
}

void TerminalHost::Sleep(uint32_t ms) {
    const timespec until = ToTimespec(NowNs() + uint64_t{ms} * 1'000'000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

// --- Output ---

void TerminalHost::Present(const machine::Frame& frame) {
    if (!taken_) {
        TakeOver();
    }
    last_frame_ = frame;
    guard_->SetCursor(frame.cursor_row, frame.cursor_column);
    if (showing_graphics_) {
        showing_graphics_ = false; // the text screen replaces the picture, all of it
        std::string leave;
        graphics_->AppendLeave(leave);
        if (!leave.empty()) {
            Write(leave);
        }
        guard_->SetPictureLeave({});
        Repaint();
        return;
    }
    if (too_small_ || !guard_->Active()) {
        return;
    }
    output_.clear();
    renderer_->Render(frame, output_);
    if (!output_.empty()) {
        Write(output_);
    }
}

void TerminalHost::PresentGraphics(const machine::GraphicsFrame& frame) {
    if (!taken_) {
        TakeOver();
    }
    picture_pixels_.assign(frame.pixels, frame.pixels + machine::kVgaPixels);
    picture_rgb_ = frame.rgb;
    // Should the program be ended now, the shell goes on below the picture, not over its top.
    guard_->SetCursor(size_.rows - 1, 0);
    if (!showing_graphics_) {
        showing_graphics_ = true; // the picture replaces the text screen, all of it
        // A signal or a crash from now on takes the picture away too.
        std::string leave;
        graphics_->AppendLeave(leave);
        guard_->SetPictureLeave(leave);
        Repaint();
        return;
    }
    if (!guard_->Active()) {
        return;
    }
    output_.clear();
    RenderGraphics(output_);
    if (!output_.empty()) {
        WritePicture(output_);
    }
}

void TerminalHost::RenderGraphics(std::string& out) {
    machine::GraphicsFrame frame;
    frame.pixels = picture_pixels_.data();
    frame.rgb = picture_rgb_;
    graphics_->Render(frame, size_, out);
}

void TerminalHost::WritePicture(std::string& bytes) {
    // The Linux console draws as it is written; the query goes only to a terminal that answered
    // it at start, so that no answer is waited for in vain.
    if (caps_.probes_answered && !caps_.linux_console) {
        bytes += kDeviceAttributesQuery;
        ++pictures_in_flight_;
        picture_sent_ns_ = NowNs();
        NoteAnswersDue();
    }
    Write(bytes);
}

bool TerminalHost::ReadyForFrame() {
    if (!taken_) {
        return true;
    }
    if (pictures_in_flight_ > 0) {
        // The answer may be waiting unread: keys read with it are kept for the next TakeInput.
        const uint64_t now = NowNs();
        ReadAndDecode(now, early_events_);
        if (pictures_in_flight_ > 0 && now - picture_sent_ns_ < kPictureAnswerTimeoutNs) {
            return false;
        }
        pictures_in_flight_ = 0;
        NoteAnswersDue();
    }
    int queued = 0;
    // Where the queue cannot be read, nothing holds the picture back.
    return ioctl(tty_.Fd(), TIOCOUTQ, &queued) != 0 || queued <= 0;
}

void TerminalHost::WriteText(std::string_view cp437, uint8_t attr) {
    if (!taken_) {
        Write(TeletypeBytes(cp437, attr, caps_.utf8));
    }
}

void TerminalHost::Tone(uint32_t hz) {
    // Only the window plays tones; it gets each change the moment it happens.
    if (caps_.speaker && taken_ && !hung_up_) {
        Write(window::ToneSequence(hz));
    }
}

// --- Children and the end ---

int TerminalHost::RunChild(const machine::ChildProcess& child) {
    foreground_before_child_ = tty_.IsForeground();
    TtyGuard::Restore(true);
    guard_->SetChildRunning(true);
    const int status = posix::RunProcess(child);
    guard_->SetChildRunning(false);
    guard_->TakeWakeups(); // a resize or stop meanwhile is covered by taking the terminal back
    if (taken_) {
        TakeBack(true);
    } else if (foreground_before_child_) {
        tty_.TakeForeground(); // the terminal stays as the child left it, and ours
    }
    return status;
}

void TerminalHost::Exit(int status) {
    TtyGuard::Restore(true);
    std::exit(status);
}

machine::HostFileSystem& TerminalHost::Files() { return files_; }

machine::HostFacts TerminalHost::Facts() {
    machine::HostFacts facts;
    facts.display = (caps_.linux_console ? "Linux console " : "terminal ") +
                    std::to_string(size_.columns) + "x" + std::to_string(size_.rows);
    switch (caps_.depth) {
    case ColourDepth::TrueColour:
        facts.colours = "24-bit colour";
        break;
    case ColourDepth::Palette256:
        facts.colours = "256 colours";
        break;
    case ColourDepth::Ansi16:
        facts.colours = "16 colours";
        break;
    case ColourDepth::Monochrome:
        facts.colours = "no colour";
        break;
    }
    facts.keyboard = caps_.kitty_keyboard  ? "kitty keys"
                     : caps_.linux_console ? "console keys"
                                           : "xterm keys";
    facts.mouse = "SGR mouse";
    return facts;
}

} // namespace host::terminal
