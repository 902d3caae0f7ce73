// A picture of a saver drawn offscreen: velsor run for a fixed number of steps from a fixed
// seed, so that the same command line always gives the same picture. The program's snapshot
// option and the tests that compare pictures both draw through here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace saver {

inline constexpr uint32_t kDefaultSnapshotSteps = 500;
inline constexpr uint32_t kDefaultSnapshotSeed = 1;

struct SnapshotOptions {
    // velsor's own command line, the program's name first, in code page 437.
    std::vector<std::string> args;
    uint32_t seed = kDefaultSnapshotSeed;
    uint32_t steps = kDefaultSnapshotSteps;
};

// Runs velsor on the calling thread's machine until `steps` steps are drawn, then returns with
// the picture in the machine's graphics adapter. The machine should have no mouse driver (a
// move would end the saver) and a clock that delays do not hold up. A program that ends by
// itself first (the usage screen, a graphics failure) ends through the machine's Exit.
void DrawSnapshot(const SnapshotOptions& options);

} // namespace saver
