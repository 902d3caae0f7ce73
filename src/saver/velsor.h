// The saver program: its start (mouse test, command line, graphics), its main loop and its
// end. The caller binds the machine (machine::MachineScope) to the calling thread, and the
// graphics library (gfx::GraphicsScope) too unless RunVelsor binds it, and keeps the program's
// state, so that it can be looked at from outside while the program waits and after it
// returned.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "saver/saver_state.h"

namespace saver {

// How a run is driven from outside the program.
struct VelsorRun {
    // The random generator's seed; nothing to seed it from the time of day, as the program
    // does by itself.
    std::optional<uint32_t> seed;
    // After this many steps the main loop stops and VelsorMain returns with graphics still on,
    // so that the caller can take a picture of the screen; nothing to run until a key or the
    // mouse ends it.
    std::optional<uint32_t> step_limit;
    // At the step limit, keep the picture on screen until a key (or the mouse, when it ends the
    // saver) and then end as the saver ends, instead of returning: a picture that can be made
    // again exactly, shown in a terminal.
    bool hold_at_limit = false;
};

// Runs velsor with its command line (the program's name first, in code page 437). Ends the
// program: status 0 after the usage screen or at the end of the main loop, 1 when graphics
// cannot start. Returns only when the step limit was reached.
void VelsorMain(const std::vector<std::string>& args, const VelsorRun& run, SaverState& state);

// VelsorMain with a graphics library of its own, bound to the calling thread for the run: how
// the program's main() and the tests that start it as a user does run it. The pixels and the
// palette stay in the machine's adapter when it returns.
void RunVelsor(const std::vector<std::string>& args, const VelsorRun& run, SaverState& state);

} // namespace saver
