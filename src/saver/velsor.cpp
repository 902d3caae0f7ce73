#include "saver/velsor.h"

#include <span>

#include "gfx/graphics.h"
#include "machine/bios.h"
#include "machine/dos/dos.h"
#include "machine/machine.h"
#include "saver/command_line.h"
#include "saver/main_loop.h"
#include "saver/savers.h"
#include "saver/text_screens.h"

namespace saver {
namespace {

using machine::Pc;

// BX is preset to this before the mouse test: a driver always overwrites it with its buttons
// (0 to 7); with no driver installed the registers come back as they went in.
constexpr uint16_t kNoDriverMark = 10;
constexpr int16_t kFirstStep = 10;

// A mouse driver that answers makes the mouse end the saver; its position now is the one
// later positions are compared with. The driver is not reset.
void TestMouse(SaverState& state) {
    machine::MouseRegisters registers;
    registers.ax = machine::kMouseGetState;
    registers.bx = kNoDriverMark;
    Pc().MouseInterrupt(registers);
    if (registers.bx != kNoDriverMark) {
        state.mouseStartX = Int16(registers.cx);
        state.mouseStartY = Int16(registers.dx);
        state.mouseCheck = 1;
    }
}

uint32_t SecondsOfDay() {
    const machine::DosTime time = Pc().DosServices().GetTime();
    return uint32_t{time.hour} * 3600u + uint32_t{time.minute} * 60u + time.second;
}

// Graphics mode through the built-in EGA/VGA driver, or the failure screen.
void StartGraphics() {
    const int registered = gfx::registerbgidriver(gfx::kEgaVgaDriver);
    if (registered < 0) {
        FailGraphics(registered);
    }
    int driver = gfx::kDetect;
    int mode = 0;
    gfx::detectgraph(&driver, &mode);
    gfx::initgraph(&driver, &mode, "");
    const int result = gfx::graphresult();
    if (result != gfx::kGrOk) {
        FailGraphics(result);
    }
}

} // namespace

void VelsorMain(const std::vector<std::string>& args, const VelsorRun& run, SaverState& state) {
    TestMouse(state);
    const std::span<const std::string> arguments =
        args.empty() ? std::span<const std::string>() : std::span(args).subspan(1);
    if (ReadCommandLine(arguments, state) == CommandLine::Usage) {
        ShowUsage();
    }
    FixDelay(state);
    state.stepCounter =
        state.current == kKaleidoscope || state.current == kGraphicDemo1 ? kFreshStartCounter : 0;
    state.patternLength = kFirstPatternLength;

    StartGraphics();
    state.random.Seed(run.seed ? *run.seed : SecondsOfDay());
    state.stepX = state.stepY = kFirstStep;
    state.maxX = Int16(gfx::getmaxx());
    state.maxY = Int16(gfx::getmaxy());
    state.centreX = Int16((state.maxX + 1) / 2);
    state.centreY = Int16((state.maxY + 1) / 2);
    // Keys typed before this point never reach the saver.
    EmptyKeyboardBuffer();

    if (MainLoop(state, run.step_limit) == LoopEnd::StepLimit) {
        if (!run.hold_at_limit) {
            return;
        }
        HoldPicture(state);
    }
    gfx::closegraph();
    ShowBanner();
    Pc().Exit(0);
}

void RunVelsor(const std::vector<std::string>& args, const VelsorRun& run, SaverState& state) {
    gfx::GraphicsScope graphics;
    VelsorMain(args, run, state);
}

} // namespace saver
