#include "saver/snapshot.h"

#include "gfx/graphics.h"
#include "saver/saver_state.h"
#include "saver/velsor.h"

namespace saver {

void DrawSnapshot(const SnapshotOptions& options) {
    // The library's colours and fill style are the program's own; the pixels and the palette
    // stay in the adapter when the scope ends.
    gfx::GraphicsScope graphics;
    SaverState state;
    VelsorRun run;
    run.seed = options.seed;
    run.step_limit = options.steps;
    VelsorMain(options.args, run, state);
}

} // namespace saver
