// The BIOS keyboard buffer in the data area: a ring of 16 two-byte slots (ASCII code, then scan
// code) at 0040:001E..003D, with a head word (the next key to read) and a tail word (where the
// next key goes), both offsets in segment 0040h. Head equal to tail means empty, so at most 15
// keys wait. Programs read and write the words themselves, so the ring keeps nothing of its own
// but the shift flags each waiting key was typed with.
#pragma once

#include <array>
#include <cstdint>

#include "machine/bios.h"
#include "machine/host.h"

namespace machine {

class KeyboardRing {
public:
    explicit KeyboardRing(std::array<uint8_t, kBdaSize>& bda) : bda_(bda) {}

    // The slot after `slot`, wrapping from the last to the first.
    static uint16_t Next(uint16_t slot);

    // Both words at the first slot: the buffer is empty.
    void Clear();
    bool Empty() const;
    // Pointers that a program set to nonsense (outside the buffer, or odd) empty the buffer.
    void Repair();
    // Stores a key at the tail; false when the buffer is full.
    bool Push(const KeyEvent& key);
    // Takes the key at the head; the buffer must not be empty.
    KeyEvent Pop();

private:
    uint16_t Word(uint16_t offset) const;
    void SetWord(uint16_t offset, uint16_t value);

    std::array<uint8_t, kBdaSize>& bda_;
    std::array<uint8_t, (kBdaKeyboardBufferEnd - kBdaKeyboardBuffer) / 2> slot_flags_{};
};

} // namespace machine
