#include "machine/machine.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "machine/dos/dos.h"

namespace machine {
namespace {

thread_local Machine* current_machine = nullptr;

// A paste larger than this is cut: keys typed after it still arrive once the buffer drains.
constexpr size_t kMaxPendingKeys = 65536;
constexpr uint64_t kNsPerSecond = 1'000'000'000;
// The PIT counts 1193182 Hz; the BIOS tick is 65536 counts, the fine byte 256 counts.
constexpr uint64_t kPitHz = 1193182;
constexpr uint64_t kCountsPerTick = 65536;
constexpr uint16_t kBlankCell = 0x0720;
__extension__ using U128 = unsigned __int128;
constexpr uint8_t kScanInsert = 0x52;
// A picture held back in a delay that comes due this little before the delay's end goes out at
// the end: one wake-up for both.
constexpr uint64_t kJoinWakeNs = 16'000'000;

bool Overlaps(uint16_t offset, int size, uint16_t first, uint16_t last) {
    const int end = offset + size - 1;
    return offset <= last && end >= first;
}

} // namespace

Machine::Machine(Host& host, const MachineOptions& options, const DosConfig& dos_config)
    : host_(host), options_(options), mouse_(options.mouse_present), console_(*this),
      dos_(std::make_unique<Dos>(host, dos_config, options.program_name)),
      far_heap_(options.far_heap_bytes) {
    for (size_t i = 0; i < kTextSegmentBytes; i += 2) {
        colour_text_[i] = mono_text_[i] = static_cast<uint8_t>(kBlankCell & 0xFF);
        colour_text_[i + 1] = mono_text_[i + 1] = static_cast<uint8_t>(kBlankCell >> 8);
    }
    const bool mono = options.monochrome;
    bda_[kBdaVideoMode] = mono ? kVideoModeMonoText : kVideoModeColourText;
    SetBdaWord(kBdaScreenColumns, kScreenColumns);
    keyboard_.Clear();
    SetBdaWord(kBdaCursorShape, mono ? kCursorShapeMonoUnderline : kCursorShapeColourUnderline);
    start_ns_ = host_.NowNs();
    // Programs the DOS services start go through the machine, which presents before and takes
    // input after them.
    dos_->SetChildRunner([this](const ChildProcess& child) { return RunChild(child); });
}

Machine::~Machine() = default;

Machine& Machine::Current() {
    assert(current_machine != nullptr && "no machine is bound to this thread");
    return *current_machine;
}

MachineScope::MachineScope(Machine& machine) : previous_(current_machine) {
    current_machine = &machine;
}

MachineScope::~MachineScope() { current_machine = previous_; }

// --- Memory ---

uint16_t Machine::AdapterSegment() const {
    return bda_[kBdaVideoMode] == kVideoModeMonoText ? kMonoTextSegment : kColourTextSegment;
}

uint8_t* Machine::TextSegment(uint16_t segment) {
    if (segment == kColourTextSegment) {
        return colour_text_.data();
    }
    if (segment == kMonoTextSegment) {
        return mono_text_.data();
    }
    return nullptr;
}

bool Machine::IsDisplayed(uint16_t segment, uint16_t offset) const {
    return segment == AdapterSegment() && (offset & (kTextSegmentBytes - 1)) < kScreenCells * 2;
}

uint16_t Machine::BdaWord(uint16_t offset) const {
    return static_cast<uint16_t>(bda_[offset] | bda_[offset + 1u] << 8);
}

void Machine::SetBdaWord(uint16_t offset, uint16_t value) {
    bda_[offset] = static_cast<uint8_t>(value);
    bda_[offset + 1u] = static_cast<uint8_t>(value >> 8);
}

uint8_t Machine::PeekByte(uint16_t segment, uint16_t offset) {
    if (segment == kBiosDataSegment) {
        if (offset >= kBdaSize) {
            return 0xFF;
        }
        if (Overlaps(offset, 1, kBdaKeyboardHead, kBdaKeyboardHead + 1)) {
            Pump(PumpPoint::KeyboardTest);
        } else if (Overlaps(offset, 1, kBdaKeyboardTail, kBdaKeyboardTail + 1)) {
            Pump(PumpPoint::Input);
        } else if (Overlaps(offset, 1, kBdaFineTick, kBdaTickCount + 3)) {
            Pump(PumpPoint::Clock);
        }
        return bda_[offset];
    }
    if (uint8_t* memory = TextSegment(segment)) {
        return memory[offset & (kTextSegmentBytes - 1)];
    }
    return 0xFF;
}

void Machine::PokeByte(uint16_t segment, uint16_t offset, uint8_t value) {
    if (segment == kBiosDataSegment) {
        if (offset < kBdaSize) {
            TakeScreen();
            bda_[offset] = value;
        }
        return;
    }
    uint8_t* memory = TextSegment(segment);
    if (memory == nullptr) {
        return;
    }
    const bool displayed = IsDisplayed(segment, offset);
    if (displayed) {
        TakeScreen();
    }
    uint8_t& cell = memory[offset & (kTextSegmentBytes - 1)];
    if (cell != value) {
        cell = value;
        if (displayed) {
            ++work_serial_;
        }
    }
}

uint8_t Machine::InspectByte(uint16_t segment, uint16_t offset) const {
    if (segment == kBiosDataSegment) {
        return offset < kBdaSize ? bda_[offset] : uint8_t{0xFF};
    }
    if (segment == kColourTextSegment) {
        return colour_text_[offset & (kTextSegmentBytes - 1)];
    }
    if (segment == kMonoTextSegment) {
        return mono_text_[offset & (kTextSegmentBytes - 1)];
    }
    return 0xFF;
}

uint16_t Machine::PeekWord(uint16_t segment, uint16_t offset) {
    if (segment == kBiosDataSegment && offset + 1u < kBdaSize) {
        // One pump for the word, so that a word read of the head is one keyboard test.
        const uint8_t low = PeekByte(segment, offset);
        return static_cast<uint16_t>(low | bda_[offset + 1u] << 8);
    }
    const uint8_t low = PeekByte(segment, offset);
    const uint8_t high = PeekByte(segment, static_cast<uint16_t>(offset + 1));
    return static_cast<uint16_t>(low | high << 8);
}

void Machine::PokeWord(uint16_t segment, uint16_t offset, uint16_t value) {
    PokeByte(segment, offset, static_cast<uint8_t>(value));
    PokeByte(segment, static_cast<uint16_t>(offset + 1), static_cast<uint8_t>(value >> 8));
}

uint32_t Machine::PeekDword(uint16_t segment, uint16_t offset) {
    if (segment == kBiosDataSegment && offset + 3u < kBdaSize) {
        const uint32_t low = PeekByte(segment, offset);
        return low | static_cast<uint32_t>(bda_[offset + 1u]) << 8 |
               static_cast<uint32_t>(bda_[offset + 2u]) << 16 |
               static_cast<uint32_t>(bda_[offset + 3u]) << 24;
    }
    const uint32_t low = PeekWord(segment, offset);
    return low | static_cast<uint32_t>(PeekWord(segment, static_cast<uint16_t>(offset + 2))) << 16;
}

// --- BIOS video ---

void Machine::BiosSetCursorShape(uint8_t start_line, uint8_t end_line) {
    TakeScreen();
    const auto shape = static_cast<uint16_t>(start_line << 8 | end_line);
    if (BdaWord(kBdaCursorShape) != shape) {
        SetBdaWord(kBdaCursorShape, shape);
        ++work_serial_;
    }
}

void Machine::BiosSetCursorPosition(uint8_t row, uint8_t column) {
    TakeScreen();
    if (bda_[kBdaCursorPosition] != column || bda_[kBdaCursorPosition + 1] != row) {
        bda_[kBdaCursorPosition] = column;
        bda_[kBdaCursorPosition + 1] = row;
        ++work_serial_;
    }
}

uint8_t Machine::BiosCursorRow() const { return bda_[kBdaCursorPosition + 1]; }
uint8_t Machine::BiosCursorColumn() const { return bda_[kBdaCursorPosition]; }

void Machine::BiosScrollUp(uint8_t lines, uint8_t attr, uint8_t top, uint8_t left, uint8_t bottom,
                           uint8_t right) {
    TakeScreen();
    // The BIOS clips the window to the screen.
    bottom = std::min<uint8_t>(bottom, kScreenRows - 1);
    right = std::min<uint8_t>(right, kScreenColumns - 1);
    if (top > bottom || left > right) {
        return;
    }
    const int height = bottom - top + 1;
    const uint16_t segment = AdapterSegment();
    uint8_t* memory = TextSegment(segment);
    const auto cell_offset = [](int row, int column) {
        return static_cast<uint16_t>(row * static_cast<int>(kRowBytes) + column * 2);
    };
    const int shift = (lines == 0 || lines >= height) ? height : lines;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            const int source_row = row + shift;
            uint16_t value = static_cast<uint16_t>(attr << 8 | ' ');
            if (source_row <= bottom) {
                const uint16_t source = cell_offset(source_row, column);
                value = static_cast<uint16_t>(memory[source] | memory[source + 1] << 8);
            }
            PokeWord(segment, cell_offset(row, column), value);
        }
    }
}

