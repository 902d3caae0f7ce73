// The " Password " dialog, three choices that clear a record or give it a password, and the
// " General Password " dialog that defines or removes the general password. Both work on the
// record they are given: the caller's Ok decides whether a change lasts.
#include <array>
#include <cstdint>

#include "access/password.h"
#include "access/row_choice.h"
#include "machine/machine.h"
#include "ui/keyboard.h"
#include "ui/message_box.h"
#include "ui/mouse.h"
#include "ui/regions.h"
#include "ui/screen_cells.h"
#include "ui/window.h"

namespace access_control {
namespace {

constexpr int kPasswordDialogHelp = 50;
constexpr int kWrongPasswordHelp = 54;
constexpr int kNewPasswordHelp = 55;
constexpr int kMismatchHelp = 56;

// WaitForRowKey and RowOfKey read `letter` and `alt_letter` by name, so a rename here must be made
// in those templates too.
struct Choice {
    const char* label;
    ui::KeyCode letter;
    ui::KeyCode alt_letter;
};

// In kind order: the choice on row y + 2 + k is kind k.
constexpr std::array<Choice, 3> kChoices = {{
    {"( ) ~None", 'N', ui::kKeyAltN},
    {"( ) ~Specific", 'S', ui::kKeyAltS},
    {"( ) ~General", 'G', ui::kKeyAltG},
}};

constexpr int kDialogWidth = 25;
constexpr int kDialogHeight = 6;
constexpr int kFirstChoiceRow = 2;
constexpr int kLabelIndent = 5;
// The label starts at x + 5 with "(", so the mark falls on the blank between the brackets at x +
// 6. With x = 10 the bracket is at 15, the mark at 16 and the clickable cells run from 14 to 21.
// Move the indents together.
constexpr int kMarkIndent = 6;
constexpr int kRegionIndent = 4;
constexpr int kRegionEnd = 21;
constexpr uint16_t kChoiceRegionFlags = ui::REGION_LEFT | ui::REGION_HIGHLIGHT;

// The " General Password " window.
constexpr int kGeneralTop = 4;
constexpr int kGeneralBottom = 14;
constexpr int kGeneralLeft = 15;
constexpr int kGeneralRight = 65;
constexpr int kGeneralTextColumn = 19;
constexpr int kGeneralTextRow = 6;
constexpr int kGeneralConfirmRow = 7;
constexpr int kGeneralEntryColumn = 20;
constexpr int kGeneralFirstEntryRow = 8;
// One row below the first entry box, which is closed by then. The box covers rows 9 to 13, so it
// stays above the window's bottom row 14 and leaves the confirm text on row 7 readable.
constexpr int kGeneralSecondEntryRow = 9;

void WriteAt(int column, int row, const char* text) {
    machine::Pc().Con().GotoXY(column, row);
    ui::PutHotText(text, -1);
}

// The "*" on the row of the record's kind, a blank on the others.
void DrawMark(int x, int y, uint8_t kind) {
    ui::MouseHide();
    for (size_t k = 0; k < kChoices.size(); ++k) {
        const int row = y + kFirstChoiceRow + static_cast<int>(k);
        // Only the character byte is written, so the cell keeps its colours. A kind above 2
        // matches no row and leaves all three blank.
        ui::VideoPokeByte(ui::CellOffset(x + kMarkIndent, row), k == kind ? '*' : ' ');
    }
    ui::MouseShow();
}

// The old password is checked against the record passed in, not the one in the MenuState. Success
// changes only the kind and the stored text stays behind, so readers must test the kind first. A
// wrong entry does not touch failureCount.
void RemoveGeneral(PasswordRecord& general) {
    WriteAt(kGeneralTextColumn, kGeneralTextRow, "Type 'Old' General Password...");
    // EnterPassword overwrites the text of the record it is given even when the password is wrong,
    // so the entry needs a record of its own.
    PasswordRecord entry;
    if (!EnterPassword(entry, kPromptGeneralPassword, kGeneralEntryColumn, kGeneralFirstEntryRow)) {
        return;
    }
    if (ComparePasswords(entry.text.data(), general.text.data())) {
        general.kind = shell::kPasswordNone;
    } else {
        ui::MessageBox("This is NOT the right password!", ui::kBoxError, kWrongPasswordHelp);
    }
}

// Both entries go into local records and `general` is written only after they match, so cancelling
// either box or mistyping leaves it unchanged. Comparing stored forms works because the same
// password always hashes to the same text.
void DefineGeneral(PasswordRecord& general) {
    WriteAt(kGeneralTextColumn, kGeneralTextRow, "Enter New General Password...");
    PasswordRecord first;
    if (!EnterPassword(first, kPromptNewPassword, kGeneralEntryColumn, kGeneralFirstEntryRow)) {
        return;
    }
    WriteAt(kGeneralTextColumn, kGeneralConfirmRow, "Confirm... retype again");
    PasswordRecord second;
    if (!EnterPassword(second, kPromptNewPassword, kGeneralEntryColumn, kGeneralSecondEntryRow)) {
        return;
    }
    if (ComparePasswords(first.text.data(), second.text.data())) {
        general.text = first.text;
        general.kind = shell::kPasswordGeneral;
        ui::MessageBox("The General Password is now active.", ui::kBoxInformation,
                       kNewPasswordHelp);
    } else {
        ui::MessageBox("Incorrect Match!", ui::kBoxError, kMismatchHelp);
    }
}

} // namespace

// Choices act on `record` at once, and the dialog stays open for another. Enter and Esc both just
// close it; neither undoes a change already made.
void PasswordDialog(MenuState& state, int x, int y, PasswordRecord& record) {
    const shell::WindowColours& colours = state.menu.windowColours;
    ui::Window window;
    ui::DialogWindowOpen(window, y, y + kDialogHeight, x, x + kDialogWidth, colours.borderColour,
                         colours.text1Colour, " Password ");
    const ui::HotkeyColourScope hotkey_colour(colours.passwordLetterColour);

    ui::RegionList regions;
    ui::RegionListInit(regions);
    for (size_t k = 0; k < kChoices.size(); ++k) {
        const int row = y + kFirstChoiceRow + static_cast<int>(k);
        WriteAt(x + kLabelIndent, row, kChoices[k].label);
        ui::ScreenRegion region;
        ui::RegionInit(region, static_cast<uint8_t>(row), static_cast<uint8_t>(row),
                       static_cast<uint8_t>(x + kRegionIndent),
                       static_cast<uint8_t>(x + kRegionEnd), kChoiceRegionFlags,
                       colours.selectionBar.Get());
        // Regions must be added in kChoices order, because the index of the clicked region is used
        // as the row index. With y = 5 the rows are 7, 8 and 9: a click on row 8 gives index 1,
        // then the letter 'S', then kind Specific.
        ui::RegionListAdd(regions, region);
    }

    for (bool done = false; !done;) {
        // Redrawn on every pass, so the mark follows what the record holds now, even when a choice
        // was refused.
        DrawMark(x, y, record.kind);
        ui::MouseShowTimes(5);
        const ui::KeyCode key = WaitForRowKey(window, regions, kChoices);
        // The row number doubles as the kind, which is why kind constants serve as case labels. A
        // key that picks no row gives -1 and reaches the default branch.
        switch (RowOfKey(key, kChoices)) {
        case shell::kPasswordNone:
            ClearPassword(state, record);
            continue;
        case shell::kPasswordSpecific:
            // Returns at once unless the kind is None, so going from General to Specific takes two
            // steps: choose None and give the password, then choose Specific.
            SetPassword(state, record, shell::kPasswordSpecific);
            continue;
        case shell::kPasswordGeneral:
            SetPassword(state, record, shell::kPasswordGeneral);
            continue;
        default:
            break;
        }
        // A click outside the window arrives here as Esc too.
        if (key == ui::kKeyEnter || key == ui::kKeyEsc) {
            done = true;
        } else if (key == ui::kKeyF1) {
            ui::OpenHelpPage(kPasswordDialogHelp);
        }
    }

    ui::RegionListFree(regions);
    ui::WindowClose(window);
    ui::WindowFree(&window, 0);
}

// One opening does one thing: an existing password is removed, a missing one is defined. Replacing
// a password therefore takes two openings.
void GeneralPasswordDialog(MenuState& state, PasswordRecord& general) {
    const shell::WindowColours& colours = state.menu.windowColours;
    ui::Window window;
    ui::DialogWindowOpen(window, kGeneralTop, kGeneralBottom, kGeneralLeft, kGeneralRight,
                         colours.borderColour, colours.text1Colour, " General Password ");
    if (general.kind != shell::kPasswordNone) {
        RemoveGeneral(general);
    } else {
        DefineGeneral(general);
    }
    ui::WindowClose(window);
    ui::WindowFree(&window, 0);
}

const char* PasswordKindText(uint8_t kind) {
    switch (kind) {
    case shell::kPasswordNone:
        // Padded to the eight cells of "Specific", so that drawing it over a longer word leaves no
        // letters behind.
        return "None    ";
    case shell::kPasswordGeneral:
        return "General ";
    default:
        return "Specific";
    }
}

} // namespace access_control
