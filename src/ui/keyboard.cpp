/*
 * Equal head and tail words in the BIOS data area mean no key waits; PollKey tests for that before
 * reading, and FlushKeys brings it about.
 */
#include "ui/keyboard.h"

#include "ui/timer.h"

namespace ui {

using machine::kBiosDataSegment;

KeyCode PollKey() {
    machine::Machine& pc = Tk().machine;
    const uint16_t head = pc.PeekWord(kBiosDataSegment, machine::kBdaKeyboardHead);
    const uint16_t tail = pc.PeekWord(kBiosDataSegment, machine::kBdaKeyboardTail);
    if (head == tail) {
        return KEY_NONE;
    }
    MarkActivity();
    const int ch = pc.ReadKey();
    if (ch != 0) {
        return static_cast<KeyCode>(ch);
    }
    // Zero announces an extended key, whose scan code the second read fetches: Up gives 0, then
    // 72, so 256 + 72 = 328.
    return static_cast<KeyCode>(256 + pc.ReadKey());
}

void FlushKeys() {
    machine::Machine& pc = Tk().machine;
    // No key is read here, so a flush does not count as activity.
    pc.PokeWord(kBiosDataSegment, machine::kBdaKeyboardHead,
                pc.PeekWord(kBiosDataSegment, machine::kBdaKeyboardTail));
}

KeyCode UpperKey(KeyCode key) {
    return key >= 'a' && key <= 'z' ? static_cast<KeyCode>(key - 32) : key;
}

uint8_t ShiftFlags() { return Tk().machine.PeekByte(kBiosDataSegment, machine::kBdaShiftFlags); }

} // namespace ui
