#include "ui/toolkit.h"

#include <cassert>

#include "ui/mouse.h"
#include "ui/timer.h"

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
    tk.VideoSegment = mode == machine::kVideoModeMonoText ? machine::kMonoTextSegment
                                                          : machine::kColourTextSegment;
    MouseInit();
    // The tick count starts with the machine, not at midnight: put the previous press far enough
    // in the past that the first press of a run is never taken for a double click.
    tk.MouseState.lastPressTime = ReadFineTicks() - kMaxDoubleClickDelay - 1;
}

void OpenHelpPage(int16_t topic) {
    const Toolkit& tk = Tk();
    if (topic != -1 && tk.ShowHelp) {
        tk.ShowHelp(static_cast<uint8_t>(topic & 0xFF));
    }
}

} // namespace ui
