/*
 * Queues keys through head and tail words that are reread from the BIOS data area on each call, so
 * a program's own changes to them count at once.
 */
#include "machine/keyboard_ring.h"

namespace machine {

uint16_t KeyboardRing::Next(uint16_t slot) {
    const auto next = static_cast<uint16_t>(slot + 2);
    // The last slot, 003Ch, steps to 003Eh, the end, and so wraps to 001Eh.
    return next >= kBdaKeyboardBufferEnd ? kBdaKeyboardBuffer : next;
}

uint16_t KeyboardRing::Word(uint16_t offset) const {
    return static_cast<uint16_t>(bda_[offset] | bda_[offset + 1u] << 8);
}

void KeyboardRing::SetWord(uint16_t offset, uint16_t value) {
    bda_[offset] = static_cast<uint8_t>(value);
    bda_[offset + 1u] = static_cast<uint8_t>(value >> 8);
}

void KeyboardRing::Clear() {
    SetWord(kBdaKeyboardHead, kBdaKeyboardBuffer);
    SetWord(kBdaKeyboardTail, kBdaKeyboardBuffer);
}

bool KeyboardRing::Empty() const { return Word(kBdaKeyboardHead) == Word(kBdaKeyboardTail); }

void KeyboardRing::Repair() {
    const auto valid = [](uint16_t pointer) {
        return pointer >= kBdaKeyboardBuffer && pointer < kBdaKeyboardBufferEnd && pointer % 2 == 0;
    };
    // One bad pointer resets both, dropping the waiting keys.
    if (!valid(Word(kBdaKeyboardHead)) || !valid(Word(kBdaKeyboardTail))) {
        Clear();
    }
}

bool KeyboardRing::Push(const KeyEvent& key) {
    Repair();
    const uint16_t tail = Word(kBdaKeyboardTail);
    const uint16_t next = Next(tail);
    // Moving the tail onto the head would make a full ring look empty.
    if (next == Word(kBdaKeyboardHead)) {
        return false;
    }
    bda_[tail] = key.ascii;
    bda_[tail + 1u] = key.scan;
    // Slot 0022h has its flags at index 2.
    slot_flags_[(tail - kBdaKeyboardBuffer) / 2u] = key.shift_flags;
    SetWord(kBdaKeyboardTail, next);
    return true;
}

KeyEvent KeyboardRing::Pop() {
    // Unlike Push, this does not repair first; Machine::ReadKey does so through TakeHostInput.
    const uint16_t head = Word(kBdaKeyboardHead);
    KeyEvent key;
    key.ascii = bda_[head];
    key.scan = bda_[head + 1u];
    key.shift_flags = slot_flags_[(head - kBdaKeyboardBuffer) / 2u];
    SetWord(kBdaKeyboardHead, Next(head));
    return key;
}

} // namespace machine
