#include "host/window/window_loop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "host/window/blink_clock.h"
#include "host/window/glyph_set.h"
#include "host/window/key_encoder.h"

namespace host::window {
namespace {

constexpr int kRows = 25;
constexpr int kCols = 80;
// Read at most this much of the child's output before painting, so that a flood of output
// still shows and the keys still go through.
constexpr size_t kReadChunk = 64 * 1024;
constexpr size_t kReadPerWake = 1024 * 1024;
constexpr uint64_t kNsPerMs = 1'000'000;
constexpr int kPollStepMs = 10;

CellBox Union(const std::optional<CellBox>& a, CellBox b) {
    if (!a || a->Empty()) {
        return b;
    }
    if (b.Empty()) {
        return *a;
    }
    return {std::min(a->row0, b.row0), std::min(a->col0, b.col0), std::max(a->row1, b.row1),
            std::max(a->col1, b.col1)};
}

CellBox CellOf(int row, int col) { return {row, col, row + 1, col + 1}; }

} // namespace

// Watches the child's side of the terminal on a thread of its own. When output is there (or the
// child closed its side) it pushes one SDL event and waits until the loop has read, so that it
// never spins on output not yet taken.
class WindowLoop::Watcher {
public:
    Watcher(int fd, uint32_t event_type) : fd_(fd), event_type_(event_type) {
        if (pipe2(stop_pipe_.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
            stop_pipe_ = {-1, -1};
        }
        thread_ = std::thread([this] { Run(); });
    }
    ~Watcher() {
        {
            const std::scoped_lock lock(mutex_);
            stop_ = true;
        }
        wanted_.notify_one();
        if (stop_pipe_[1] >= 0) {
            const char byte = 0;
            [[maybe_unused]] const ssize_t written = write(stop_pipe_[1], &byte, 1);
        }
        thread_.join();
        for (const int fd : stop_pipe_) {
            if (fd >= 0) {
                close(fd);
            }
        }
    }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;

    // The loop has read what there was: watch again.
    void Resume() {
        {
            const std::scoped_lock lock(mutex_);
            armed_ = true;
        }
        wanted_.notify_one();
    }

private:
    void Run() {
        while (true) {
            {
                std::unique_lock lock(mutex_);
                wanted_.wait(lock, [this] { return armed_ || stop_; });
                if (stop_) {
                    return;
                }
            }
            std::array<pollfd, 2> fds{pollfd{fd_, POLLIN, 0}, pollfd{stop_pipe_[0], POLLIN, 0}};
            const int ready = poll(fds.data(), stop_pipe_[0] >= 0 ? 2 : 1, -1);
            if (ready < 0) {
                continue; // interrupted by a signal
            }
            if (fds[1].revents != 0) {
                return;
            }
            if (fds[0].revents != 0) {
                {
                    const std::scoped_lock lock(mutex_);
                    armed_ = false;
                }
                SDL_Event event{};
                event.type = event_type_;
                SDL_PushEvent(&event);
            }
        }
    }

    int fd_;
    uint32_t event_type_;
    std::array<int, 2> stop_pipe_{-1, -1};
    std::mutex mutex_;
    std::condition_variable wanted_;
    bool armed_ = true;
    bool stop_ = false;
    std::thread thread_;
};

uint16_t KeyModsOf(int sdl_keymod) {
    static constexpr std::array<std::pair<int, uint16_t>, 6> kPairs{{{KMOD_SHIFT, kModShift},
                                                                     {KMOD_ALT, kModAlt},
                                                                     {KMOD_CTRL, kModCtrl},
                                                                     {KMOD_GUI, kModSuper},
                                                                     {KMOD_CAPS, kModCapsLock},
                                                                     {KMOD_NUM, kModNumLock}}};
    uint16_t mods = 0;
    for (const auto& [sdl_bits, bit] : kPairs) {
        if ((sdl_keymod & sdl_bits) != 0) {
            mods = static_cast<uint16_t>(mods | bit);
        }
    }
    return mods;
}

CellBox SelectionBox(CellPosition from, CellPosition to) {
    return {std::min(from.row, to.row), std::min(from.col, to.col), std::max(from.row, to.row) + 1,
            std::max(from.col, to.col) + 1};
}

WindowLoop::WindowLoop(WindowParts parts, PixelLayout layout)
    : parts_(parts), layout_(layout), wanted_scale_(layout.scale) {
    wake_event_ = SDL_RegisterEvents(1);
}

WindowLoop::~WindowLoop() = default;

int WindowLoop::Run() {
    SDL_StartTextInput();
    const uint64_t start = SdlAudio::NowNs();
    painted_phase_ = BlinkAt(start);
    parts_.painter.PaintAll(canvas_, parts_.emulator, painted_phase_);
    parts_.screen.SetCanvasSize({canvas_.width, canvas_.height}, true);
    parts_.screen.Upload(canvas_, {0, 0, canvas_.width, canvas_.height});
    counts_.frames += parts_.screen.Present() ? 1 : 0;
    painted_cursor_ = parts_.emulator.Cursor();
    grid_rows_ = parts_.emulator.Rows();
    grid_cols_ = parts_.emulator.Cols();
    watcher_ = std::make_unique<Watcher>(parts_.child.Fd(), wake_event_);

    while (!child_closed_ && !closing_) {
        const std::optional<int> timeout = WaitTimeoutMs(SdlAudio::NowNs());
        SDL_Event event{};
        const int got = timeout ? SDL_WaitEventTimeout(&event, *timeout) : SDL_WaitEvent(&event);
        ++counts_.wake_ups;
        if (got != 0) {
            Handle(event);
            while (!closing_ && SDL_PollEvent(&event) != 0) {
                Handle(event);
            }
        } else if (timeout) {
            ++counts_.timeouts;
        }
        // A key that waited for its text and got none goes now, before the replies.
        const std::string held = parts_.keys.Flush(parts_.emulator.Modes());
        if (!held.empty()) {
            parts_.emulator.SendKeyBytes(held);
        }
        Exchange();
        parts_.audio.CloseIfQuiet(SdlAudio::NowNs());
        PaintChanges();
        counts_.frames += parts_.screen.Present() ? 1 : 0;
    }
    watcher_.reset();
    return EndChild(closing_);
}

void WindowLoop::Handle(const SDL_Event& event) {
    const KeyModes modes = parts_.emulator.Modes();
    if (event.type == wake_event_) {
        ReadChild();
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
        closing_ = true;
        break;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_Keysym& key = event.key.keysym;
        const bool shift_only =
            (key.mod & KMOD_SHIFT) != 0 && (key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0;
        if (key.scancode == SDL_SCANCODE_INSERT && shift_only) {
            // Shift+Insert pastes the desktop's clipboard, as in the terminals.
            if (event.type == SDL_KEYDOWN && SDL_HasClipboardText() == SDL_TRUE) {
                char* text = SDL_GetClipboardText();
                if (text != nullptr) {
                    parts_.emulator.Paste(text);
                    SDL_free(text);
                }
            }
            break;
        }
        const std::string bytes =
            event.type == SDL_KEYDOWN
                ? parts_.keys.KeyDown(key.scancode, key.mod, event.key.repeat != 0, modes)
                : parts_.keys.KeyUp(key.scancode, key.mod, modes);
        if (!bytes.empty()) {
            parts_.emulator.SendKeyBytes(bytes);
        }
        break;
    }
    case SDL_TEXTINPUT: {
        const std::string bytes = parts_.keys.Text(event.text.text, modes);
        if (!bytes.empty()) {
            parts_.emulator.SendKeyBytes(bytes);
        }
        break;
    }
    case SDL_MOUSEMOTION:
        HandleMouseMotion(event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        HandleMouseButton(event, event.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEWHEEL: {
        // The wheel is buttons 4 (up) and 5 (down), pressed once a notch.
        const int notches =
            event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        const uint16_t mods = KeyModsOf(static_cast<int>(SDL_GetModState()));
        for (int i = 0; i < std::min(std::abs(notches), 8); ++i) {
            parts_.emulator.MouseButton(notches > 0 ? 4 : 5, true, mods);
        }
        break;
    }
    default:
        break;
    }
}

void WindowLoop::HandleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        closing_ = true;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        Relayout();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        parts_.screen.Invalidate();
        break;
    default:
        break;
    }
}

CellPosition WindowLoop::CellAt(int window_x, int window_y) const {
    const PixelPoint point = parts_.screen.ToCanvas(window_x, window_y);
    return CellAtPixel(
        parts_.emulator.Rows(), parts_.emulator.Cols(),
        [this](int row, int col) { return parts_.painter.CellArea(row, col); }, point.x, point.y);
}

void WindowLoop::HandleMouseMotion(int window_x, int window_y) {
    const CellPosition cell = CellAt(window_x, window_y);
    if (selection_from_) {
        // A selection is being drawn: it shows, and the program does not see the drag.
        ShowSelection(SelectionBox(*selection_from_, cell));
        return;
    }
    if (mouse_cell_ && *mouse_cell_ == cell) {
        return; // the program counts in cells: a move within one says nothing new
    }
    mouse_cell_ = cell;
    parts_.emulator.MouseMove(cell.row, cell.col, KeyModsOf(static_cast<int>(SDL_GetModState())));
}

void WindowLoop::HandleMouseButton(const SDL_Event& event, bool pressed) {
    const int button = event.button.button;
    if (button < SDL_BUTTON_LEFT || button > SDL_BUTTON_RIGHT) {
        return;
    }
    const uint16_t mods = KeyModsOf(static_cast<int>(SDL_GetModState()));
    const CellPosition cell = CellAt(event.button.x, event.button.y);
    if (button == SDL_BUTTON_LEFT && pressed && (mods & kModShift) != 0) {
        selection_from_ = cell; // Shift and a drag copies, as in the terminals
        ShowSelection(SelectionBox(cell, cell));
        return;
    }
    if (button == SDL_BUTTON_LEFT && !pressed && selection_from_) {
        const std::string text = parts_.emulator.Text(SelectionBox(*selection_from_, cell));
        SDL_SetClipboardText(text.c_str());
        selection_from_.reset();
        ShowSelection(std::nullopt);
        return;
    }
    if (!mouse_cell_ || *mouse_cell_ != cell) {
        mouse_cell_ = cell;
        parts_.emulator.MouseMove(cell.row, cell.col, mods);
    }
    parts_.emulator.MouseButton(button, pressed, mods);
}

void WindowLoop::ReadChild() {
    std::string buffer(kReadChunk, '\0');
    size_t taken = 0;
    while (taken < kReadPerWake) {
        const long got = parts_.child.Read(buffer.data(), buffer.size());
        if (got < 0) {
            child_closed_ = true;
            break;
        }
        if (got == 0) {
            break;
        }
        parts_.emulator.Feed(std::string_view(buffer.data(), static_cast<size_t>(got)));
        FollowGrid();
        taken += static_cast<size_t>(got);
        // Answers go back as soon as they are owed: a program may wait for one mid-output.
        Exchange();
    }
    if (taken >= kReadPerWake) {
        // More is waiting: come back to it after painting, through the event queue.
        SDL_Event event{};
        event.type = wake_event_;
        SDL_PushEvent(&event);
    } else if (!child_closed_) {
        watcher_->Resume();
    }
}

void WindowLoop::Exchange() {
    const std::string reply = parts_.emulator.TakeReply();
    if (!reply.empty()) {
        parts_.child.Write(reply);
    }
    for (const uint32_t hz : parts_.emulator.TakeTones()) {
        parts_.audio.Tone(hz);
    }
}

bool WindowLoop::BlinkMatters(BlinkPhase from, BlinkPhase to) const {
    const WindowCursor cursor = parts_.emulator.Cursor();
    const bool cursor_blinks = cursor.visible && cursor.blink;
    return (blinking_cells_ && from.text_on != to.text_on) ||
           (cursor_blinks && from.cursor_on != to.cursor_on);
}

std::optional<int> WindowLoop::WaitTimeoutMs(uint64_t now_ns) const {
    // The deadlines: the next change of a blink phase that something on screen follows, and the
    // moment the silent speaker's device may close. With neither, only an event wakes the loop.
    std::optional<uint64_t> deadline = parts_.audio.QuietAtNs();
    const WindowCursor cursor = parts_.emulator.Cursor();
    if (blinking_cells_ || (cursor.visible && cursor.blink)) {
        const BlinkPhase now = BlinkAt(now_ns);
        uint64_t next = NextBlinkChange(now_ns);
        for (int step = 0; step < 8 && !BlinkMatters(now, BlinkAt(next)); ++step) {
            next = NextBlinkChange(next);
        }
        deadline = deadline ? std::min(*deadline, next) : next;
    }
    if (!deadline) {
        return std::nullopt;
    }
    const uint64_t wait_ns = *deadline > now_ns ? *deadline - now_ns : 0;
    return static_cast<int>((wait_ns + kNsPerMs - 1) / kNsPerMs);
}

void WindowLoop::ShowSelection(std::optional<CellBox> box) {
    // The painter shows the selection; the cells leaving it and joining it are painted again.
    const std::optional<CellBox> shown = parts_.painter.Selection();
    if (shown == box) {
        return;
    }
    parts_.painter.SetSelection(box);
    if (shown) {
        repaint_ = Union(repaint_, *shown);
    }
    if (box) {
        repaint_ = Union(repaint_, *box);
    }
}

void WindowLoop::PaintChanges() {
    std::optional<CellBox> box = parts_.emulator.TakeDamage();
    if (box) {
        NoteBlinkingCells(*box);
    }
    if (repaint_) {
        box = Union(box, *std::exchange(repaint_, std::nullopt));
    }
    const WindowCursor cursor = parts_.emulator.Cursor();
    if (cursor != painted_cursor_) {
        box = Union(box, CellOf(painted_cursor_.row, painted_cursor_.col));
        box = Union(box, CellOf(cursor.row, cursor.col));
        painted_cursor_ = cursor;
    }
    const BlinkPhase phase = BlinkAt(SdlAudio::NowNs());
    if (phase != painted_phase_) {
        if (blinking_cells_ && phase.text_on != painted_phase_.text_on) {
            box = Union(box, *blinking_cells_);
        }
        if (phase.cursor_on != painted_phase_.cursor_on) {
            box = Union(box, CellOf(cursor.row, cursor.col));
        }
        painted_phase_ = phase;
    }
    if (box) {
        PaintBox(*box);
    }
}

void WindowLoop::NoteBlinkingCells(CellBox box) {
    // Which cells blink: the ones to paint again at each change of the text's phase. Only the
    // changed cells are read again; the box around the blinking ones comes from the flags.
    const int rows = parts_.emulator.Rows();
    const int cols = parts_.emulator.Cols();
    const size_t count = static_cast<size_t>(rows) * static_cast<size_t>(cols);
    if (blink_flags_.size() != count) {
        blink_flags_.assign(count, 0);
        box = {0, 0, rows, cols};
    }
    for (int row = std::max(box.row0, 0); row < std::min(box.row1, rows); ++row) {
        for (int col = std::max(box.col0, 0); col < std::min(box.col1, cols); ++col) {
            blink_flags_[static_cast<size_t>(row * cols + col)] =
                parts_.emulator.Cell(row, col).blink ? 1 : 0;
        }
    }
    blinking_cells_.reset();
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            if (blink_flags_[static_cast<size_t>(row * cols + col)] != 0) {
                blinking_cells_ = Union(blinking_cells_, CellOf(row, col));
            }
        }
    }
}