void Machine::BiosSetVideoMode(uint8_t mode) {
    TakeScreen();
    const bool was_graphics = GraphicsMode();
    bda_[kBdaVideoMode] = mode;
    uint8_t* memory = TextSegment(AdapterSegment());
    for (size_t i = 0; i < kTextSegmentBytes; i += 2) {
        memory[i] = static_cast<uint8_t>(kBlankCell & 0xFF);
        memory[i + 1] = static_cast<uint8_t>(kBlankCell >> 8);
    }
    bda_[kBdaCursorPosition] = 0;
    bda_[kBdaCursorPosition + 1] = 0;
    SetBdaWord(kBdaCursorShape, mode == kVideoModeMonoText ? kCursorShapeMonoUnderline
                                                           : kCursorShapeColourUnderline);
    if (mode == kVideoModeVgaGraphics) {
        graphics_.Reset();
    }
    if (was_graphics != GraphicsMode()) {
        // The host shows the other kind of picture now: the next frame of this mode goes out
        // whole, even where it equals the last one shown before the switch.
        pump_policy_.FrameLost();
        shown_graphics_serial_.reset();
    }
    ++work_serial_;
}

bool Machine::GraphicsMode() const { return bda_[kBdaVideoMode] == kVideoModeVgaGraphics; }

