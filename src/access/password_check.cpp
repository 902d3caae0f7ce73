// Asking a record's password, and the flows that clear a record or give it a password of its own
// or the general one. Whenever the general password is needed, the one stored in the MenuState
// is used: a dialog's working copy of it is not in effect before that dialog's Ok.
#include <cstdint>

#include "access/password.h"
#include "machine/machine.h"
#include "ui/message_box.h"
#include "ui/screen_cells.h"
#include "ui/window.h"

namespace access_control {
namespace {

constexpr int kCheckColumn = 20;
constexpr int kCheckRow = 10;

constexpr int kWrongPasswordHelp = 54;
constexpr int kNewPasswordHelp = 55;
constexpr int kMismatchHelp = 56;
constexpr int kNoGeneralHelp = 57;

// The " Change Password " window and what it shows.
constexpr int kChangeTop = 4;
constexpr int kChangeBottom = 16;
constexpr int kChangeLeft = 15;
constexpr int kChangeRight = 65;
constexpr int kWarningColumn = 34;
constexpr int kWarningRow = 6;
constexpr int kTextColumn = 19;
constexpr int kAdviceRow = 8;
constexpr int kConfirmRow = 9;
constexpr int kEntryColumn = 20;
constexpr int kFirstEntryRow = 10;
constexpr int kSecondEntryRow = 11;

constexpr uint8_t kFailureCountMax = 255;

bool GeneralDefined(const MenuState& state) {
    return state.general.generalPassword.kind != shell::kPasswordNone;
}

void WriteAt(int column, int row, const char* text) {
    machine::Pc().Con().GotoXY(column, row);
    ui::PutHotText(text, -1);
}

// A record of kind General with no general password asks nothing; every kind but None and
// General (a damaged file among them) asks the record's own password.
bool NeedsNoQuestion(const MenuState& state, const PasswordRecord* record) {
    return record == nullptr || record->kind == shell::kPasswordNone ||
           (record->kind == shell::kPasswordGeneral && !GeneralDefined(state));
}

void SetPasswordSpecific(PasswordRecord& record) {
    PasswordRecord first;
    if (!EnterPassword(first, kPromptNewPassword, kEntryColumn, kFirstEntryRow)) {
        return;
    }
    WriteAt(kTextColumn, kConfirmRow, "Confirm... retype again");
    PasswordRecord second;
    if (!EnterPassword(second, kPromptNewPassword, kEntryColumn, kSecondEntryRow)) {
        return;
    }
    if (ComparePasswords(first.text.data(), second.text.data())) {
        record.text = first.text;
        record.kind = shell::kPasswordSpecific;
        ui::MessageBox("The new password is now active.", ui::kBoxInformation, kNewPasswordHelp);
    } else {
        ui::MessageBox("Incorrect Match!", ui::kBoxError, kMismatchHelp);
    }
}

void SetPasswordGeneral(const MenuState& state, PasswordRecord& record) {
    if (!GeneralDefined(state)) {
        ui::MessageBox("General Password is not defined!", ui::kBoxError, kNoGeneralHelp);
        return;
    }
    PasswordRecord entry;
    if (EnterPassword(entry, kPromptGeneralPassword, kEntryColumn, kFirstEntryRow) &&
        ComparePasswords(entry.text.data(), state.general.generalPassword.text.data())) {
        record.text = entry.text;
        record.kind = shell::kPasswordGeneral;
    }
}

} // namespace

bool CheckPassword(MenuState& state, const PasswordRecord* record, bool countFailure) {
    if (NeedsNoQuestion(state, record)) {
        return true;
    }
    const bool general = record->kind == shell::kPasswordGeneral;
    const PasswordRecord& wanted = general ? state.general.generalPassword : *record;
    PasswordRecord entry;
    if (EnterPassword(entry, general ? kPromptGeneralPassword : kPromptPassword, kCheckColumn,
                      kCheckRow)) {
        if (ComparePasswords(entry.text.data(), wanted.text.data())) {
            state.failureCount = 0;
            return true;
        }
        ui::MessageBox("This is NOT the right password!", ui::kBoxError, kWrongPasswordHelp);
    }
    // A cancelled entry is a refusal too, without a message.
    if (countFailure && state.failureCount < kFailureCountMax) {
        ++state.failureCount;
    }
    return false;
}

void ClearPassword(MenuState& state, PasswordRecord& record) {
    if (record.kind != shell::kPasswordNone && CheckPassword(state, &record, false)) {
        record.kind = shell::kPasswordNone;
    }
}

void SetPassword(MenuState& state, PasswordRecord& record, uint8_t kind) {
    // A password must be cleared before another is set.
    if (record.kind != shell::kPasswordNone ||
        (kind != shell::kPasswordSpecific && kind != shell::kPasswordGeneral)) {
        return;
    }
    const shell::WindowColours& colours = state.menu.windowColours;
    ui::Window window;
    ui::DialogWindowOpen(window, kChangeTop, kChangeBottom, kChangeLeft, kChangeRight,
                         colours.borderColour, colours.text1Colour, " Change Password ");
    machine::Pc().Con().GotoXY(kWarningColumn, kWarningRow);
    ui::PutHotText("W A R N I N G!", colours.letterColour);
    WriteAt(kTextColumn, kAdviceRow, "Be sure to remember your password.");

    if (kind == shell::kPasswordSpecific) {
        SetPasswordSpecific(record);
    } else {
        SetPasswordGeneral(state, record);
    }

    ui::WindowClose(window);
    ui::WindowFree(&window, 0);
}

} // namespace access_control
