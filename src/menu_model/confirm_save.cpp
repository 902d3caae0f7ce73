// The question before leaving the current menu or the program: save changed data, leave it
// unsaved, or stay. A save that fails is said, and the question is asked again, so that a
// change is never lost without the user choosing No.
#include "menu_model/file_errors.h"
#include "menu_model/menu_state.h"
#include "ui/message_box.h"

namespace shell {
namespace {

constexpr ui::BoxHelpTopic kConfirmSaveHelpTopic = 59;

} // namespace

bool SaveChanges(MenuState& state) {
    machine::DosError error = machine::kDosOk;
    if (state.menuModified != 0) {
        error = SaveMenu(state);
    }
    if (state.generalModified != 0) {
        const machine::DosError general = SaveGeneral(state);
        error = error != machine::kDosOk ? error : general;
    }
    if (error != machine::kDosOk) {
        ReportSaveFailure(error);
        return false;
    }
    return true;
}

bool ConfirmSave(MenuState& state) {
    if (state.generalModified == 0 && state.menuModified == 0) {
        return true;
    }
    // With autoSave the answer is Yes, unasked, as long as the save works.
    if (state.general.autoSave != 0 && SaveChanges(state)) {
        return true;
    }
    for (;;) {
        switch (ui::QuestionBox("Data has been modified. Save before quit?", nullptr,
                                kConfirmSaveHelpTopic, ui::kBoxWarning)) {
        case ui::kAnswerYes:
            if (SaveChanges(state)) {
                return true;
            }
            break; // said in an Error box; the question again
        case ui::kAnswerNo:
            return true; // unsaved, and the flags stay set
        default:
            return false; // Cancel: nothing saved, the caller drops its action
        }
    }
}

} // namespace shell
