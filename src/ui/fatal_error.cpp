#include "ui/fatal_error.h"

#include "ui/toolkit.h"

namespace ui {
namespace {

constexpr uint8_t kFatalAttr = 0x8F;
constexpr uint32_t kFatalToneHz = 1000;
constexpr uint32_t kFatalToneMs = 500;
constexpr int kFatalStatus = 255;

} // namespace

void FatalError(FatalCode code) {
    machine::Machine& pc = Tk().machine;
    machine::Console& console = pc.Con();
    console.SetTextAttr(kFatalAttr);
    // The message belongs at the screen's corner even when a text window is set.
    console.Window(1, 1, machine::kScreenColumns, machine::kScreenRows);
    console.GotoXY(1, 1);
    console.Printf("Error %x.", static_cast<unsigned>(code));
    pc.Sound(kFatalToneHz);
    pc.Delay(kFatalToneMs);
    pc.NoSound();
    pc.Exit(kFatalStatus);
}

} // namespace ui