void WindowLoop::PaintBox(CellBox box) {
    const int rows = parts_.emulator.Rows();
    const int cols = parts_.emulator.Cols();
    box = {std::clamp(box.row0, 0, rows), std::clamp(box.col0, 0, cols),
           std::clamp(box.row1, 0, rows), std::clamp(box.col1, 0, cols)};
    if (box.Empty()) {
        return;
    }
    parts_.painter.Paint(canvas_, parts_.emulator, painted_phase_, box);
    const CellRect first = parts_.painter.CellArea(box.row0, box.col0);
    const CellRect last = parts_.painter.CellArea(box.row1 - 1, box.col1 - 1);
    parts_.screen.Upload(canvas_,
                         {first.x, first.y, last.x + last.w - first.x, last.y + last.h - first.y});
}

void WindowLoop::Relayout() {
    // The largest whole multiple that fits the window now; the picture is centred on black.
    const PixelSize output = parts_.screen.Output();
    ScreenPainter& painter = parts_.painter;
    const PixelLayout before = layout_;
    const int scale = LargestFittingScale(
        [&painter, this](int k) {
            painter.SetLayout({.scale = k, .four_by_three = layout_.four_by_three});
            return PixelSize{painter.Width(), painter.Height()};
        },
        output);
    layout_.scale = scale;
    painter.SetLayout(layout_);
    if (asked_window_ && parts_.screen.WindowSize() == *asked_window_) {
        asked_window_.reset(); // the size the loop asked for a grid: the user chose nothing
    } else {
        wanted_scale_ = scale;
    }
    if (layout_ != before) {
        painter.PaintAll(canvas_, parts_.emulator, painted_phase_);
        parts_.screen.SetCanvasSize({canvas_.width, canvas_.height}, true);
        parts_.screen.Upload(canvas_, {0, 0, canvas_.width, canvas_.height});
    }
    parts_.screen.Invalidate();
}

