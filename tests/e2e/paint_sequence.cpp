/*
 * Turns a seed and a number of random writes into batches of text-cell writes, and replays those
 * batches into an array to get the final cells. The result depends on nothing but the two
 * arguments, so one process can perform the writes while another predicts the outcome. Order
 * carries meaning throughout: a later write to a cell replaces an earlier one, and the random
 * phase uses up its generator in a fixed sequence.
 */
#include "paint_sequence.h"

namespace e2e {
namespace {

constexpr int kCells = 2000;
constexpr int kColumns = 80;
constexpr int kFinalCells = 512;
constexpr int kFinalBatch = 32;
constexpr uint32_t kMaxBatch = 16;

// splitmix64: the same numbers on every platform and standard library.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}
    uint32_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
    }

private:
    uint64_t state_;
};

// A permutation of 0-255 that depends on the seed (odd multipliers are bijections mod 256).
uint8_t Permute(uint32_t value, uint32_t seed) {
    return static_cast<uint8_t>(value * 73u + seed * 31u + 11u);
}

// Builds the write for one cell: index 81 with attribute 1Fh and character 41h becomes offset 162
// and value 1F41h.
PaintWrite At(int cell_index, uint8_t attr, uint8_t character) {
    return {static_cast<uint16_t>(cell_index * 2), static_cast<uint16_t>(attr << 8 | character)};
}

} // namespace

std::vector<PaintBatch> PaintBatches(uint32_t seed, int random_writes) {
    std::vector<PaintBatch> batches;
    for (int row = 0; row < kCells / kColumns; ++row) {
        PaintBatch batch;
        for (int column = 0; column < kColumns; ++column) {
            const int index = row * kColumns + column;
            const auto value = static_cast<uint32_t>(index);
            // Since 167 is odd, 256 consecutive cells get 256 different attributes. With seed 1,
            // cell 2 gets 2 * 167 + 1 = 335, which wraps to 4Fh.
            batch.push_back(
                At(index, static_cast<uint8_t>(value * 167u + seed), static_cast<uint8_t>(value)));
        }
        batches.push_back(batch);
    }
    Random random(seed);
    int left = random_writes < 0 ? 0 : random_writes;
    while (left > 0) {
        const int size = static_cast<int>(random.Next() % kMaxBatch) + 1;
        PaintBatch batch;
        // The size is drawn without regard to what is left, so the last batch may be cut short: 3
        // left and a size of 9 give 3 writes.
        for (int i = 0; i < size && left > 0; ++i, --left) {
            // Separate statements fix the order of the two draws; as arguments of one call it
            // would be unspecified.
            const auto index = static_cast<int>(random.Next() % kCells);
            const uint32_t value = random.Next();
            batch.push_back(
                At(index, static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)));
        }
        batches.push_back(batch);
    }
    for (int first = 0; first < kFinalCells; first += kFinalBatch) {
        PaintBatch batch;
        for (int index = first; index < first + kFinalBatch; ++index) {
            const auto value = static_cast<uint32_t>(index & 0xFF);
            // With seed 7, cell 0 gets character 0 and attribute 7 * 31 + 11 = E4h; cell 256 gets
            // the two swapped.
            if (index < 256) {
                batch.push_back(At(index, Permute(value, seed), static_cast<uint8_t>(value)));
            } else {
                batch.push_back(At(index, static_cast<uint8_t>(value), Permute(value, seed)));
            }
        }
        batches.push_back(batch);
    }
    return batches;
}

std::array<uint16_t, 2000> PaintedScreen(uint32_t seed, int random_writes) {
    std::array<uint16_t, 2000> cells{};
    for (const PaintBatch& batch : PaintBatches(seed, random_writes)) {
        for (const PaintWrite& write : batch) {
            cells[write.offset / 2u] = write.cell;
        }
    }
    return cells;
}

} // namespace e2e
