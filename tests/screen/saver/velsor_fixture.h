// velsor started as a user starts it: on a headless machine on its own thread (keys, mouse
// and the virtual clock from the test), or on an offscreen machine on the test's thread, run
// for a number of steps. Both keep the program's SaverState readable from the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gfx/graphics.h"
#include "host/headless/harness.h"
#include "host/offscreen/offscreen_host.h"
#include "machine/machine.h"
#include "saver/velsor.h"

namespace saver_test {

inline constexpr uint32_t kSeed = 1;

// The command line: the program's name, then `options`.
inline std::vector<std::string> VelsorArgs(std::vector<std::string> options) {
    options.insert(options.begin(), "M:\\VELSOR.EXE");
    return options;
}

inline host::headless::HarnessOptions VelsorHarnessOptions() {
    host::headless::HarnessOptions options;
    options.machine.program_name = "VELSOR.EXE";
    return options;
}

// The program on the headless harness. A saver waits after each step, or at delay 0 after each
// picture's budget of steps, and the test's turn comes then; a step limit stops a run that
// would not wait.
class VelsorProgramTest : public ::testing::Test {
protected:
    explicit VelsorProgramTest(host::headless::HarnessOptions options = VelsorHarnessOptions())
        : harness(options) {}

    void StartVelsor(std::vector<std::string> options,
                     std::optional<uint32_t> step_limit = std::nullopt) {
        harness.Start([this, args = VelsorArgs(std::move(options)), step_limit] {
            saver::VelsorRun run;
            run.seed = kSeed;
            run.step_limit = step_limit;
            saver::RunVelsor(args, run, state);
        });
    }

    // Declared before the harness: the program's thread uses it until the harness ends.
    saver::SaverState state;
    host::headless::Harness harness;
};

// The program on an offscreen machine (no mouse, delays take no time), as the snapshot option
// runs it; the graphics library stays bound to the test's thread, so after Run the test can
// call the savers' steps itself.
class OffscreenVelsor {
public:
    OffscreenVelsor() : pc_(host_, Options(), machine::DosConfig{}), machine_scope_(pc_) {}

    // Starts the program and runs `steps` steps; the exit status when it ended by itself.
    std::optional<int> Run(std::vector<std::string> options, uint32_t steps,
                           uint32_t seed = kSeed) {
        saver::VelsorRun run;
        run.seed = seed;
        run.step_limit = steps;
        try {
            saver::VelsorMain(VelsorArgs(std::move(options)), run, state);
        } catch (const host::offscreen::OffscreenExit& end) {
            return end.status;
        }
        return std::nullopt;
    }

    machine::Machine& Pc() { return pc_; }

    saver::SaverState state;

private:
    static machine::MachineOptions Options() {
        machine::MachineOptions options;
        options.mouse_present = false;
        options.program_name = "VELSOR.EXE";
        return options;
    }

    host::offscreen::OffscreenHost host_;
    machine::Machine pc_;
    machine::MachineScope machine_scope_;
    gfx::GraphicsScope graphics_scope_;
};

} // namespace saver_test
