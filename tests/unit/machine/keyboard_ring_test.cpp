// The keyboard ring in the BIOS data area: 15 keys wait, the pointers advance two bytes and
// wrap from the last slot to the first, each key keeps its shift flags, and nonsense pointers
// empty the buffer.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "machine/bios.h"
#include "machine/keyboard_ring.h"

namespace {

using machine::KeyboardRing;
using machine::KeyEvent;

// A bare copy of the data area's bytes. The ring works directly on this storage, so a test can set
// the pointers behind its back and read what it left there.
struct Bda {
    std::array<uint8_t, machine::kBdaSize> bytes{};
    // Words lie low byte first, as the PC stores them.
    uint16_t Word(uint16_t offset) const {
        return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1u] << 8);
    }
    void SetWord(uint16_t offset, uint16_t value) {
        bytes[offset] = static_cast<uint8_t>(value);
        bytes[offset + 1u] = static_cast<uint8_t>(value >> 8);
    }
};

TEST(KeyboardRingTest, PointersAdvanceAndWrap) {
    const struct {
        // Slots are byte offsets two apart. From 0x1E to 0x3C there are 16 of them, and after 0x3C
        // comes 0x1E again.
        uint16_t slot;
        uint16_t next;
    } cases[] = {{0x1E, 0x20}, {0x3A, 0x3C}, {0x3C, 0x1E}};
    for (const auto& c : cases) {
        EXPECT_EQ(KeyboardRing::Next(c.slot), c.next) << c.slot;
    }
}

TEST(KeyboardRingTest, FifteenKeysWaitAndComeOutInOrderAcrossTheWrap) {
    Bda bda;
    KeyboardRing ring(bda.bytes);
    ring.Clear();
    EXPECT_TRUE(ring.Empty());
    // Start near the end, so that the keys go round.
    bda.SetWord(machine::kBdaKeyboardHead, 0x38);
    bda.SetWord(machine::kBdaKeyboardTail, 0x38);
    for (uint8_t i = 0; i < 15; ++i) {
        ASSERT_TRUE(ring.Push({static_cast<uint8_t>('a' + i), i, static_cast<uint8_t>(i * 3)}));
    }
    // Equal pointers mean an empty buffer, so one of the 16 slots has to stay free and 15 keys are
    // the most that fit.
    EXPECT_FALSE(ring.Push({'z', 0, 0})) << "a 16th key finds the buffer full";
    // Three keys fill 0x38, 0x3A and 0x3C; the other twelve take 24 bytes from 0x1E, which leaves
    // the tail at 0x36.
    EXPECT_EQ(bda.Word(machine::kBdaKeyboardTail), 0x36) << "the tail went round";
    EXPECT_EQ(bda.bytes[0x1E], 'a' + 3) << "the fourth key lies in the first slot";
    for (uint8_t i = 0; i < 15; ++i) {
        ASSERT_FALSE(ring.Empty());
        const KeyEvent key = ring.Pop();
        EXPECT_EQ(key.ascii, 'a' + i);
        EXPECT_EQ(key.scan, i);
        EXPECT_EQ(key.shift_flags, i * 3) << "the flags the key was typed with";
    }
    EXPECT_TRUE(ring.Empty());
    EXPECT_EQ(bda.Word(machine::kBdaKeyboardHead), 0x36);
}

// A head above the tail is valid when the keys wrap: 0x3C with 0x1E is one waiting key. An odd
// offset, or one outside 0x1E to 0x3C, is nonsense.
TEST(KeyboardRingTest, NonsensePointersEmptyTheBuffer) {
    const struct {
        uint16_t head;
        uint16_t tail;
        bool kept;
    } cases[] = {
        {0x1E, 0x24, true},  {0x3C, 0x1E, true},      {0x1F, 0x24, false},
        {0x1E, 0x3E, false}, {0x1234, 0x0007, false}, {0x1C, 0x1E, false},
    };
    for (const auto& c : cases) {
        Bda bda;
        KeyboardRing ring(bda.bytes);
        bda.SetWord(machine::kBdaKeyboardHead, c.head);
        bda.SetWord(machine::kBdaKeyboardTail, c.tail);
        ring.Repair();
        // One bad pointer resets both, even if the other was good, since a lone good pointer says
        // nothing about which keys wait.
        EXPECT_EQ(bda.Word(machine::kBdaKeyboardHead), c.kept ? c.head : 0x1E) << c.head;
        EXPECT_EQ(bda.Word(machine::kBdaKeyboardTail), c.kept ? c.tail : 0x1E) << c.tail;
    }
}

} // namespace
