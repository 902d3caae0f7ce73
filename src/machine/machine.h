// The PC that the programs are written against: video memory, the BIOS data area with its
// keyboard buffer and tick counter, BIOS video services, the INT 33h mouse driver, the
// run-time's console services, the speaker and the DOS services. One Machine runs one program;
// it maps every service onto a Host.
//
// Every input read (the keyboard-buffer words, the tick counter, mouse driver reads) is a pump
// point: it takes host input, brings the tick counter up to date and presents changed video
// memory. A program that keeps polling with nothing new arriving and nothing drawn is idle: the
// machine then waits on host input until the next tick, so an idle loop costs no CPU while a key
// still shows at once. A program that knows it has nothing timed for a while says so in its
// pass (IdleUntilTick, IdleUntilInput, as a DOS program gives up its time slice while it
// waits), and the wait then lasts until that tick or input (see pump_policy.h).
//
// In graphics mode (12h) the framebuffer is presented instead of the text cells: only when it
// changed, at most about 30 times a second, and not while the host still has earlier output on
// its way. A picture held back goes out at a later pump point or during a wait, so the last one
// always reaches the screen. Drawing counts as work, so a drawing loop is never held up by the
// idle waits, and a delay waits on host input (keys go into the keyboard buffer as they come)
// while the picture keeps its pace. A program that stops on any input waits with
// DelayUntilInput, which ends at a key or the mouse; one that paces its drawing by the display
// draws a batch and calls WaitForFrame, and its picture then goes out there, one batch a frame.
// Going back to a text mode presents the text screen whole.
//
// Teletype until the screen is taken. As on DOS, a program that only prints a few lines writes
// them under what the user's screen already shows and clears nothing. A machine starts with the
// screen not taken: text written with the console (Write, Printf; CR, LF, BS and BEL included)
// goes into video memory as always and also to the host as a text stream, in the console's
// text attribute of the moment, and no frame is presented (Present and Exit show nothing). The
// screen is taken, for good, by the first of:
//   - a write to the displayed text cells or to the BIOS data area (PokeByte, PokeWord);
//   - a BIOS video service: cursor shape, cursor position, scroll or blank, video mode;
//   - a console service that places or clears: Window, GotoXY, ClrScr, ClrEol, SetCursorMode,
//     TextMode;
//   - an input read: a test of the keyboard buffer (its head or tail word), ReadKey, a read of
//     the mouse driver's state;
//   - RunChild;
//   - a moment when a frame would be shown (a pump point, Delay, Present, Exit) while the mouse
//     pointer is visible. The driver's other calls take nothing by themselves: a start-up that
//     shows the pointer and resets the driver (leaving it hidden) has drawn nothing.
// Reads of the tick counter, the speaker and delays take nothing, and before the take-over the
// machine asks the host for no input at all (a loop that waits on the tick counter only waits
// for the time). Once taken, the next present draws the whole frame and everything is as on a
// full-screen machine.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/bios.h"
#include "machine/console.h"
#include "machine/far_heap.h"
#include "machine/graphics_adapter.h"
#include "machine/host.h"
#include "machine/keyboard_ring.h"
#include "machine/mouse_driver.h"
#include "machine/pump_policy.h"

namespace machine {

class Dos;
struct DosConfig;

struct MachineOptions {
    bool monochrome = false;   // a monochrome adapter: video mode 7, text segment B000h
    bool mouse_present = true; // whether the mouse driver answers its reset
    std::string program_name;  // the program's file name as DOS would see it, e.g. OMBRELIN.EXE
    // How many bytes the far heap may hand out; nothing for as much as the host has.
    std::optional<size_t> far_heap_bytes;
};

// Registers of an INT 33h call.
struct MouseRegisters {
    uint16_t ax = 0;
    uint16_t bx = 0;
    uint16_t cx = 0;
    uint16_t dx = 0;
};

class Machine {
public:
    Machine(Host& host, const MachineOptions& options, const DosConfig& dos_config);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // --- Memory: segment:offset access to the text segments and the BIOS data area. ---
    // Other segments read as FFh and ignore writes. Reads of the keyboard-buffer words and the
    // tick counter are pump points.
    uint8_t PeekByte(uint16_t segment, uint16_t offset);
    void PokeByte(uint16_t segment, uint16_t offset, uint8_t value);
    uint16_t PeekWord(uint16_t segment, uint16_t offset);
    void PokeWord(uint16_t segment, uint16_t offset, uint16_t value);
    uint32_t PeekDword(uint16_t segment, uint16_t offset);

