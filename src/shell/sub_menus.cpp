/*
 * Moves through the menu tree by editing the id in the shared state and reloading. Letters in the
 * id are the path down, and its first '0' marks the depth. Both moves go through ConfirmSave
 * first, because LoadMenu replaces the menu block, and redraw afterwards.
 */
#include "shell/sub_menus.h"

#include <string>

#include "access/password.h"
#include "machine/dos/dos.h"
#include "machine/machine.h"
#include "main_screen/main_screen.h"
#include "settings_handover/settings_handover.h"
#include "shell/leaving.h"
#include "shell/quitting.h"
#include "shell/run_batch.h"
#include "ui/message_box.h"
#include "ui/screen_cells.h"
#include "ui/timer.h"

namespace shell {
namespace {

constexpr int kDeepest = 4;

} // namespace

int MenuDepth(const MenuState& state) {
    const std::string_view id = state.menuId.View();
    const size_t zero = id.find('0');
    // A000 gives 1 and AC00 gives 2; an id without a '0' is full.
    return zero == std::string_view::npos ? kDeepest : static_cast<int>(zero);
}

void OpenSubMenu(MenuState& state, int i) {
    if (!ConfirmSave(state)) {
        return;
    }
    const int depth = MenuDepth(state);
    if (depth >= kDeepest) {
        return;
    }
    // Set before LoadMenu, which builds the file name from the id and titles a menu without a
    // readable file after the selected command of the parent block still in memory. At depth 1, i
    // = 2 turns A000 into AC00.
    state.selected = static_cast<int16_t>(i);
    state.menuId.bytes[static_cast<size_t>(depth)] = static_cast<char>('A' + i);
    LoadMenu(state);
    DrawMainScreen(state);
}

void GoBack(MenuState& state) {
    if (!ConfirmSave(state)) {
        return;
    }
    const int depth = MenuDepth(state);
    if (depth > 0) {
        state.menuId.bytes[static_cast<size_t>(depth - 1)] = '0';
        // After a No to saving, this clears menuModified but generalModified stays set, so the
        // next move asks again.
        LoadMenu(state);
        DrawMainScreen(state);
        return;
    }
    if (ui::QuestionBox("Do you really want to quit?", nullptr, kQuitHelpTopic, ui::kBoxWarning) !=
        ui::kAnswerYes) {
        return;
    }
    if (state.general.protectionLevel != kProtectionLow &&
        !access_control::CheckPassword(state, &state.general.generalPassword, false)) {
        return;
    }
    WriteQuitBatch(state);
    LeaveProgram(state);
}

void ShellHere(MenuState& state) {
    LeaveScreen(state);
    ui::PutHotText(kExitHint, -1);
    // The interpreter starts at the text cursor: its prompt goes on the next row, as after the
    // batch file's Echo of the hint.
    machine::Pc().Con().Write("\r\n");
    machine::Dos& dos = machine::Pc().DosServices();
    // Without COMSPEC no interpreter runs and the menu is just redrawn.
    if (const std::optional<std::string> comspec = dos.GetEnvironment("COMSPEC")) {
        int status = 0;
        dos.Exec(*comspec, {}, status);
    }
    ui::MarkActivity();
    ApplyMouseSettings(state);
    DrawMainScreen(state);
}

} // namespace shell
