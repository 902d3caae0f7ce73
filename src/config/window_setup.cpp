// The dialog previews the working copy on itself: it draws its own frame, inner area and labels
// in the colours being edited, so its window only saves the screen under it. The help colours
// go to the help viewer at once, so that Help shows them; the stored settings are applied again
// whichever way the dialog closes.
#include "config/window_setup.h"

#include <array>
#include <cstddef>

#include "config/selection_bar.h"
#include "config/setting_values.h"
#include "help/help_viewer.h"
#include "machine/machine.h"
#include "settings_handover/settings_handover.h"
#include "ui/boxes.h"
#include "ui/colour_picker.h"
#include "ui/dialog_buttons.h"
#include "ui/io_list.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/regions.h"
#include "ui/screen_cells.h"
#include "ui/toolkit.h"
#include "ui/window.h"

namespace config {
namespace {

using shell::MenuState;
using shell::WindowColours;

constexpr int kTop = 3;
constexpr int kBottom = 16;
constexpr int kLeft = 14;
constexpr int kRight = 64;
constexpr uint16_t kFrameFlags = ui::BOX_DOUBLE | ui::BOX_SHADOW;

// The inner area, cleared in text1Colour on every whole redraw.
constexpr int kInnerTop = 4;
constexpr int kInnerBottom = 15;
constexpr int kInnerLeft = 16;
constexpr int kInnerRight = 62;

constexpr int kLabelColumn = 18;
constexpr int kLabelWidth = 22;
constexpr int kFirstRow = 6;
constexpr int kSelectionBarRow = 14;
constexpr int kSampleColumn = 41;
constexpr int kPickerColumn = 40;
constexpr int kRegionLeft = 17;
constexpr int kRegionRight = 46;
constexpr uint16_t kRegionFlags = ui::REGION_LEFT | ui::REGION_HIGHLIGHT;

constexpr int kSelectionBarColumn = 27;
constexpr int kSelectionBarTop = 13;

constexpr int kButtonColumn = 51;
constexpr int kButtonWidth = 10;
constexpr int kButtonMode = 0; // the label from the face's second cell

constexpr uint8_t kHelpTopic = 17;

enum class Redraw { None, Whole, HelpSamples };

struct ColourItem {
    const char* label;
    ui::TextAttr WindowColours::*field;
    int pickerTop;
    Redraw redraw; // what a changed colour needs
};

// In row order from kFirstRow; the first four colour the dialog itself, the rest the help window.
constexpr std::array<ColourItem, 8> kColourItems = {{
    {"~Border", &WindowColours::borderColour, 8, Redraw::Whole},
    {"Text~1 ", &WindowColours::text1Colour, 8, Redraw::Whole},
    {"Text~2 ", &WindowColours::text2Colour, 8, Redraw::Whole},
    {"~First Letter", &WindowColours::letterColour, 9, Redraw::Whole},
    {"~Help.Border ", &WindowColours::helpBorderColour, 9, Redraw::HelpSamples},
    {"H~elp.Text ", &WindowColours::helpTextColour, 10, Redraw::HelpSamples},
    {"He~lp.Keyword", &WindowColours::helpKeywordColour, 10, Redraw::HelpSamples},
    {"Hel~p.Current Keyword", &WindowColours::helpCurrentColour, 10, Redraw::HelpSamples},
}};
constexpr size_t kFirstHelpItem = 4;

// Character 16 is a right-pointing triangle: the item opens a dialog of its own.
constexpr const char* kSelectionBarLabel = "~Selection Bar \x10";

// What a click on each row gives: the colour items' letters, then the selection bar's.
constexpr std::array<ui::KeyCode, kColourItems.size() + 1> kRowLetters = {'B', '1', '2', 'F', 'H',
                                                                          'E', 'L', 'P', 'S'};

constexpr std::array<ui::DialogButton, 4> kButtons = SettingsButtons(5);

// The colour item of a letter key, or -1.
int ItemOfLetter(ui::KeyCode key) {
    for (size_t i = 0; i < kColourItems.size(); ++i) {
        if (kRowLetters[i] == key) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

class WindowDialog {
public:
    explicit WindowDialog(MenuState& state);
    ~WindowDialog();
    WindowDialog(const WindowDialog&) = delete;
    WindowDialog& operator=(const WindowDialog&) = delete;

    void Run();

private:
    void DrawWhole();
    void DrawHelpSamples();
    void RecolourRows();

    MenuState& state_;
    WindowColours working_;
    uint8_t input_colour_at_start_;
    ui::HotkeyColourScope hotkey_colour_;
    ui::Window window_;
    ui::RegionList regions_;
    ui::IOList list_;
};

WindowDialog::WindowDialog(MenuState& state)
    : state_(state), working_(state.menu.windowColours),
      input_colour_at_start_(state.menu.inputColour),
      hotkey_colour_(state.menu.windowColours.letterColour) {
    // Draws nothing: the frame comes with every whole redraw, in the copy's colours.
    ui::WindowCreate(&window_, kTop, kBottom, kLeft, kRight, 0, ui::BOX_NO_CLEAR, nullptr, 0);
    ui::IOListInit(&list_);
    ui::AddDialogButtons(list_, kButtons, kButtonColumn, kButtonWidth, kButtonMode);
    ui::RegionListInit(regions_);
    const uint16_t bar = state_.menu.windowColours.selectionBar.Get();
    for (size_t i = 0; i < kRowLetters.size(); ++i) {
        const auto row = static_cast<uint8_t>(kFirstRow + static_cast<int>(i));
        ui::ScreenRegion region;
        ui::RegionInit(region, row, row, kRegionLeft, kRegionRight, kRegionFlags, bar);
        ui::RegionListAdd(regions_, region);
    }
}

// The screen comes back first, then the stored settings are in effect again: after a Cancel
// that gives the help viewer back the stored help colours.
WindowDialog::~WindowDialog() {
    ui::WindowClose(window_);
    shell::ApplyWindowSettings(state_);
    ui::RegionListFree(regions_);
    ui::IOListDestroy(&list_, 0);
    ui::WindowFree(&window_, 0);
}

void WindowDialog::DrawWhole() {
    ui::DrawTitledBox(kTop, kBottom, kLeft, kRight, working_.borderColour, kFrameFlags,
                      " Window Setup ", 1);
    ui::DrawBox(kInnerTop, kInnerBottom, kInnerLeft, kInnerRight, working_.text1Colour, 0);
    ui::MouseHide();
    ui::IOListDraw(list_);
    ui::Tk().HotkeyColour = working_.letterColour;
    machine::Console& con = machine::Pc().Con();
    for (size_t i = 0; i < kColourItems.size(); ++i) {
        con.GotoXY(kLabelColumn, kFirstRow + static_cast<int>(i));
        ui::PutLeaderLabel(kColourItems[i].label, kLabelWidth);
    }
    con.GotoXY(kLabelColumn, kSelectionBarRow);
    ui::PutHotText(kSelectionBarLabel, -1);
    for (size_t i = 0; i < kFirstHelpItem; ++i) {
        ColourSample(kSampleColumn, kFirstRow + static_cast<int>(i),
                     working_.*kColourItems[i].field);
    }
    ui::MouseShow();
}

// The help viewer takes the copy's help colours at once, so that Help previews them.
void WindowDialog::DrawHelpSamples() {
    help::SetHelpColours(working_.helpBorderColour, working_.helpTextColour,
                         working_.helpKeywordColour, working_.helpCurrentColour,
                         state_.menu.videoMode == shell::kVideoColor ? 1 : 0);
    ui::MouseHide();
    for (size_t i = kFirstHelpItem; i < kColourItems.size(); ++i) {
        ColourSample(kSampleColumn, kFirstRow + static_cast<int>(i),
                     working_.*kColourItems[i].field);
    }
    ui::MouseShow();
}

void WindowDialog::RecolourRows() {
    ui::RegionListSetColour(regions_, working_.selectionBar.Get());
}

void WindowDialog::Run() {
    Redraw redraw = Redraw::Whole;
    for (;;) {
        if (redraw == Redraw::Whole) {
            DrawWhole();
        }
        if (redraw != Redraw::None) {
            DrawHelpSamples();
        }
        redraw = Redraw::None;
        // The focus goes back to Ok after every action.
        const ui::KeyCode key =
            ui::NextDialogKey(list_, 0, regions_, window_, kButtons, kRowLetters);
        if (const int item = ItemOfLetter(key); item >= 0) {
            const ColourItem& colour = kColourItems[static_cast<size_t>(item)];
            if (ui::ColourPicker(&(working_.*colour.field), kPickerColumn, colour.pickerTop) == 1) {
                redraw = colour.redraw;
            }
            continue;
        }
        switch (key) {
        case 'S':
            SelectionBarDialog(state_, working_.selectionBar, kSelectionBarColumn,
                               kSelectionBarTop);
            RecolourRows();
            break;
        case ui::kKeyAltR:
            // Also sets the menu's inputColour, which no Cancel takes back.
            shell::DefaultWindowColours(state_, working_);
            RecolourRows();
            redraw = Redraw::Whole;
            break;
        case ui::kKeyAltO:
        case ui::kKeyCtrlEnter:
            state_.menu.windowColours = working_;
            state_.menuModified = 1;
            return;
        case ui::kKeyEsc:
            // The input colour that a Reset gave stays; the menu is marked modified so that
            // it is saved like the rest of what is in effect.
            if (state_.menu.inputColour != input_colour_at_start_) {
                state_.menuModified = 1;
            }
            return;
        case ui::kKeyF1:
            ui::OpenHelpPage(kHelpTopic);
            break;
        default:
            break;
        }
    }
}

} // namespace

void WindowSetup(MenuState& state) {
    WindowDialog dialog(state);
    dialog.Run();
}

} // namespace config