void WindowLoop::FollowGrid() {
    // The program asked for another grid (the emulator has it): the pty, the painter and the
    // window follow. The window shows it at the user's scale when the display has room, else
    // at the largest whole scale that fits, and at scale 1 at most the display's size (the
    // middle shows, as in a window made smaller by hand).
    Emulator& emulator = parts_.emulator;
    const int rows = emulator.Rows();
    const int cols = emulator.Cols();
    if (rows == grid_rows_ && cols == grid_cols_) {
        return;
    }
    grid_rows_ = rows;
    grid_cols_ = cols;
    parts_.child.Resize(rows, cols, cols * emulator.ReportedCellWidth(),
                        rows * emulator.ReportedCellHeight());
    ScreenPainter& painter = parts_.painter;
    painter.Resize(rows, cols);
    SdlScreen& screen = parts_.screen;
    const PixelSize room = screen.Fullscreen() ? screen.Output() : screen.Room();
    const int fitting = LargestFittingScale(
        [&painter, this](int k) {
            painter.SetLayout({.scale = k, .four_by_three = layout_.four_by_three});
            return PixelSize{painter.Width(), painter.Height()};
        },
        room);
    layout_.scale = screen.Fullscreen() ? fitting : std::min(wanted_scale_, fitting);
    painter.SetLayout(layout_);
    const PixelSize canvas{painter.Width(), painter.Height()};
    screen.SetCanvasSize(canvas, true);
    if (!screen.Fullscreen()) {
        const PixelSize window{std::min(canvas.width, std::max(room.width, 1)),
                               std::min(canvas.height, std::max(room.height, 1))};
        if (window != screen.WindowSize()) {
            asked_window_ = window;
            screen.ResizeWindow(window);
        }
    }
    // The emulator damaged the whole grid: the next paint fills the new canvas.
    mouse_cell_.reset();
}

