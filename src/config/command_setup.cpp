/*
 * Lets the user edit the look and the style of the main screen's commands on two working copies,
 * look_ and style_. The constructor fills them from the menu and hands LookDialog the state and
 * the fixed layout. DrawValues shows the copies, Act changes them key by key and Reset refills
 * them with defaults, all without touching the menu. Store is the one step here that writes to the
 * state, so leaving without it discards the edits.
 */
#include "config/command_setup.h"

#include <array>
#include <cstdint>

#include "config/look_dialog.h"
#include "ui/keyboard.h"
#include "ui/toolkit.h"

namespace config {
namespace {

// selectionChars counts through 0..3 and then starts again at 0.
constexpr uint8_t kMarkPairs = 4;

// The rows follow one another from kLookFirstRow in the order of kRows, so a row added or moved
// here has to change place there too.
enum Row : int {
    kCommandRow = kLookFirstRow,
    kSubMenuRow,
    kHighlightRow,
    kShadowRow,
    kBracketsRow,
    kMarksRow,
    kStyleRow
};

// Where the colour picker of each colour row opens.
constexpr int kCommandPickerTop = 9;
constexpr int kSubMenuPickerTop = 10;
constexpr int kHighlightPickerTop = 11;
constexpr int kShadowPickerTop = 11;

// The second member repeats the letter marked with ~ in the text, in upper case, and is the key
// Act switches on: "Shado~w" goes with 'W'. Changing one of the three means changing the others.
constexpr std::array<LookRow, 7> kRows = {{
    {"~DOS command", 'D'},
    {"~Sub-Menu", 'S'},
    {"~Highlight", 'H'},
    {"Shado~w", 'W'},
    {"~Put brackets[]", 'P'},
    {"Selection ch~ars", 'A'},
    {"~Command type", 'C'},
}};

constexpr LookDialogLayout kLayout = {" Command Setup ", 15, kRows, 12};

class CommandSetup final : public LookDialog {
public:
    explicit CommandSetup(shell::MenuState& state)
        : LookDialog(state, kLayout), look_(state.menu.commandLook),
          style_(state.menu.commandStyle) {}

private:
    void DrawValues() override;
    bool Act(ui::KeyCode key) override;
    void Reset() override;
    void Store() override;

    // The working copies: edits stay here until Store writes them out.
    shell::CommandLook look_;
    uint8_t style_;
};

void CommandSetup::DrawValues() {
    WriteSample(kCommandRow, look_.commandColour);
    WriteSample(kSubMenuRow, look_.subMenuColour);
    WriteOptionalSample(kHighlightRow, look_.highlightColour);
    WriteSample(kShadowRow, look_.shadowColour);
    WriteSwitch(kBracketsRow, look_.brackets != 0);
    WriteMarks(kMarksRow, look_.selectionChars);
    // "Line  " is padded to the six characters of "Button", so switching from Button leaves no
    // letters behind.
    WriteText(kStyleRow, style_ == shell::kStyleLine ? "Line  " : "Button");
}

bool CommandSetup::Act(ui::KeyCode key) {
    switch (key) {
    case 'D':
        return PickColour(look_.commandColour, kCommandPickerTop);
    case 'S':
        return PickColour(look_.subMenuColour, kSubMenuPickerTop);
    case 'H':
        return PickColour(look_.highlightColour, kHighlightPickerTop);
    case 'W': {
        const bool chosen = PickColour(look_.shadowColour, kShadowPickerTop);
        // The mask keeps the low four bits, so a pick of 0x17 becomes 0x07. It runs whether or not
        // a colour was chosen.
        look_.shadowColour &= 0x0F; // the shadow has a foreground only
        return chosen;
    }
    case 'P':
        // A nonzero value counts as on, here as in DrawValues, so even a 5 switches to 0.
        look_.brackets = look_.brackets != 0 ? 0 : 1;
        return true;
    case 'A':
        // 3 goes to 4 % 4 = 0. A value outside the range comes back into it at the first press:
        // 200 goes to 201 % 4 = 1.
        look_.selectionChars = static_cast<uint8_t>((look_.selectionChars + 1) % kMarkPairs);
        return true;
    case 'C':
        // A style past Line (a damaged file) is drawn as Button, and switches to Line.
        style_ = style_ == shell::kStyleLine ? shell::kStyleButton : shell::kStyleLine;
        return true;
    default:
        return false;
    }
}

void CommandSetup::Reset() {
    shell::DefaultCommandLook(state_, look_);
    style_ = shell::kStyleButton;
}

// The layout sets the style, the width of every command and their places.
void CommandSetup::Store() {
    // The look goes into the menu first, because LayoutCommands can see it only through state_,
    // while the style is passed to it directly.
    state_.menu.commandLook = look_;
    shell::LayoutCommands(state_, style_);
}

} // namespace

void CommandSetupDialog(shell::MenuState& state) {
    CommandSetup dialog(state);
    dialog.Run();
}

} // namespace config
