// The window's loop: it wires the child's terminal to the desktop window. The child's output is
// watched by a thread that only wakes the SDL loop; the loop itself (the main thread) feeds the
// emulator, paints what changed, sends keys, mouse and pastes back, plays the tones, and waits
// for the next event, or for the next blink change while something on screen blinks. Nothing
// else wakes it (the speaker's device is closed after a while of silence): an idle window
// sleeps.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/window/emulator.h"
#include "host/window/keyboard_translator.h"
#include "host/window/pty_child.h"
#include "host/window/screen_painter.h"
#include "host/window/sdl_audio.h"
#include "host/window/sdl_screen.h"
#include "host/window/window_options.h"

union SDL_Event;

namespace host::window {

// What the loop drives; the caller owns every part, and the child has been started.
struct WindowParts {
    Emulator& emulator;
    PtyChild& child;
    ScreenPainter& painter;
    SdlScreen& screen;
    SdlAudio& audio;
    KeyboardTranslator& keys;
};

// How often the loop woke, for the tests and the benchmarks.
struct LoopCounts {
    int wake_ups = 0; // returns from the wait, for any reason
    int timeouts = 0; // of them, the deadlines: a blink change, the speaker's rest
    int frames = 0;   // pictures presented
};

// The modifier bits of key_encoder.h for SDL's key modifiers.
uint16_t KeyModsOf(int sdl_keymod);

// The cells between two corners of a selection, both included, in any order.
CellBox SelectionBox(CellPosition from, CellPosition to);

class WindowLoop {
public:
    // `layout` is the painter's now.
    WindowLoop(WindowParts parts, PixelLayout layout);
    ~WindowLoop();
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;

    // Runs until the child ends (its status: the exit code, or 128 + the signal) or the window
    // is closed (the child is hung up, given a moment to end, then killed).
    int Run();

    const Canvas& Picture() const { return canvas_; }
    LoopCounts Counts() const { return counts_; }
    PixelLayout Layout() const { return layout_; }

    // How long the child gets to end after it was hung up, before it is killed.
    static constexpr int kHangupGraceMs = 2000;

private:
    class Watcher;

    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_Event& event);
    void HandleMouseButton(const SDL_Event& event, bool pressed);
    void HandleMouseMotion(int window_x, int window_y);
    void ReadChild();
    void Exchange();
    void PaintChanges();
    void NoteBlinkingCells(CellBox box);
    void PaintBox(CellBox box);
    void Relayout();
    void FollowGrid();
    void ShowSelection(std::optional<CellBox> box);
    std::optional<int> WaitTimeoutMs(uint64_t now_ns) const;
    bool BlinkMatters(BlinkPhase from, BlinkPhase to) const;
    int EndChild(bool hang_up);
    CellPosition CellAt(int window_x, int window_y) const;

    WindowParts parts_;
    PixelLayout layout_;
    Canvas canvas_;
    LoopCounts counts_;
    uint32_t wake_event_ = 0;
    std::unique_ptr<Watcher> watcher_;
    bool child_closed_ = false;
    bool closing_ = false;
    BlinkPhase painted_phase_;
    WindowCursor painted_cursor_;
    std::vector<uint8_t> blink_flags_; // a cell a byte: 1 where the text blinks
    std::optional<CellBox> blinking_cells_;
    std::optional<CellPosition> mouse_cell_;
    std::optional<CellPosition> selection_from_;
    std::optional<CellBox> repaint_; // cells to paint again that the emulator did not change
    int grid_rows_ = 0;              // the grid the painter, the pty and the window are sized for
    int grid_cols_ = 0;
    // The scale the user chose (at the start, or by sizing the window), which a grid the program
    // asks for keeps when the display has room for it; and the window size the loop itself asked
    // for, whose arrival is not the user's choice.
    int wanted_scale_ = 1;
    std::optional<PixelSize> asked_window_;
};

// The whole program: the fonts, the window at its scale, the child on its terminal, the sound,
// then the loop. The child's status, or nullopt with `error` a sentence for the user when the
// window or the child cannot start.
std::optional<int> RunWindow(const WindowOptions& options, std::string& error);

} // namespace host::window