int WindowLoop::EndChild(bool hang_up) {
    if (hang_up) {
        parts_.child.Hangup();
    }
    // A bounded wait: output still coming is read and dropped so that the child never blocks
    // on a full terminal while it ends.
    std::string sink(kReadChunk, '\0');
    for (int waited = 0; waited < kHangupGraceMs; waited += kPollStepMs) {
        if (const std::optional<int> status = parts_.child.Poll()) {
            return *status;
        }
        while (parts_.child.Read(sink.data(), sink.size()) > 0) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kPollStepMs));
        if (!hang_up && waited + kPollStepMs >= kHangupGraceMs) {
            // The child closed its terminal but goes on: hang it up as well.
            parts_.child.Hangup();
            hang_up = true;
            waited = 0;
        }
    }
    if (const std::optional<int> status = parts_.child.Poll()) {
        return *status;
    }
    kill(parts_.child.Pid(), SIGKILL);
    return parts_.child.Wait();
}

std::optional<int> RunWindow(const WindowOptions& options, std::string& error) {
    const std::optional<GlyphSet> glyphs = GlyphSet::Load(FontFiles{}, error);
    if (!glyphs) {
        return std::nullopt;
    }
    if (SDL_Init(0) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return std::nullopt;
    }
    struct SdlQuit {
        SdlQuit() = default;
        SdlQuit(const SdlQuit&) = delete;
        SdlQuit& operator=(const SdlQuit&) = delete;
        ~SdlQuit() { SDL_Quit(); }
    } sdl_quit;

    PixelLayout layout{.scale = options.scale.value_or(1), .four_by_three = !options.square_pixels};
    ScreenPainter painter(*glyphs, layout, kRows, kCols);
    if (!options.scale && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        // The largest whole multiple that fits the display, chosen before the window opens so
        // that it opens at its size, centred.
        if (const std::optional<PixelSize> room = SdlScreen::RoomOnDisplay(0, options.fullscreen)) {
            const PixelLayout base = layout;
            layout.scale = LargestFittingScale(
                [&painter, base](int k) {
                    painter.SetLayout({.scale = k, .four_by_three = base.four_by_three});
                    return PixelSize{painter.Width(), painter.Height()};
                },
                *room);
            painter.SetLayout(layout);
        }
    }
    const std::unique_ptr<SdlScreen> screen =
        SdlScreen::Open({painter.Width(), painter.Height()}, options.fullscreen, error);
    if (!screen) {
        return std::nullopt;
    }

    // The text area's pixels at scale 1 (640x480 at the 4:3 look, 640x400 with square pixels),
    // which the size queries answer; the pty tells the cells a program is told of, so that
    // both agree on a cell's pixels.
    Emulator emulator(kRows, kCols);
    {
        const ScreenPainter unscaled(*glyphs, {.scale = 1, .four_by_three = layout.four_by_three},
                                     kRows, kCols);
        emulator.SetPixelSize(unscaled.Width(), unscaled.Height());
    }
    PtyChild child;
    const std::vector<std::string> command =
        options.command.empty() ? DefaultCommand(OwnDirectory()) : options.command;
    if (!child.Start(command, kRows, kCols, kCols * emulator.ReportedCellWidth(),
                     kRows * emulator.ReportedCellHeight(), error)) {
        return std::nullopt;
    }
    const std::unique_ptr<SdlAudio> audio = SdlAudio::Open();
    KeyboardTranslator keys;
    WindowLoop loop({emulator, child, painter, *screen, *audio, keys}, layout);
    return loop.Run();
}

} // namespace host::window
