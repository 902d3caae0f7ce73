/*
 * Replaces the batch file that is run after the process ends, and ends the process only after that
 * step.
 */
#include "shell/quitting.h"

#include <span>
#include <string>
#include <string_view>

#include "machine/dos/dos.h"
#include "machine/machine.h"
#include "shell/leaving.h"

namespace shell {
namespace {

// One line, with no line end.
constexpr std::string_view kQuitLine = "@Echo Thanks for using Ombrelin.";

} // namespace

void WriteRunBatchFile(const MenuState& state, std::string_view text) {
    machine::Dos& dos = machine::Pc().DosServices();
    const std::string path = std::string(state.programDir.View()) + kRunBatchName;
    uint16_t handle = 0;
    if (dos.Create(path, 0, handle) != machine::kDosOk) {
        return;
    }
    size_t done = 0;
    dos.Write(handle, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), done);
    dos.Close(handle);
}

// Overwriting matters here: a command that an earlier RunCommand left in the file would otherwise
// run again after quitting.
void WriteQuitBatch(MenuState& state) { WriteRunBatchFile(state, kQuitLine); }

void QuitNow(MenuState& state) {
    // A false answer returns before the batch file is touched, so the menu simply goes on.
    if (!ConfirmSave(state)) {
        return;
    }
    WriteQuitBatch(state);
    LeaveProgram(state);
}

} // namespace shell
