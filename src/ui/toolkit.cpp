#include "ui/toolkit.h"

#include <cassert>

#include "ui/mouse.h"

namespace ui {
namespace {

thread_local Toolkit* current_toolkit = nullptr;

} // namespace

Toolkit& Tk() {
    assert(current_toolkit != nullptr && "no toolkit is bound to this thread");
    return *current_toolkit;
}

ToolkitScope::ToolkitScope(machine::Machine& pc) : toolkit_(pc), previous_(current_toolkit) {
    current_toolkit = &toolkit_;
}

ToolkitScope::~ToolkitScope() { current_toolkit = previous_; }

void ToolkitSetUp() {
    Toolkit& tk = Tk();
    const uint8_t mode = tk.machine.PeekByte(machine::kBiosDataSegment, machine::kBdaVideoMode);
    tk.VideoSegment =
        mode == machine::kVideoModeMonoText ? machine::kMonoTextSegment : machine::kColourTextSegment;
    MouseInit();
}

} // namespace ui
