// The small interface that a host implements for the machine: time, input, presenting the
// screen, the text a program writes before it takes the screen, the speaker, child processes,
// the end of the process and the file system. The machine is the only caller; nothing above the
// machine sees a host.
//
// A program starts as a teletype: until it takes the screen (see machine.h) the machine sends
// its console text through WriteText, presents no frame and asks for no input (TakeInput is
// never called, and WaitInput is only a wait for the time). A host can therefore leave its
// display as it found it until the first Present or TakeInput.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "machine/graphics_adapter.h"

namespace machine {

class HostFileSystem;

// A key as the BIOS keyboard interrupt would store it, with the modifiers it was typed with.
struct KeyEvent {
    uint8_t ascii = 0;
    uint8_t scan = 0;
    uint8_t shift_flags = 0; // 0040:0017 bits while the key was typed
};

// The pointer's cell (0-based) and the buttons down (bit 0 left, bit 1 right, bit 2 middle).
struct MouseEvent {
    int column = 0;
    int row = 0;
    uint16_t buttons = 0;
};

struct HostEvent {
    enum class Kind : uint8_t {
        Key,
        Mouse,
        ShiftState, // modifier keys changed with no key typed (where the host can tell)
        Redraw,     // the host lost its picture of the screen: the next frame goes out whole
    };
    Kind kind = Kind::Key;
    KeyEvent key{};
    MouseEvent mouse{};
    uint8_t shift_flags = 0; // for ShiftState
};

enum class CursorStyle : uint8_t { Hidden, Underline, Block };

// What the user should see: video memory with the text pointer drawn over it, and the cursor.
struct Frame {
    std::array<uint16_t, 2000> cells{}; // attribute << 8 | character, row by row
    int cursor_column = 0;              // 0-based
    int cursor_row = 0;
    CursorStyle cursor_style = CursorStyle::Underline;
    bool monochrome = false; // attributes mean what a monochrome adapter shows (mode 7)

    bool operator==(const Frame&) const = default;
};

// A picture of the graphics mode to show: the framebuffer's colour indices and the colour that
// each index shows through the palette. The pixels belong to the machine and are valid only
// during the call that is given the frame.
struct GraphicsFrame {
    const uint8_t* pixels = nullptr;         // kVgaWidth * kVgaHeight indices, row by row
    std::array<uint32_t, kVgaColours> rgb{}; // 0xRRGGBB of each index
};

// A host program to run in the foreground, with host (UTF-8) strings.
struct ChildProcess {
    std::string program;           // a path, or a name looked up in PATH
    std::vector<std::string> args; // without the program name
    std::string directory;         // working directory
};

// What the host's display and input offer, in words, for the program's information screen.
struct HostFacts {
    std::string display;  // e.g. "terminal 120x40", "headless"
    std::string colours;  // e.g. "24-bit colour", "256 colours", "16 colours"
    std::string keyboard; // e.g. "kitty keys", "xterm keys"
    std::string mouse;    // e.g. "SGR mouse"
};

class Host {
public:
    virtual ~Host() = default;

    // Monotonic nanoseconds since an arbitrary start.
    virtual uint64_t NowNs() = 0;
    // Appends whatever input has arrived; never waits.
    virtual void TakeInput(std::vector<HostEvent>& out) = 0;
    // Waits until input may be ready or the clock reaches `deadline_ns`.
    virtual void WaitInput(uint64_t deadline_ns) = 0;
    // Waits `ms` milliseconds (the run-time's delay).
    virtual void Sleep(uint32_t ms) = 0;
    // Shows a frame; a host sends only what changed since the last one.
    virtual void Present(const Frame& frame) = 0;
    // Shows a picture of the graphics mode instead of the text screen; a host sends only what
    // changed since the last one. The machine calls it only when the picture changed, at most
    // about 30 times a second. The next Present after it shows the text screen whole again.
    // A host without graphics ignores it.
    virtual void PresentGraphics(const GraphicsFrame& /*frame*/) {}
    // Whether the display has taken in what was sent before: false while earlier output still
    // waits on its way, so that a slow display is not flooded. The machine then holds the
    // picture back and offers it again a moment later.
    virtual bool ReadyForFrame() { return true; }
    // The run-time's delay of a program that shows graphics: waits until the clock reaches
    // `deadline_ns`, or less when input may be ready (the machine takes it and waits again).
    // A host with a virtual clock moves it to the deadline, as Sleep does.
    virtual void WaitDelay(uint64_t deadline_ns) { WaitInput(deadline_ns); }
    // Before the screen is taken: console text in code page 437 (CR, LF, BS and BEL as control
    // bytes, every other byte a glyph), to be shown where the host's own cursor is, in the
    // colours of text attribute `attr` as a colour adapter shows it. Never called once a frame
    // has been presented. A host that shows only frames may ignore it: the text is in video
    // memory too.
    virtual void WriteText(std::string_view /*cp437*/, uint8_t /*attr*/) {}
    // Sounds the speaker at `hz`; 0 silences it.
    virtual void Tone(uint32_t hz) = 0;
    // Runs a child in the foreground with the terminal handed over; returns its exit status, or
    // -1 when it could not be started or did not end normally.
    virtual int RunChild(const ChildProcess& child) = 0;
    // Ends the program with `status`; the host restores what it changed first.
    [[noreturn]] virtual void Exit(int status) = 0;
    virtual HostFileSystem& Files() = 0;
    // What this host offers (see HostFacts).
    virtual HostFacts Facts() { return {}; }
};

} // namespace machine