    // The segment of the adapter's text memory, from the video mode byte (B000h for mode 7).
    uint16_t AdapterSegment() const;

    // --- BIOS video services (INT 10h). Rows and columns 0-based, as in the registers. ---
    // 01h: cursor shape from CH (start line) and CL (end line); kept in 0040:0060.
    void BiosSetCursorShape(uint8_t start_line, uint8_t end_line);
    // 06h: scroll the window up by `lines` (0 blanks it), filling with `attr`.
    void BiosScrollUp(uint8_t lines, uint8_t attr, uint8_t top, uint8_t left, uint8_t bottom,
                      uint8_t right);
    // 02h / 03h: the cursor position of page 0.
    void BiosSetCursorPosition(uint8_t row, uint8_t column);
    uint8_t BiosCursorRow() const;
    uint8_t BiosCursorColumn() const;
    // 00h: set a video mode: 3 or 7 (text; clears the screen and resets the cursor) or 12h
    // (640x480 graphics in 16 colours; a black screen and the default palette).
    void BiosSetVideoMode(uint8_t mode);
    // Whether the video mode byte names the graphics mode.
    bool GraphicsMode() const;

    // --- The VGA's graphics mode: its framebuffer and palette. ---
    GraphicsAdapter& Graphics() { return graphics_; }
    const GraphicsAdapter& Graphics() const { return graphics_; }

    // --- INT 33h, the mouse driver. ---
    void MouseInterrupt(MouseRegisters& registers);
    const MouseDriver& Mouse() const { return mouse_; }

    // --- The run-time's console services. ---
    Console& Con() { return console_; }

    // --- Keyboard: the BIOS side. ---
    // Reads the next key without echo, waiting for one: its ASCII code, or 0 and then, at the
    // next call, its scan code. Sets the shift flags to those the key was typed with.
    int ReadKey();

    // --- Speaker and time. ---
    void Sound(uint32_t hz);
    void NoSound();
    void Delay(uint32_t ms);
    // What cuts DelayUntilInput and WaitForFrame short: a key in the keyboard buffer, and, for a
    // program that watches the mouse too, a report the mouse driver took.
    enum class WaitEnd : uint8_t { Key, KeyOrMouse };
    // A delay that input cuts short, for a program that stops at a key or at the mouse: waits up
    // to `ms` milliseconds as Delay does (in graphics mode the picture keeps its pace meanwhile),
    // but returns as soon as input of `end`'s kind comes. Delay itself always lasts its time, so
    // a tone keeps its length.
    void DelayUntilInput(uint32_t ms, WaitEnd end);
    // For a drawing loop paced by the display instead of by delays (as a DOS program waits for
    // the vertical retrace): the picture drawn so far goes out, at the graphics pace and once the
    // host is ready for it, and the wait lasts until the next picture may go out, at least a
    // frame's time, so that what the loop draws between two waits makes one frame. Input ends
    // it early, as it ends DelayUntilInput. Outside graphics mode it waits a frame's time.
    void WaitForFrame(WaitEnd end);
    // The program's current pass has nothing timed before the tick count (0040:006C) reaches
    // `tick`, or nothing timed at all: if the pass is idle, its closing keyboard test may wait
    // that long for input. A tick that is not ahead (within half the count's range) is due.
    void IdleUntilTick(uint32_t tick);
    void IdleUntilInput();

    // --- DOS services. ---
    Dos& DosServices() { return *dos_; }

    // --- The far heap that the programs' buffers come from. ---
    FarHeap& Far() { return far_heap_; }

    // Runs a host program in the foreground (for the DOS exec service); presents first.
    int RunChild(const ChildProcess& child);
    // Ends the program: open files are closed as DOS closes them, the last frame is shown (none
    // when the screen was never taken).
    [[noreturn]] void Exit(int status);

    Host& HostInterface() { return host_; }
    // What the host offers, for an information screen.
    HostFacts DescribeHost() { return host_.Facts(); }
    const MachineOptions& Options() const { return options_; }

    // Shows video memory now, if it changed since the last frame (nothing before the screen is
    // taken).
    void Present();
    // Whether the program has taken the screen (see the top of this file).
    bool ScreenTaken() const { return screen_taken_; }
    // The frame the user would see: video memory with the pointer over it, and the cursor.
    Frame ComposeFrame() const;
    // Reads memory without pumping, for tests and diagnostics that look from outside.
    uint8_t InspectByte(uint16_t segment, uint16_t offset) const;

