#include "config/button_setup.h"

#include <array>
#include <cstdint>

#include "config/look_dialog.h"
#include "ui/io_list.h"
#include "ui/keyboard.h"
#include "ui/push_button.h"
#include "ui/toolkit.h"

namespace config {
namespace {

// The look word: the focus colour, the brackets bit and the marker pair.
constexpr uint16_t kFocusColour = ui::BUTTON_FOCUS_COLOUR;
constexpr uint16_t kBrackets = ui::BUTTON_BRACKETS;
constexpr uint16_t kMarks = ui::BUTTON_MARKS;
constexpr int kMarksShift = 8;
constexpr uint16_t kMarkPairs = 4;

enum Row : int {
    kTextRow = kLookFirstRow,
    kLetterRow,
    kShadowRow,
    kBracketsRow,
    kFocusRow,
    kMarksRow
};

// Where the colour picker of each colour row opens.
constexpr int kTextPickerTop = 9;
constexpr int kLetterPickerTop = 10;
constexpr int kShadowPickerTop = 11;
constexpr int kFocusPickerTop = 11;

constexpr std::array<LookRow, 6> kRows = {{
    {"~Normal text", 'N'},
    {"~Fisrt letter", 'F'},
    {"~Shadow", 'S'},
    {"~Put brackets[]", 'P'},
    {"Selection c~olor", 'O'},
    {"Selection ch~ars", 'A'},
}};

constexpr LookDialogLayout kLayout = {" Button Setup ", 14, kRows, 11};

class ButtonSetup final : public LookDialog {
public:
    explicit ButtonSetup(shell::MenuState& state)
        : LookDialog(state, kLayout), working_(state.menu.buttonLook) {}

private:
    uint16_t Word() const { return working_.lookWord.Get(); }
    void SetWord(uint16_t word) { working_.lookWord.Set(word); }

    void DrawValues() override;
    bool Act(ui::KeyCode key) override;
    void Reset() override { shell::DefaultButtonLook(state_, working_); }
    void Store() override;

    shell::ButtonLook working_;
};

void ButtonSetup::DrawValues() {
    // The dialog's own buttons wear the look being edited.
    ui::IOListRestyleButtons(buttons_, working_.textColour, working_.letterColour,
                             working_.shadowColour, Word());
    ui::IOListDraw(buttons_);
    WriteSample(kTextRow, working_.textColour);
    WriteSample(kLetterRow, working_.letterColour);
    WriteSample(kShadowRow, working_.shadowColour);
    WriteSwitch(kBracketsRow, (Word() & kBrackets) != 0);
    WriteOptionalSample(kFocusRow, static_cast<ui::TextAttr>(Word() & kFocusColour));
    WriteMarks(kMarksRow, static_cast<uint8_t>((Word() & kMarks) >> kMarksShift));
}

bool ButtonSetup::Act(ui::KeyCode key) {
    switch (key) {
    case 'N':
        return PickColour(working_.textColour, kTextPickerTop);
    case 'F':
        return PickColour(working_.letterColour, kLetterPickerTop);
    case 'S': {
        const bool chosen = PickColour(working_.shadowColour, kShadowPickerTop);
        working_.shadowColour &= 0x0F; // the shadow has a foreground only
        return chosen;
    }
    case 'O': {
        auto colour = static_cast<ui::TextAttr>(Word() & kFocusColour);
        if (!PickColour(colour, kFocusPickerTop)) {
            return false;
        }
        // The brackets bit, above the colour, stays as it is.
        SetWord(static_cast<uint16_t>((Word() & ~kFocusColour) | (colour & kFocusColour)));
        return true;
    }
    case 'P':
        SetWord(static_cast<uint16_t>(Word() ^ kBrackets));
        return true;
    case 'A': {
        const auto pair =
            static_cast<uint16_t>((((Word() & kMarks) >> kMarksShift) + 1) % kMarkPairs);
        SetWord(static_cast<uint16_t>((Word() & ~kMarks) | pair << kMarksShift));
        return true;
    }
    default:
        return false;
    }
}

// Buttons created from now on take the new word; their colours reach the toolkit when the
// menu's button look is applied.
void ButtonSetup::Store() {
    state_.menu.buttonLook = working_;
    ui::Tk().ButtonStyleDefault = Word();
}

} // namespace

void ButtonSetupDialog(shell::MenuState& state) {
    ButtonSetup dialog(state);
    dialog.Run();
}

} // namespace config
