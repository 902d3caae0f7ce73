// The per-program state of the library, bound to the calling thread like the machine itself,
// so that every program on the headless test machine has fresh colours, fill style and error.
#include <cassert>

#include "gfx/graphics.h"
#include "gfx/graphics_context.h"
#include "machine/machine.h"

namespace gfx {

struct GraphicsScope::State : GraphicsContext {};

namespace {
thread_local GraphicsContext* current_context = nullptr;
} // namespace

const GraphicsDriver kEgaVgaDriver{"EGAVGA"};

GraphicsScope::GraphicsScope()
    : state_(new State()), previous_(static_cast<State*>(current_context)) {
    current_context = state_;
}

GraphicsScope::~GraphicsScope() {
    current_context = previous_;
    delete state_;
}

GraphicsScope::State& Current() {
    assert(current_context != nullptr && "no GraphicsScope is alive on this thread");
    return *static_cast<GraphicsScope::State*>(current_context);
}

GraphicsContext& Context() { return Current(); }

GraphicsContext* DrawingContext() {
    GraphicsContext& context = Context();
    if (!context.active) {
        context.error = kGrNoInitGraph;
        return nullptr;
    }
    return &context;
}

uint8_t* Framebuffer() { return machine::Pc().Graphics().Pixels(); }

void MarkDrawn() { machine::Pc().Graphics().Drawn(); }

} // namespace gfx
