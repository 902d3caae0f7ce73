// The question before leaving the current menu or the program: save changed data, leave it
// unsaved, or stay.
#include "shell/state/menu_state.h"
#include "ui/message_box.h"

namespace shell {
namespace {

constexpr ui::BoxHelpTopic kConfirmSaveHelpTopic = 59;

} // namespace

bool ConfirmSave(MenuState& state) {
    if (state.generalModified == 0 && state.menuModified == 0) {
        return true;
    }
    // With autoSave the answer is Yes, unasked.
    const ui::KeyCode answer =
        state.general.autoSave != 0
            ? ui::kAnswerYes
            : ui::QuestionBox("Data has been modified. Save before quit?", nullptr,
                              kConfirmSaveHelpTopic, ui::kBoxWarning);
    switch (answer) {
    case ui::kAnswerYes:
        if (state.menuModified != 0) {
            SaveMenu(state);
        }
        if (state.generalModified != 0) {
            SaveGeneral(state);
        }
        return true;
    case ui::kAnswerNo:
        return true; // unsaved, and the flags stay set
    default:
        return false; // Cancel: nothing saved, the caller drops its action
    }
}

} // namespace shell
