// The far heap's accounting: blocks take and give back exactly their bytes, whether they grow,
// shrink, are copied, moved or destroyed, and a budget refuses what it cannot hold without
// changing the block.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "machine/far_heap.h"

namespace {

using machine::FarBuffer;
using machine::FarHeap;

TEST(FarHeap, BlocksGiveBackWhatTheyTake) {
    FarHeap heap(100);
    {
        FarBuffer<uint16_t> block;
        ASSERT_TRUE(block.Resize(heap, 30));
        EXPECT_EQ(heap.Used(), 60U);
        block[29] = 7;
        ASSERT_TRUE(block.Resize(heap, 10));
        EXPECT_EQ(heap.Used(), 20U) << "shrinking gives the rest back";

        FarBuffer<uint16_t> copy = block;
        EXPECT_EQ(heap.Used(), 40U) << "a copy takes its own bytes";
        FarBuffer<uint16_t> moved = std::move(copy);
        EXPECT_EQ(heap.Used(), 40U) << "a move takes nothing";
        // The buffer moved from is looked at on purpose: it must be left empty.
        EXPECT_TRUE(copy.empty()); // NOLINT(bugprone-use-after-move)
        moved.Free();
        EXPECT_EQ(heap.Used(), 20U);
    }
    EXPECT_EQ(heap.Used(), 0U) << "destroyed blocks are given back";
}

TEST(FarHeap, ABudgetRefusesWithoutChangingTheBlock) {
    FarHeap heap(50);
    FarBuffer<uint8_t> block;
    ASSERT_TRUE(block.Resize(heap, 40));
    block[0] = 9;
    EXPECT_FALSE(block.Resize(heap, 51));
    EXPECT_EQ(block.size(), 40U);
    EXPECT_EQ(block[0], 9);
    EXPECT_EQ(heap.Used(), 40U);

    const FarBuffer<uint8_t> copy = block; // 40 more do not fit in the 10 left
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(heap.Used(), 40U);

    EXPECT_FALSE(block.Resize(heap, static_cast<size_t>(-1))) << "no size overflows the count";
    EXPECT_EQ(heap.Used(), 40U);
}

TEST(FarHeap, RecordsComeFromTheHeapOrNotAtAll) {
    struct Record {
        uint8_t bytes[24] = {};
    };
    FarHeap heap(sizeof(Record) + 10);
    Record* first = machine::FarNew<Record>(heap);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(machine::FarNew<Record>(heap), nullptr);
    machine::FarDelete(heap, first);
    EXPECT_EQ(heap.Used(), 0U);
}

} // namespace
