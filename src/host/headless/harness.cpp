/*
 * Runs a program on its own thread against a simulated machine, while the caller feeds it input
 * and reads back the screen. Start launches the body and begins its turn; the key and mouse calls
 * then queue events on the host and run it until idle, so the screen can be inspected between
 * steps. Screen views are built from single bytes of the machine's memory, and callers count
 * columns and rows from 1. One harness serves one program.
 */
#include "host/headless/harness.h"

#include <cassert>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>

#include "machine/bios_keys.h"
#include "machine/cp437.h"

namespace host::headless {
namespace {

// A cell takes two bytes, the character and then its attribute: column 3 of row 1 has its
// character at offset 4 and its attribute at 5.
uint16_t CellOffset(int column, int row) {
    assert(column >= 1 && column <= machine::kScreenColumns && row >= 1 &&
           row <= machine::kScreenRows);
    return static_cast<uint16_t>((row - 1) * static_cast<int>(machine::kRowBytes) +
                                 (column - 1) * 2);
}

bool HasDrives(const machine::DosConfig& config) {
    for (const std::string& root : config.drives) {
        if (!root.empty()) {
            return true;
        }
    }
    return false;
}

void TrimRight(std::string& text) {
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
}

} // namespace

// A single non-empty drive root keeps the caller's DOS configuration; with none, the temporary
// drives' configuration replaces all of it, not just the roots.
Harness::Harness(const HarnessOptions& options) : host_(options.child_output, options.local_time) {
    machine::DosConfig dos = options.dos;
    if (!HasDrives(dos)) {
        temp_drives_ = std::make_unique<TempDrives>();
        dos = temp_drives_->Config();
    }
    // Taken after that choice, so the program file calls use the same directory as the machine.
    program_directory_ = dos.program_directory;
    machine_ = std::make_unique<machine::Machine>(host_, options.machine, dos);
}

std::optional<std::string> Harness::ReadProgramFile(std::string_view name) const {
    std::ifstream in(program_directory_ + "/" + std::string(name), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // An empty file gives an empty string; no value means that it could not be opened.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Harness::WriteProgramFile(std::string_view name, std::string_view bytes) const {
    std::ofstream out(program_directory_ + "/" + std::string(name),
                      std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// Stop comes before join, since the program may still be waiting in the host and join would wait
// with it. A harness that was never started has no thread to join.
Harness::~Harness() {
    if (thread_.joinable()) {
        host_.Stop();
        thread_.join();
    }
}

void Harness::Start(std::function<void()> program) {
    assert(!thread_.joinable() && "one program per harness");
    thread_ = std::thread([this, body = std::move(program)] {
        host_.AwaitFirstTurn();
        // Stays empty when the body returns normally; ProgramEnd brings its own status and another
        // standard exception gives -1. Catching them here matters because an exception leaving a
        // thread's function terminates the process.
        std::optional<int> status;
        try {
            // Scoped to the try block, so the machine is released before EndProgram is told the
            // outcome.
            machine::MachineScope scope(*machine_);
            body();
        } catch (const ProgramEnd& end) {
            status = end.status;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "headless program threw: %s\n", error.what());
            status = -1;
        }
        host_.EndProgram(status);
    });
    host_.BeginProgram();
}

void Harness::RunUntilIdle() { host_.RunUntilIdle(); }

// Widened before multiplying: 5000 ms is 5,000,000,000 ns, which does not fit in 32 bits.
void Harness::Advance(uint32_t ms) { host_.Advance(uint64_t{ms} * 1'000'000); }

void Harness::TypeKey(const machine::KeyEvent& key) {
    machine::HostEvent event;
    event.kind = machine::HostEvent::Kind::Key;
    event.key = key;
    host_.Queue(event);
    RunUntilIdle();
}

void Harness::TypeKey(int key_code) { TypeKey(machine::KeyFromCode(key_code)); }

void Harness::TypeKey(std::string_view name) {
    const auto key = machine::KeyFromName(name);
    assert(key && "unknown key name");
    if (key) {
        TypeKey(*key);
    }
}

void Harness::TypeText(std::string_view cp437) {
    for (char c : cp437) {
        // Passing through uint8_t keeps codes above 127 positive where char is signed: byte 0x80
        // becomes 128, not -128.
        TypeKey(static_cast<int>(static_cast<uint8_t>(c)));
    }
}

// Each event carries the whole mouse state, so a press happens at the cell of the last move, and a
// move keeps the buttons held. The stored cell counts from 0.
void Harness::QueueMouse() {
    machine::HostEvent event;
    event.kind = machine::HostEvent::Kind::Mouse;
    event.mouse = {mouse_column_, mouse_row_, mouse_buttons_};
    host_.Queue(event);
}

void Harness::SendMouse() {
    QueueMouse();
    RunUntilIdle();
}

void Harness::MoveMouse(int column, int row) {
    mouse_column_ = column - 1;
    mouse_row_ = row - 1;
    SendMouse();
}

void Harness::PressMouse(uint16_t buttons) {
    mouse_buttons_ = buttons;
    SendMouse();
}

void Harness::ReleaseMouse() {
    mouse_buttons_ = 0;
    SendMouse();
}

void Harness::Click(int column, int row, uint16_t buttons) {
    MoveMouse(column, row);
    PressMouse(buttons);
    ReleaseMouse();
}

// Unlike Click, queues the move, press and release before the program runs again, so all three are
// waiting together.
void Harness::ClickInOneBatch(int column, int row, uint16_t buttons) {
    mouse_column_ = column - 1;
    mouse_row_ = row - 1;
    QueueMouse();
    mouse_buttons_ = buttons;
    QueueMouse();
    mouse_buttons_ = 0;
    QueueMouse();
    RunUntilIdle();
}

uint8_t Harness::Char(int column, int row) const {
    return machine_->InspectByte(machine_->AdapterSegment(), CellOffset(column, row));
}

uint8_t Harness::Attr(int column, int row) const {
    return machine_->InspectByte(machine_->AdapterSegment(),
                                 static_cast<uint16_t>(CellOffset(column, row) + 1));
}

std::string Harness::Row(int row) const { return Picture(row, row); }

std::vector<uint16_t> Harness::Cells() const {
    std::vector<uint16_t> cells;
    cells.reserve(machine::kScreenCells);
    for (int row = 1; row <= machine::kScreenRows; ++row) {
        for (int column = 1; column <= machine::kScreenColumns; ++column) {
            // The attribute is the high byte: character 0x41 in attribute 0x1F gives 0x1F41.
            cells.push_back(static_cast<uint16_t>(Attr(column, row) << 8 | Char(column, row)));
        }
    }
    return cells;
}

uint16_t Harness::CursorShape() const {
    return static_cast<uint16_t>(BiosByte(machine::kBdaCursorShape + 1) << 8 |
                                 BiosByte(machine::kBdaCursorShape));
}

// Both bounds are inclusive. Trailing spaces are dropped from each row, but a blank row keeps its
// line end; the last row has none.
std::string Harness::Picture(int top, int bottom, int left, int right) const {
    std::string picture;
    for (int row = top; row <= bottom; ++row) {
        std::string line;
        for (int column = left; column <= right; ++column) {
            machine::AppendUtf8(line, machine::Cp437ToUnicode(Char(column, row)));
        }
        TrimRight(line);
        picture += line;
        if (row != bottom) {
            picture += '\n';
        }
    }
    return picture;
}

// Rows keep their full width here, so a position in a line maps straight to a column; an attribute
// missing from the legend shows as '?'.
std::string Harness::AttrPicture(int top, int bottom, int left, int right,
                                 const std::map<uint8_t, char>& legend) const {
    std::string picture;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const auto found = legend.find(Attr(column, row));
            picture += found == legend.end() ? '?' : found->second;
        }
        if (row != bottom) {
            picture += '\n';
        }
    }
    return picture;
}

std::string Harness::TeletypeText() const {
    std::string text;
    for (const TextRun& run : host_.TextRuns()) {
        text += run.cp437;
    }
    return text;
}

CursorView Harness::Cursor() const {
    const machine::Frame frame = machine_->ComposeFrame();
    return {frame.cursor_column + 1, frame.cursor_row + 1, frame.cursor_style};
}

PointerView Harness::Pointer() const {
    const machine::MouseDriver& mouse = machine_->Mouse();
    return {mouse.Visible(), mouse.X(), mouse.Y(), mouse.HideLevel()};
}

uint8_t Harness::BiosByte(uint16_t offset) const {
    return machine_->InspectByte(machine::kBiosDataSegment, offset);
}

} // namespace host::headless
