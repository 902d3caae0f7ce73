// A picture of a saver drawn offscreen: velsor run for a fixed number of steps from a fixed
// seed, so that the same command line always gives the same picture. The program's snapshot
// option and the tests that compare pictures both draw through here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace saver {

inline constexpr uint32_t kDefaultSnapshotSteps = 500;
inline constexpr uint32_t kDefaultSnapshotSeed = 1;
// The most steps a snapshot may ask for: a few seconds of drawing for the slowest saver, well
// past the point where every saver's picture has filled in.
inline constexpr uint32_t kMaxSnapshotSteps = 100000;

// The host options that come first on velsor's command line, before its own options:
//   --snapshot=FILE.png  draw offscreen into FILE.png instead of in the terminal
//   --steps=N            the steps drawn for the snapshot, 0 to kMaxSnapshotSteps
//   --seed=S             the random generator's seed instead of the time of day
struct HostOptions {
    std::optional<std::string> snapshot;
    std::optional<uint32_t> steps;
    std::optional<uint32_t> seed;
};

// Takes the host options off the front of `args` (after the program's name) into `options`;
// the message for the first one it does not know or cannot read, nothing when all were read.
std::optional<std::string> TakeHostOptions(std::vector<std::string>& args, HostOptions& options);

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