    // The machine of the calling thread's program; set with MachineScope.
    static Machine& Current();

private:
    friend class Console;
    // What a pump point reads: a keyboard test, other input (the keyboard tail, the mouse's
    // state), or the clock.
    enum class PumpPoint : uint8_t { KeyboardTest, Input, Clock };

    uint8_t* TextSegment(uint16_t segment);
    bool IsDisplayed(uint16_t segment, uint16_t offset) const;
    void Pump(PumpPoint point);
    void CountMouseLetThrough(size_t waiting_before);
    void TakeHostInput();
    void ApplyEvent(const HostEvent& event);
    void StoreKey(const KeyEvent& key);
    void FeedKeyboard();
    void UpdateTicks();
    // Presents, then waits until input may be ready or the tick count reaches `tick` (a count
    // since the start), and takes what came.
    void WaitForTick(uint64_t tick);
    uint64_t TickDeadline(uint64_t tick) const;
    uint16_t BdaWord(uint16_t offset) const;
    void SetBdaWord(uint16_t offset, uint16_t value);
    void MaybePresent(bool force);
    // Drawing of both kinds: video memory and the cursor, and the graphics framebuffer.
    uint64_t WorkSerial() const;
    Activity CurrentActivity() const { return {input_serial_, WorkSerial()}; }
    // Graphics mode: whether the picture changed since the host last showed it; presenting it
    // (`force` skips the pace and the host's readiness); when a held-back picture is due again
    // (UINT64_MAX when none waits); a delay that keeps presenting and taking input.
    bool GraphicsWaiting() const;
    void PresentGraphics(bool force);
    uint64_t GraphicsRetryDeadline(uint64_t now_ns) const;
    void GraphicsDelay(uint32_t ms);
    // Whether input that ends DelayUntilInput came: a key waits, or, for KeyOrMouse, the mouse
    // driver took a report since its count was `mouse_reports_before`.
    bool InputEndsWait(WaitEnd end, uint64_t mouse_reports_before) const;
    // Waits until the clock reaches `end_ns` or input ends the wait, presenting a graphics
    // picture when it is due; answers whether input ended it.
    bool WaitUntilOrInput(uint64_t end_ns, WaitEnd end, uint64_t mouse_reports_before);
    // Takes the screen, unless the console is writing teletype text (its own cursor moves and
    // cell writes are part of the stream).
    void TakeScreen();

    Host& host_;
    MachineOptions options_;
    std::array<uint8_t, kTextSegmentBytes> colour_text_{};
    std::array<uint8_t, kTextSegmentBytes> mono_text_{};
    std::array<uint8_t, kBdaSize> bda_{};
    KeyboardRing keyboard_{bda_};
    // Keys that arrived while the 15-key buffer was full (a paste), fed in as it drains.
    std::deque<KeyEvent> pending_keys_;
    int pending_scan_ = -1; // the scan code ReadKey returns after a 0
    MouseDriver mouse_;
    Console console_;
    std::unique_ptr<Dos> dos_;
    FarHeap far_heap_;
    GraphicsAdapter graphics_;
    std::vector<HostEvent> events_;
    uint64_t start_ns_ = 0;
    uint64_t ticks_ = 0;
    // Counters of input taken and of changes drawn, for the pump policy.
    uint64_t input_serial_ = 0;
    uint64_t work_serial_ = 0;
    uint64_t pointer_serial_ = 0; // mouse driver calls that may change the pointer
    uint64_t mouse_reports_ = 0;  // mouse reports taken from the host
    PumpPolicy pump_policy_;
    Frame last_frame_{};
    // The framebuffer serial the host shows; nothing when it shows no picture of this mode.
    std::optional<uint64_t> shown_graphics_serial_;
    bool screen_taken_ = false;
    bool teletype_ = false; // the console is writing text to the host's stream
    // The program paces its drawing with WaitForFrame: its pictures go out there (or in a
    // later wait), not at the pump points between, so that one frame holds what it drew
    // between two waits.
    bool frame_paced_ = false;
};

// Binds a machine to the calling thread for the lifetime of the scope.
class MachineScope {
public:
    explicit MachineScope(Machine& machine);
    ~MachineScope();
    MachineScope(const MachineScope&) = delete;
    MachineScope& operator=(const MachineScope&) = delete;

private:
    Machine* previous_ = nullptr;
};

inline Machine& Pc() { return Machine::Current(); }

} // namespace machine
