#include "saver/main_loop.h"

#include "gfx/graphics.h"
#include "machine/bios.h"
#include "machine/machine.h"
#include "saver/savers.h"

namespace saver {
namespace {

using machine::Pc;

constexpr int kSpace = ' ';
constexpr int kFaster = '+';
constexpr int kSlower = '-';
constexpr int kExtendedKey = 0;
constexpr int16_t kFastestKeyDelay = 1; // "+" never goes below this
// A held picture's wait: a key ends it at once, and the mouse is looked at after each.
constexpr uint32_t kHoldWaitMs = 100;

// The BIOS buffer's pointers, read directly: a pass with no key costs almost nothing.
bool KeyWaiting() {
    // The buffer is empty when head and tail are equal.
    return Pc().PeekWord(machine::kBiosDataSegment, machine::kBdaKeyboardHead) !=
           Pc().PeekWord(machine::kBiosDataSegment, machine::kBdaKeyboardTail);
}

// After a step: its delay, or at delay 0 the wait for the next picture once the saver's budget
// of steps for this one is drawn. Both end early on a key, and on the mouse when it ends the
// saver, so that the saver stops at once.
void PaceStep(SaverState& state) {
    const machine::Machine::WaitEnd end = state.mouseCheck != 0
                                              ? machine::Machine::WaitEnd::KeyOrMouse
                                              : machine::Machine::WaitEnd::Key;
    if (state.stepDelay > 0) {
        state.steps_this_frame = 0;
        Pc().DelayUntilInput(static_cast<uint32_t>(state.stepDelay), end);
        return;
    }
    state.steps_this_frame = static_cast<uint16_t>(state.steps_this_frame + 1);
    if (state.steps_this_frame >= kStepsPerFrame[state.current]) {
        state.steps_this_frame = 0;
        Pc().WaitForFrame(end);
    }
}

} // namespace

void TakeKey(SaverState& state, int key) {
    switch (key) {
    case kSpace:
        gfx::setbkcolor(0);
        gfx::cleardevice();
        // SelectSaver loads the next saver's default delay, so changes made with "+" or "-" do not
        // carry over.
        SelectSaver(state, (state.current + 1) % kSaverCount);
        break;
    case kFaster:
        // A delay of 0, the default of saver 3, also fails this test and stays 0.
        if (state.stepDelay > kFastestKeyDelay) {
            state.stepDelay = Int16(state.stepDelay - 1);
        }
        break;
    case kSlower:
        if (state.stepDelay < kMaxDelay) {
            state.stepDelay = Int16(state.stepDelay + 1);
        }
        break;
    case kExtendedKey:
        Pc().ReadKey(); // the scan code
        state.quitRequested = 1;
        break;
    default:
        state.quitRequested = 1;
        break;
    }
}

bool MouseMoved(const SaverState& state) {
    machine::MouseRegisters registers;
    registers.ax = machine::kMouseGetState;
    Pc().MouseInterrupt(registers);
    return registers.bx != 0 || Int16(registers.cx) != state.mouseStartX ||
           Int16(registers.dx) != state.mouseStartY;
}

LoopEnd MainLoop(SaverState& state, std::optional<uint32_t> step_limit) {
    uint32_t steps = 0;
    while (state.quitRequested == 0) {
        if (step_limit && steps == *step_limit) {
            return LoopEnd::StepLimit;
        }
        if (KeyWaiting()) {
            TakeKey(state, Pc().ReadKey());
            if (state.quitRequested != 0) {
                break; // the key ends the saver at once: no step follows it
            }
        }
        if (state.current != kKaleidoscope) {
            gfx::setcolor(state.random.Random(gfx::getmaxcolor()) + 1);
        }
        RunSaverStep(state);
        ++steps;
        ++state.steps_drawn;
        PaceStep(state);
        if (state.mouseCheck != 0 && MouseMoved(state)) {
            break;
        }
    }
    return LoopEnd::Quit;
}

void HoldPicture(const SaverState& state) {
    const machine::Machine::WaitEnd end = state.mouseCheck != 0
                                              ? machine::Machine::WaitEnd::KeyOrMouse
                                              : machine::Machine::WaitEnd::Key;
    while (!KeyWaiting() && !(state.mouseCheck != 0 && MouseMoved(state))) {
        Pc().DelayUntilInput(kHoldWaitMs, end);
    }
    if (KeyWaiting() && Pc().ReadKey() == kExtendedKey) {
        Pc().ReadKey(); // the scan code
    }
}

} // namespace saver
