// The question before leaving the current menu or the program: save changed data, leave it
// unsaved, or stay.
#include "shell/state/menu_state.h"

namespace shell {
namespace {

enum class SaveAnswer : uint8_t { Yes, No, Cancel };

// "Data has been modified. Save before quit?" in a warning question box (help topic 59) with
// ~Yes, ~No and Cancel. The question box arrives with the toolkit's message boxes; until then
// the answer is No, which goes on without saving and keeps the modified flags, so nothing is
// written that the user did not agree to.
SaveAnswer AskToSave() { return SaveAnswer::No; }

} // namespace

bool ConfirmSave(MenuState& state) {
    if (state.generalModified == 0 && state.menuModified == 0) {
        return true;
    }
    const SaveAnswer answer = state.general.autoSave != 0 ? SaveAnswer::Yes : AskToSave();
    switch (answer) {
    case SaveAnswer::Cancel:
        return false;
    case SaveAnswer::Yes:
        if (state.menuModified != 0) {
            SaveMenu(state);
        }
        if (state.generalModified != 0) {
            SaveGeneral(state);
        }
        return true;
    case SaveAnswer::No:
        return true;
    }
    return true;
}

} // namespace shell