// --- Mouse ---

void Machine::MouseInterrupt(MouseRegisters& registers) {
    if (registers.ax == kMouseGetState) {
        Pump(PumpPoint::Input);
    } else {
        ++pointer_serial_; // the pointer may look different
    }
    const size_t waiting = mouse_.Waiting();
    mouse_.Call(registers.ax, registers.bx, registers.cx, registers.dx);
    CountMouseLetThrough(waiting);
}

// Host input that the mouse driver held and has now let through counts as input taken then, so
// that the pass that meets it is not idle.
void Machine::CountMouseLetThrough(size_t waiting_before) {
    if (mouse_.Waiting() != waiting_before) {
        ++input_serial_;
    }
}

// --- Keyboard ---

void Machine::StoreKey(const KeyEvent& key) {
    if (!pending_keys_.empty() || !keyboard_.Push(key)) {
        if (pending_keys_.size() < kMaxPendingKeys) {
            pending_keys_.push_back(key);
        }
    }
}

void Machine::FeedKeyboard() {
    while (!pending_keys_.empty() && keyboard_.Push(pending_keys_.front())) {
        pending_keys_.pop_front();
    }
}

int Machine::ReadKey() {
    TakeScreen();
    if (pending_scan_ >= 0) {
        const int scan = pending_scan_;
        pending_scan_ = -1;
        return scan;
    }
    TakeHostInput();
    while (keyboard_.Empty()) {
        WaitForTick(ticks_ + 1);
    }
    const KeyEvent key = keyboard_.Pop();
    const uint8_t ascii = key.ascii;
    const uint8_t scan = key.scan;
    // The BIOS keeps the toggle states; the modifiers are those of the key just read.
    uint8_t toggles = bda_[kBdaShiftFlags] & kShiftInsert;
    if (ascii == 0 && scan == kScanInsert) {
        toggles ^= kShiftInsert;
    }
    bda_[kBdaShiftFlags] = static_cast<uint8_t>((key.shift_flags & ~kShiftInsert) | toggles);
    FeedKeyboard();
    if (ascii == 0) {
        pending_scan_ = scan;
        return 0;
    }
    return ascii;
}

