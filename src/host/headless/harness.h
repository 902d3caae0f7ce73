// The test harness: a program runs on its own thread on a headless machine while the test types
// keys, moves and clicks the mouse, advances the virtual clock, waits until the program is idle,
// and reads the screen, the cursor, the pointer, the tones and the exit status.
//
//     Harness harness;
//     harness.Start([] { RunSomeDialog(); });  // runs until the program waits for input
//     harness.TypeKey("Alt+O");                 // queued, then run until idle again
//     EXPECT_EQ(harness.Row(3), "Ok");
//
// A program that only writes console text before it ends never takes the screen: its text is
// in TeletypeText and TeletypeRuns, and Presents stays 0.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/headless/temp_drives.h"
#include "machine/dos/dos.h"
#include "machine/machine.h"

namespace host::headless {

struct HarnessOptions {
    machine::MachineOptions machine;
    // The drive table; when it has no drives the program gets temporary drives C:, D: and M:
    // (the program directory), removed when the harness ends.
    machine::DosConfig dos;
    std::string child_output; // where children's output goes; "" discards it
    // The local date and time the program sees; nothing for the host's clock.
    std::optional<machine::HostDateTime> local_time;
};

struct CursorView {
    int column = 1; // 1-based
    int row = 1;
    machine::CursorStyle style = machine::CursorStyle::Underline;
};

struct PointerView {
    bool visible = false;
    int x = 0; // virtual pixels
    int y = 0;
    int hide_level = 0;
};

class Harness {
public:
    explicit Harness(const HarnessOptions& options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Starts the program on its own thread (with the machine bound to it) and runs it until it
    // waits for input or ends. One program per harness.
    void Start(std::function<void()> program);

    // --- Input; each call runs the program until it is idle again. ---
    void TypeKey(int key_code);          // a KeyCode: 13, 315 (F1), 302 (Alt+C)...
    void TypeKey(std::string_view name); // "F1", "Alt+X", "Shift+Tab", "Ctrl+Enter", "a"
    void TypeKey(const machine::KeyEvent& key);
    void TypeText(std::string_view cp437); // one key per character
    void MoveMouse(int column, int row);   // 1-based cell
    void PressMouse(uint16_t buttons = machine::kMouseLeft);
    void ReleaseMouse();
    void Click(int column, int row, uint16_t buttons = machine::kMouseLeft);
    // The move, the press and the release delivered together, as one read of a terminal that
    // batches them (a touchpad tap): the program runs only after all three are queued.
    void ClickInOneBatch(int column, int row, uint16_t buttons = machine::kMouseLeft);
    // Advances the virtual clock, running the program at every tick it waits for.
    void Advance(uint32_t ms);
    void RunUntilIdle();

    // --- Reading (only while the program waits) ---
    uint8_t Char(int column, int row) const; // 1-based
    uint8_t Attr(int column, int row) const;
    // A row as text, the glyphs of code page 437 in UTF-8, trailing blanks removed.
    std::string Row(int row) const;
    // Rows top..bottom, columns left..right, one line each, trailing blanks removed.
    std::string Picture(int top, int bottom, int left = 1, int right = 80) const;
    // The same area with each cell's attribute shown by the legend's letter ('?' if absent).
    std::string AttrPicture(int top, int bottom, int left, int right,
                            const std::map<uint8_t, char>& legend) const;
    // Every cell of the screen, attribute * 256 + character, row by row: for comparing whole
    // screens, colours included.
    std::vector<uint16_t> Cells() const;
    CursorView Cursor() const;
    // The BIOS cursor shape: start scan line in the high byte, end scan line in the low byte.
    uint16_t CursorShape() const;
    PointerView Pointer() const;
    uint8_t BiosByte(uint16_t offset) const;

    // --- Files (only while the program waits, or before it starts) ---
    // The host directory of the program (M: with temporary drives).
    const std::string& ProgramDirectory() const { return program_directory_; }
    // A file of the program directory: its bytes, or nothing when it cannot be read.
    std::optional<std::string> ReadProgramFile(std::string_view name) const;
    // Puts a file into the program directory (a fixture: a damaged data file...).
    bool WriteProgramFile(std::string_view name, std::string_view bytes) const;

    bool Ended() const { return host_.Ended(); }
    std::optional<int> ExitStatus() const { return host_.ExitStatus(); }
    uint64_t NowMs() { return host_.NowNs() / 1'000'000; }
    std::vector<ToneRecord> Tones() const { return host_.Tones(); }
    std::vector<machine::ChildProcess> Children() const { return host_.Children(); }
    // How many frames were presented; 0 while the screen was never taken.
    int Presents() const { return host_.Presents(); }
    // How many graphics pictures were presented (the framebuffer itself is Pc().Graphics()).
    int GraphicsPresents() const { return host_.GraphicsPresents(); }
    // The console text written before the screen was taken: its code page 437 bytes as
    // written, and the same as runs of one attribute each.
    std::string TeletypeText() const;
    std::vector<TextRun> TeletypeRuns() const { return host_.TextRuns(); }
    int Waits() const { return host_.Waits(); }

    machine::Machine& Pc() { return *machine_; }
    HeadlessHost& Host() { return host_; }

private:
    void SendMouse();
    void QueueMouse();

    std::unique_ptr<TempDrives> temp_drives_;
    std::string program_directory_;
    HeadlessHost host_;
    std::unique_ptr<machine::Machine> machine_;
    std::thread thread_;
    int mouse_column_ = 0;
    int mouse_row_ = 0;
    uint16_t mouse_buttons_ = 0;
};

} // namespace host::headless
