/*
 * Sends pointer commands to the INT 33h driver and turns its polled state into presses, releases
 * and double clicks. PollInput does the central work: it reads the driver, swaps the buttons if
 * asked, drops those a key has released, then updates the shared MouseState record. MouseCurrent
 * and MouseButtons poll before they read that record, while MousePress only reads it, so its
 * answer is as old as the last poll. MouseInit has to run first, because without a MousePresent
 * value PollInput never asks the driver.
 */
#include "ui/mouse.h"

#include "machine/bios.h"
#include "ui/timer.h"

namespace ui {
namespace {

machine::MouseRegisters CallDriver(uint16_t function, uint16_t bx = 0, uint16_t cx = 0,
                                   uint16_t dx = 0) {
    machine::MouseRegisters registers{function, bx, cx, dx};
    Tk().machine.MouseInterrupt(registers);
    return registers;
}

// Whether a key waits in the BIOS buffer. Looked at without pumping the machine: a keyboard
// test here would count as a pass of the caller's loop, and the keys come in with the mouse's
// state anyway.
bool KeyInBuffer() {
    const machine::Machine& pc = Tk().machine;
    // Head and tail are 16-bit offsets, compared a byte at a time; the buffer is empty only when
    // both bytes agree.
    for (uint16_t i = 0; i < 2; ++i) {
        if (pc.InspectByte(machine::kBiosDataSegment,
                           static_cast<uint16_t>(machine::kBdaKeyboardHead + i)) !=
            pc.InspectByte(machine::kBiosDataSegment,
                           static_cast<uint16_t>(machine::kBdaKeyboardTail + i))) {
            return true;
        }
    }
    return false;
}

// The buttons as the toolkit takes them: those whose press a key ended stay up until the
// driver reports them up, and a key now ends a press that goes on.
uint16_t ButtonsNotReleasedByKey(MouseStateRecord& mouse, uint16_t buttons) {
    // The mask is dropped only once none of its buttons is down. With left and right both ended by
    // a key (3), letting go of left alone leaves 2 & 3 set, so a new left press stays hidden until
    // both are up.
    if ((buttons & mouse.releasedByKey) == 0) {
        mouse.releasedByKey = 0;
    }
    buttons = static_cast<uint16_t>(buttons & ~mouse.releasedByKey);
    // pressButtons is still 0 on the poll that first sees a button down, so a key already waiting
    // cannot swallow the press itself; it ends it on the next poll.
    if (buttons != 0 && mouse.pressButtons != 0 && KeyInBuffer()) {
        mouse.releasedByKey = static_cast<uint16_t>(mouse.releasedByKey | buttons);
        buttons = 0;
    }
    return buttons;
}

} // namespace

uint16_t MouseInit() {
    CallDriver(machine::kMouseShowPointer);
    const uint16_t ax = CallDriver(machine::kMouseReset).ax;
    Tk().MousePresent = static_cast<uint8_t>(ax & 0xFF);
    return ax;
}

void MouseShow() { CallDriver(machine::kMouseShowPointer); }

void MouseShowTimes(int n) {
    for (int i = 0; i < n; ++i) {
        MouseShow();
    }
}

void MouseHide() { CallDriver(machine::kMouseHidePointer); }

void MouseMoveTo(int16_t x, int16_t y) {
    CallDriver(machine::kMouseSetPosition, 0, static_cast<uint16_t>(x), static_cast<uint16_t>(y));
}

void MouseSetSpeed(int16_t horizontal, int16_t vertical) {
    CallDriver(machine::kMouseSetSpeed, 0, static_cast<uint16_t>(horizontal),
               static_cast<uint16_t>(vertical));
}

void MouseSetTextCursor(uint8_t ch, uint8_t colour, bool keepBackground) {
    // The driver ANDs the cell with the screen mask, then XORs the cursor mask. Keeping the
    // background with colour 1Eh and character 2Ah, a cell 1741h becomes 1000h, then 1E2Ah.
    const uint16_t screen_mask = keepBackground ? 0x7000 : 0x0000;
    const auto cursor_mask =
        static_cast<uint16_t>((keepBackground ? (colour & 0x0F) : colour) << 8 | ch);
    CallDriver(machine::kMouseSetTextPointer, 0, screen_mask, cursor_mask);
    MouseShow();
}

void MouseReset() {
    // Read before the reset, which moves the pointer to the centre of the screen.
    const machine::MouseRegisters position = CallDriver(machine::kMouseGetState);
    MouseHide();
    CallDriver(machine::kMouseReset);
    CallDriver(machine::kMouseSetPosition, 0, position.cx, position.dx);
    MouseShow();
}

void PollInput() {
    Toolkit& tk = Tk();
    // An idle check that returns true ends the poll early, so MouseState keeps its earlier values.
    if (tk.IdleCheck && tk.IdleCheck()) {
        tk.LastActivity = ReadTicks();
        return;
    }
    if (tk.MousePresent == 0) {
        return;
    }
    const machine::MouseRegisters state = CallDriver(machine::kMouseGetState);
    MouseStateRecord& mouse = tk.MouseState;
    uint16_t buttons = state.bx;
    const auto x = static_cast<int16_t>(state.cx);
    const auto y = static_cast<int16_t>(state.dx);
    // Left and right held together equal neither value and pass through unswapped.
    if (tk.SwapButtons != 0) {
        if (buttons == machine::kMouseLeft) {
            buttons = machine::kMouseRight;
        } else if (buttons == machine::kMouseRight) {
            buttons = machine::kMouseLeft;
        }
    }
    buttons = ButtonsNotReleasedByKey(mouse, buttons);
    if (buttons != 0 || x != mouse.x || y != mouse.y) {
        // A held button counts as activity on every poll, not only when it goes down.
        tk.LastActivity = ReadTicks();
    }
    mouse.buttons = buttons;
    mouse.x = x;
    mouse.y = y;
    // Only the change from no button to some button starts a press; a second button added later
    // leaves the recorded start alone.
    if (buttons != 0 && mouse.pressButtons == 0) {
        const uint32_t t = ReadFineTicks();
        // The interval must be strictly shorter than the delay: at 500, presses 499 apart count
        // and 500 apart do not. The buttons of the two presses are not compared.
        mouse.doubleClick =
            static_cast<uint32_t>(tk.DoubleClickDelay) > t - mouse.lastPressTime ? buttons : 0;
        mouse.lastPressTime = t;
        mouse.pressButtons = buttons;
        mouse.pressX = x;
        mouse.pressY = y;
    } else if (buttons == 0 && mouse.pressButtons != 0) {
        mouse.pressButtons = 0;
        mouse.pressX = -1;
        mouse.pressY = -1;
    }
}

void MouseCurrent(uint16_t& buttons, int16_t& x, int16_t& y) {
    PollInput();
    const MouseStateRecord& mouse = Tk().MouseState;
    buttons = mouse.buttons;
    x = mouse.x;
    y = mouse.y;
}

uint16_t MouseButtons() {
    PollInput();
    return Tk().MouseState.buttons;
}

void WaitForRelease() {
    while (MouseButtons() != 0) {
    }
}

void MousePress(uint16_t& buttons, int16_t& x, int16_t& y) {
    const MouseStateRecord& mouse = Tk().MouseState;
    buttons = mouse.pressButtons;
    x = mouse.pressX;
    y = mouse.pressY;
}

bool PointerInCells(int top, int bottom, int left, int right, int x, int y) {
    // The far edges are exclusive in pixels: columns 3 to 5 cover x from 16 to 39.
    constexpr int kCell = machine::kMousePixelsPerCell;
    return (left - 1) * kCell <= x && x < right * kCell && (top - 1) * kCell <= y &&
           y < bottom * kCell;
}

int16_t MouseFollowPress(int16_t x, int16_t y) {
    const auto pressed_x = static_cast<int16_t>(x + machine::kMousePixelsPerCell);
    MouseMoveTo(pressed_x, y);
    return pressed_x;
}

void MouseFollowRelease(int16_t pressed_x, int16_t x, int16_t y) {
    if (x == pressed_x) {
        MouseMoveTo(static_cast<int16_t>(x - machine::kMousePixelsPerCell), y);
    }
}

void SetDoubleClickDelay(int16_t delay) {
    if (delay >= kMinDoubleClickDelay && delay <= kMaxDoubleClickDelay) {
        Tk().DoubleClickDelay = static_cast<uint16_t>(delay);
    }
}

} // namespace ui
