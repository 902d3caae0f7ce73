/*
 * Puts up a settings window whose values and edits a derived class supplies. The constructor draws
 * everything but the values; Run draws those, then turns keys, button presses and row clicks into
 * calls of the virtual methods until the dialog is left. Store is called only on the Ok path, so
 * every other way out skips it.
 */
#include "config/look_dialog.h"

#include <array>
#include <vector>

#include "config/setting_values.h"
#include "machine/machine.h"
#include "ui/colour_picker.h"
#include "ui/dialog_buttons.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen_cells.h"

namespace config {
namespace {

constexpr int kTop = 4;
constexpr int kLeft = 16;
constexpr int kRight = 66;

constexpr int kLabelColumn = 20;
constexpr int kValueColumn = 38;
constexpr int kRegionLeft = 19;
constexpr int kRegionRight = 47;
constexpr uint16_t kRegionFlags = ui::REGION_LEFT | ui::REGION_HIGHLIGHT;

// A colour that is switched off shows this; the blanks cover it before a sample.
constexpr const char* kDisabled = "Disable";
// One cell more than the seven letters of "Disable".
constexpr int kDisabledCells = 8;

constexpr int kButtonColumn = 53;
constexpr int kButtonWidth = 10;
constexpr int kButtonMode = 0; // the label from the face's second cell

constexpr std::array<ui::DialogButton, 4> kButtons = SettingsButtons(6);
constexpr int kOkItem = 0;

} // namespace

// Only a reference to `layout` is kept, and Run reads it again, so the layout must outlive the
// dialog.
LookDialog::LookDialog(shell::MenuState& state, const LookDialogLayout& layout)
    : state_(state), layout_(layout), hotkey_colour_(state.menu.windowColours.letterColour) {
    const shell::WindowColours& colours = state_.menu.windowColours;
    ui::DialogWindowOpen(window_, kTop, layout_.bottom, kLeft, kRight, colours.borderColour,
                         colours.text1Colour, layout_.title);
    ui::RegionListInit(regions_);
    machine::Console& con = machine::Pc().Con();
    int row = kLookFirstRow;
    for (const LookRow& label : layout_.rows) {
        con.GotoXY(kLabelColumn, row);
        ui::PutHotText(label.label, -1);
        // Top and bottom are the same row, so each region is one line high: the third label, two
        // steps after row 7, gets row 9 for both its text and its region.
        const auto cell_row = static_cast<uint8_t>(row);
        ui::ScreenRegion region;
        ui::RegionInit(region, cell_row, cell_row, kRegionLeft, kRegionRight, kRegionFlags,
                       colours.selectionBar.Get());
        ui::RegionListAdd(regions_, region);
        ++row;
    }
    ui::IOListInit(&buttons_);
    ui::AddDialogButtons(buttons_, kButtons, kButtonColumn, kButtonWidth, kButtonMode);
    ui::MouseHide();
    ui::IOListDraw(buttons_);
    ui::MouseShow();
}

LookDialog::~LookDialog() {
    ui::WindowClose(window_);
    ui::IOListDestroy(&buttons_, 0);
    ui::RegionListFree(regions_);
    ui::WindowFree(&window_, 0);
}

void LookDialog::Run() {
    // Built from the same rows, in the same order, as the regions the constructor added, so a
    // region and its letter share an index.
    std::vector<ui::KeyCode> letters;
    for (const LookRow& row : layout_.rows) {
        letters.push_back(row.letter);
    }
    // The first drawing waits until here because DrawValues is virtual and the derived part does
    // not exist yet while the constructor runs.
    Redraw();
    for (;;) {
        // Every run starts with the focus on Ok.
        const ui::KeyCode key =
            ui::NextDialogKey(buttons_, kOkItem, regions_, window_, kButtons, letters);
        switch (key) {
        case ui::kKeyAltO:
        case ui::kKeyCtrlEnter:
            Store();
            state_.menuModified = 1;
            return;
        case ui::kKeyEsc:
            return;
        case ui::kKeyF1:
            ui::OpenHelpPage(layout_.help_topic);
            break;
        // Reset does not leave the loop or call Store; the defaults still need Ok to be kept.
        case ui::kKeyAltR:
            Reset();
            Redraw();
            break;
        default:
            if (Act(key)) {
                Redraw();
            }
            break;
        }
    }
}

void LookDialog::Redraw() {
    ui::MouseHide();
    DrawValues();
    ui::MouseShow();
}

bool LookDialog::PickColour(ui::TextAttr& colour, int top) {
    return ui::ColourPicker(&colour, kLookPickerLeft, top) != 0;
}

void LookDialog::WriteText(int row, const char* text) const {
    WriteValue(kValueColumn, row, text, state_.menu.windowColours.text2Colour);
}

// "No " is padded to three cells so that it wipes out the last letter of an earlier "Yes".
void LookDialog::WriteSwitch(int row, bool on) const { WriteText(row, on ? "Yes" : "No "); }

void LookDialog::WriteMarks(int row, uint8_t selection_chars) const {
    WriteText(row, FocusMarksText(selection_chars));
}

void LookDialog::WriteSample(int row, ui::TextAttr colour) {
    ColourSample(kValueColumn, row, colour);
}

void LookDialog::WriteOptionalSample(int row, ui::TextAttr colour) const {
    // Zero is taken as the off mark, so attribute 0 can never appear as a sample here.
    if (colour == 0) {
        WriteText(row, kDisabled);
        return;
    }
    machine::Pc().Con().GotoXY(kValueColumn, row);
    ui::PutHotText(ui::FillString(' ', kDisabledCells), -1);
    WriteSample(row, colour);
}

} // namespace config
