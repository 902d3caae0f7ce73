/*
 * Turns a menu command or a request for a DOS shell into the text of KESTRUN.BAT, then gives way
 * to it. RunCommand gathers the parts, asking for placeholders on the way, and writes the file
 * before it gives up the menu's screen, so a cancel or a failed write leaves the user in the menu.
 * After that the process either ends or runs the file itself.
 */
#include "shell/run_command.h"

#include <string>

#include "browser/shell_word.h"
#include "machine/dos/dos.h"
#include "machine/machine.h"
#include "main_screen/main_screen.h"
#include "menu_model/menu_token.h"
#include "shell/leaving.h"
#include "shell/parameters_dialog.h"
#include "shell/quitting.h"
#include "shell/run_batch.h"
#include "ui/timer.h"

namespace shell {
namespace {

// One placeholder's answer. The command line is the shell code of whoever set the menu up; what
// the user answers goes into it as arguments only, whatever it holds.
std::optional<std::string> AskArguments(MenuState& state, std::string_view prompt,
                                        std::string_view value) {
    const std::optional<std::string> answer = ParametersDialog(state, prompt, value);
    // Only a cancel stops here; an empty answer is still an answer and goes on.
    if (!answer) {
        return std::nullopt;
    }
    return browser::ArgumentsForShell(*answer);
}

} // namespace

void RunCommand(MenuState& state, int i) {
    if (!ConfirmSave(state)) {
        return;
    }
    machine::Dos& dos = machine::Pc().DosServices();
    RunBatch batch;
    batch.comspec = dos.GetEnvironment("COMSPEC").value_or("");
    batch.programDir = state.programDir.View();
    batch.menuToken = EncodeMenuToken(state.menuId.View());
    // Stays 0 for the DOS shell, which therefore gets the return lines and leaves through
    // LeaveProgram.
    uint8_t options = 0;
    if (i == kDosShellCommand) {
        batch.dosShell = true;
    } else {
        const CommandEntry& entry = state.menu.commands[static_cast<size_t>(i)];
        const std::optional<std::string> expanded = ExpandCommandLine(
            entry.commandLine.View(), [&state](std::string_view prompt, std::string_view value) {
                return AskArguments(state, prompt, value);
            });
        if (!expanded) {
            return;
        }
        batch.commandLine = *expanded;
        batch.location = entry.location.View();
        options = entry.optionFlags;
        batch.pause = (options & kOptionPause) != 0;
    }
    const bool quick_run = (options & kOptionQuickRun) != 0;
    const bool exit_to_dos = (options & kOptionExitToDos) != 0;
    // During a quick run this process is still waiting, so return lines would start a second menu
    // inside it.
    batch.returnLines = !quick_run && !exit_to_dos;
    if (!WriteRunBatchFile(state, RunBatchText(batch))) {
        return; // said; the menu stays
    }

    if (quick_run) {
        LeaveScreen(state);
        int status = 0;
        dos.Exec(batch.comspec, {"/C", batch.programDir + kRunBatchName}, status);
        // With both flags set the command still runs from here, and the process ends afterwards
        // instead of redrawing.
        if (exit_to_dos) {
            LeaveProgram(state);
        }
        ui::MarkActivity();
        DrawMainScreen(state);
        return;
    }
    LeaveProgram(state);
}

} // namespace shell