// --- Time and pumping ---

void Machine::UpdateTicks() {
    // Exact integer arithmetic, so that the deadline of the next tick really reaches it.
    const U128 elapsed = host_.NowNs() - start_ns_;
    const auto fine =
        static_cast<uint64_t>(elapsed * kPitHz * 256 / (U128{kNsPerSecond} * kCountsPerTick));
    ticks_ = fine >> 8;
    bda_[kBdaFineTick] = static_cast<uint8_t>(fine & 0xFF);
    const auto low = static_cast<uint32_t>(ticks_);
    for (unsigned i = 0; i < 4; ++i) {
        bda_[kBdaTickCount + i] = static_cast<uint8_t>(low >> (8 * i));
    }
}

uint64_t Machine::TickDeadline(uint64_t tick) const {
    const U128 counts = U128{tick} * kCountsPerTick * kNsPerSecond;
    return start_ns_ + static_cast<uint64_t>((counts + kPitHz - 1) / kPitHz);
}

void Machine::IdleUntilTick(uint32_t tick) {
    const uint32_t ahead = tick - static_cast<uint32_t>(ticks_);
    pump_policy_.IdleUntil(ahead <= INT32_MAX ? ticks_ + ahead : ticks_);
}

void Machine::IdleUntilInput() { pump_policy_.IdleUntil(PumpPolicy::kNoDeadline); }

void Machine::TakeHostInput() {
    keyboard_.Repair();
    pump_policy_.InputTaken(host_.NowNs());
    events_.clear();
    host_.TakeInput(events_);
    for (const HostEvent& event : events_) {
        ApplyEvent(event);
    }
    FeedKeyboard();
}

void Machine::ApplyEvent(const HostEvent& event) {
    ++input_serial_;
    switch (event.kind) {
    case HostEvent::Kind::Key:
        StoreKey(event.key);
        break;
    case HostEvent::Kind::Mouse:
        ++mouse_reports_;
        mouse_.Apply(event.mouse);
        break;
    case HostEvent::Kind::ShiftState:
        bda_[kBdaShiftFlags] = static_cast<uint8_t>((event.shift_flags & ~kShiftInsert) |
                                                    (bda_[kBdaShiftFlags] & kShiftInsert));
        break;
    case HostEvent::Kind::Redraw:
        pump_policy_.FrameLost();
        shown_graphics_serial_.reset();
        break;
    }
}

void Machine::WaitForTick(uint64_t tick) {
    frame_paced_ = false;
    uint64_t deadline = TickDeadline(tick);
    if (GraphicsMode()) {
        // The picture keeps its pace: one held back ends the wait when it is due.
        MaybePresent(false);
        deadline = std::min(deadline, GraphicsRetryDeadline(host_.NowNs()));
    } else {
        MaybePresent(true);
    }
    host_.WaitInput(deadline);
    if (screen_taken_) {
        TakeHostInput();
    }
    UpdateTicks();
}

void Machine::Pump(PumpPoint point) {
    if (point != PumpPoint::Clock) {
        TakeScreen(); // input means an interactive program, which is about to draw
    }
    if (screen_taken_ && pump_policy_.InputDue(host_.NowNs())) {
        TakeHostInput();
    }
    if (point == PumpPoint::KeyboardTest) {
        const size_t waiting = mouse_.Waiting();
        mouse_.PassEnded();
        CountMouseLetThrough(waiting);
    }
    UpdateTicks();
    const PumpPolicy::Poll poll =
        point == PumpPoint::KeyboardTest ? PumpPolicy::Poll::KeyboardTest : PumpPolicy::Poll::Other;
    bool block = pump_policy_.ShouldBlock(poll, CurrentActivity(), keyboard_.Empty());
    if (block && mouse_.Waiting() != 0) {
        // A loop that waits for the next mouse change (a release) gets it instead of waiting.
        const size_t waiting = mouse_.Waiting();
        mouse_.PassEnded();
        CountMouseLetThrough(waiting);
        block = mouse_.Waiting() == waiting;
    }
    if (block) {
        WaitForTick(pump_policy_.BlockUntilTick(poll, ticks_, mouse_.Buttons() != 0));
    }
    pump_policy_.Polled(poll, CurrentActivity(), block);
    if (!frame_paced_ || !GraphicsMode()) {
        MaybePresent(false);
    }
}

