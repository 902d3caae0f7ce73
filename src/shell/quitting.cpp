#include "shell/quitting.h"

#include <span>
#include <string>
#include <string_view>

#include "machine/dos/dos.h"
#include "machine/machine.h"
#include "menu_model/file_errors.h"
#include "shell/leaving.h"

namespace shell {
namespace {

// One line, with no line end.
constexpr std::string_view kQuitLine = "@Echo Thanks for using Ombrelin.";

} // namespace

bool WriteRunBatchFile(const MenuState& state, std::string_view text) {
    machine::Dos& dos = machine::Pc().DosServices();
    const std::string path = std::string(state.programDir.View()) + kRunBatchName;
    uint16_t handle = 0;
    // The launcher reads it as soon as the menu has ended and removes it: it is put in place
    // whole, but not forced onto the disk.
    machine::DosError error = dos.Create(path, 0, handle, {.transient = true});
    if (error == machine::kDosOk) {
        size_t done = 0;
        error = dos.Write(
            handle, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), done);
        // Closing puts the new file in place only when it is whole, and says when it is not.
        const machine::DosError closed = dos.Close(handle);
        error = error != machine::kDosOk ? error : closed;
    }
    if (error != machine::kDosOk) {
        ReportFileFailure("write", kRunBatchName, error);
        return false;
    }
    return true;
}

void WriteQuitBatch(MenuState& state) {
    // Without it the farewell is all that is lost: the user still leaves, having been told.
    static_cast<void>(WriteRunBatchFile(state, kQuitLine));
}

void QuitNow(MenuState& state) {
    // A false answer returns before the batch file is touched, so the menu simply goes on.
    if (!ConfirmSave(state)) {
        return;
    }
    WriteQuitBatch(state);
    LeaveProgram(state);
}

} // namespace shell