// --- Presenting ---

Frame Machine::ComposeFrame() const {
    Frame frame;
    const uint8_t* memory =
        AdapterSegment() == kMonoTextSegment ? mono_text_.data() : colour_text_.data();
    for (size_t i = 0; i < frame.cells.size(); ++i) {
        frame.cells[i] = static_cast<uint16_t>(memory[2 * i] | memory[2 * i + 1] << 8);
    }
    mouse_.Overlay(frame.cells);
    frame.monochrome = AdapterSegment() == kMonoTextSegment;
    frame.cursor_column = bda_[kBdaCursorPosition];
    frame.cursor_row = bda_[kBdaCursorPosition + 1];
    const uint8_t start = bda_[kBdaCursorShape + 1];
    const uint8_t end = bda_[kBdaCursorShape];
    if ((start & 0x20) != 0 || (start & 0x1F) > (end & 0x1F) ||
        frame.cursor_column >= kScreenColumns || frame.cursor_row >= kScreenRows) {
        frame.cursor_style = CursorStyle::Hidden;
    } else {
        // A shape of four scan lines or more reads as a block, thinner ones as an underline.
        frame.cursor_style =
            (end & 0x1F) - (start & 0x1F) >= 3 ? CursorStyle::Block : CursorStyle::Underline;
    }
    return frame;
}

void Machine::TakeScreen() {
    if (!teletype_) {
        screen_taken_ = true;
    }
}

void Machine::MaybePresent(bool force) {
    if (!screen_taken_) {
        if (!mouse_.Visible()) {
            return; // a teletype shows its text through the host's stream, never a frame
        }
        TakeScreen(); // the pointer is drawn over the screen
        if (!screen_taken_) {
            return;
        }
    }
    if (GraphicsMode()) {
        PresentGraphics(force);
        return;
    }
    const uint64_t now = host_.NowNs();
    if (!pump_policy_.TextFrameDue(now, force)) {
        return;
    }
    // Nothing drawn, typed or pointed since the last frame: it cannot have changed.
    if (!pump_policy_.ViewMayHaveChanged(work_serial_ + input_serial_ + pointer_serial_)) {
        return;
    }
    Frame frame = ComposeFrame();
    if (pump_policy_.TextFrameOnScreen() && frame == last_frame_) {
        return;
    }
    host_.Present(frame);
    last_frame_ = frame;
    pump_policy_.TextFrameShown(now);
}

void Machine::Present() { MaybePresent(true); }

uint64_t Machine::WorkSerial() const { return work_serial_ + graphics_.Serial(); }

bool Machine::GraphicsWaiting() const {
    return GraphicsMode() && screen_taken_ && shown_graphics_serial_ != graphics_.Serial();
}

void Machine::PresentGraphics(bool force) {
    if (!GraphicsWaiting()) {
        return;
    }
    const uint64_t now = host_.NowNs();
    if (!force && (!pump_policy_.GraphicsPaceAllows(now) || !host_.ReadyForFrame())) {
        return;
    }
    GraphicsFrame frame;
    frame.pixels = graphics_.Pixels();
    for (int index = 0; index < kVgaColours; ++index) {
        frame.rgb[static_cast<size_t>(index)] = graphics_.Rgb(index);
    }
    host_.PresentGraphics(frame);
    shown_graphics_serial_ = graphics_.Serial();
    pump_policy_.GraphicsFrameShown(now);
}

uint64_t Machine::GraphicsRetryDeadline(uint64_t now_ns) const {
    if (!GraphicsWaiting()) {
        return UINT64_MAX;
    }
    return pump_policy_.GraphicsRetryDeadline(now_ns);
}

// --- Speaker, delays, children, the end ---

void Machine::Sound(uint32_t hz) {
    host_.Tone(hz);
    ++work_serial_;
}

void Machine::NoSound() {
    host_.Tone(0);
    ++work_serial_;
}

void Machine::Delay(uint32_t ms) {
    frame_paced_ = false;
    if (GraphicsMode() && screen_taken_) {
        GraphicsDelay(ms);
        return;
    }
    // A step of a paced loop is shown before the wait, at most about 60 frames a second.
    MaybePresent(PumpPolicy::DelayShowsFrameNow(ms));
    host_.Sleep(ms);
    if (screen_taken_) {
        TakeHostInput();
    }
    UpdateTicks();
    ++work_serial_;
}

void Machine::GraphicsDelay(uint32_t ms) {
    // Not a blind sleep: the wait ends early for input (taken into the keyboard buffer, and the
    // wait goes on) and for a held-back picture that is due.
    const uint64_t end = host_.NowNs() + uint64_t{ms} * 1'000'000;
    for (;;) {
        PresentGraphics(false);
        const uint64_t now = host_.NowNs();
        if (now >= end) {
            break;
        }
        host_.WaitDelay(std::min(end, GraphicsRetryDeadline(now)));
        TakeHostInput();
    }
    if (ms == 0 && pump_policy_.InputDue(host_.NowNs())) {
        TakeHostInput(); // a drawing loop that does not wait still sees keys within a millisecond
    }
    UpdateTicks();
    ++work_serial_;
}

bool Machine::InputEndsWait(WaitEnd end, uint64_t mouse_reports_before) const {
    return !keyboard_.Empty() ||
           (end == WaitEnd::KeyOrMouse && mouse_reports_ != mouse_reports_before);
}

bool Machine::WaitUntilOrInput(uint64_t end_ns, WaitEnd end, uint64_t mouse_reports_before) {
    if (!screen_taken_) {
        // No input is asked for before the screen is taken: only the time ends the wait.
        while (host_.NowNs() < end_ns) {
            host_.WaitInput(end_ns);
        }
        return false;
    }
    for (;;) {
        PresentGraphics(false);
        if (InputEndsWait(end, mouse_reports_before)) {
            return true;
        }
        const uint64_t now = host_.NowNs();
        if (now >= end_ns) {
            return false;
        }
        uint64_t wake = std::min(end_ns, GraphicsRetryDeadline(now));
        if (end_ns - wake <= kJoinWakeNs) {
            wake = end_ns;
        }
        host_.WaitInput(wake);
        TakeHostInput();
    }
}

void Machine::DelayUntilInput(uint32_t ms, WaitEnd end) {
    frame_paced_ = false;
    const uint64_t mouse_reports_before = mouse_reports_;
    const uint64_t end_ns = host_.NowNs() + uint64_t{ms} * 1'000'000;
    if (!GraphicsMode()) {
        MaybePresent(PumpPolicy::DelayShowsFrameNow(ms));
    }
    WaitUntilOrInput(end_ns, end, mouse_reports_before);
    UpdateTicks();
    ++work_serial_;
}

void Machine::WaitForFrame(WaitEnd end) {
    const uint64_t mouse_reports_before = mouse_reports_;
    const uint64_t start = host_.NowNs();
    // At least a frame's time, so that a loop whose steps drew nothing does not spin.
    const uint64_t earliest_end = start + PumpPolicy::kGraphicsFrameIntervalNs;
    if (!GraphicsMode() || !screen_taken_) {
        MaybePresent(false);
        WaitUntilOrInput(earliest_end, end, mouse_reports_before);
    } else {
        for (;;) {
            PresentGraphics(false);
            if (InputEndsWait(end, mouse_reports_before)) {
                break;
            }
            const uint64_t now = host_.NowNs();
            uint64_t until = pump_policy_.GraphicsRetryDeadline(now); // a picture held back
            if (!GraphicsWaiting()) {
                // Shown: the next steps go into the next picture.
                until = std::max(earliest_end, pump_policy_.NextGraphicsFrameNs());
                if (now >= until) {
                    break;
                }
            }
            host_.WaitInput(until);
            TakeHostInput();
        }
    }
    frame_paced_ = true;
    UpdateTicks();
    ++work_serial_;
}

int Machine::RunChild(const ChildProcess& child) {
    TakeScreen();
    MaybePresent(true);
    const int status = host_.RunChild(child);
    TakeHostInput();
    UpdateTicks();
    ++work_serial_;
    return status;
}

void Machine::Exit(int status) {
    dos_->CloseAllFiles();
    MaybePresent(true);
    host_.Exit(status);
    std::abort(); // a host's Exit never returns
}

} // namespace machine
