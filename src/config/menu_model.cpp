#include "config/menu_model.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "machine/machine.h"
#include "main_screen/main_screen.h"
#include "ui/boxes.h"
#include "ui/mouse.h"
#include "ui/screen_cells.h"
#include "ui/toolkit.h"

namespace config {
namespace {

constexpr uint16_t kAreaFlags =
    ui::REGION_RIGHT | ui::REGION_ON_PRESS | ui::REGION_PRESS_INSIDE | ui::REGION_RETRACK;

struct Rectangle {
    uint8_t top;
    uint8_t bottom;
    uint8_t left;
    uint8_t right;
};

// In the order of ModelArea; the commands' rectangle is a placeholder that PlaceCommandArea
// sets.
constexpr std::array<Rectangle, kModelAreaCount> kAreas = {{
    {2, 2, 2, 80},    // title bar
    {4, 4, 5, 58},    // message line 1
    {5, 5, 5, 58},    // message line 2
    {6, 6, 5, 58},    // message line 3
    {7, 7, 5, 58},    // message line 4
    {4, 4, 61, 62},   // panel hotkey letter
    {4, 4, 63, 76},   // panel label
    {5, 5, 61, 76},   // panel selection bar
    {0, 0, 0, 0},     // the commands
    {1, 1, 70, 80},   // separator, on the top frame row
    {9, 9, 2, 79},    // separator
    {3, 8, 4, 57},    // message box frame
    {3, 8, 60, 77},   // panel frame
    {12, 21, 64, 77}, // the button column
    {3, 24, 2, 79},   // background
    {1, 25, 1, 80},   // outer frame
}};

// Commands A, B and C with their shadows: six rows from command A's.
constexpr int kCommandAreaRows = 6;
constexpr int kSampleCommands = 3;
constexpr int kSelectedSample = 2;

constexpr int kPanelLabelColumn = 62;
constexpr int kPanelFirstRow = 4;
constexpr std::array<const char*, 2> kPanelLabels = {"~Configure", "~DOS shell"};
constexpr int kSeparatorRow = 9;
constexpr int kSeparatorLength = 78;
constexpr uint8_t kSeparatorChar = 196; // ─

uint8_t Clamped(int value, int low, int high) {
    return static_cast<uint8_t>(value < low ? low : value > high ? high : value);
}

} // namespace

void AddModelAreas(ui::RegionList& areas, const shell::MenuState& state) {
    for (const Rectangle& area : kAreas) {
        ui::ScreenRegion region;
        ui::RegionInit(region, area.top, area.bottom, area.left, area.right, kAreaFlags, 0);
        ui::RegionListAdd(areas, region);
    }
    PlaceCommandArea(areas, state);
}

void PlaceCommandArea(ui::RegionList& areas, const shell::MenuState& state) {
    const shell::CommandEntry& first = state.menu.commands[0];
    const int top = first.row;
    const int left = first.column;
    // A damaged file's place is kept on the screen, as the commands themselves are drawn.
    const int right = left + state.menu.commandWidth - 1;
    ui::RegionInit(areas.slots[static_cast<size_t>(ModelArea::Commands)], Clamped(top, 1, 25),
                   Clamped(top + kCommandAreaRows - 1, 1, 25), Clamped(left, 1, 80),
                   Clamped(right, 1, 80), kAreaFlags, 0);
}

void DrawMenuModel(shell::MenuState& state, const shell::ScreenColours& colours, ui::IOList& list,
                   ui::ScreenRegion& selection_bar) {
    machine::Console& con = machine::Pc().Con();
    ui::MouseHide();
    ui::DrawBox(1, 25, 1, 80, colours.frameColour, ui::BOX_DOUBLE);
    ui::DrawBox(3, 24, 2, 79, colours.backgroundColour, 0);
    ui::DrawBox(3, 8, 4, 57, colours.messageFrameColour, ui::BOX_DOUBLE);
    ui::DrawBox(3, 8, 60, 77, colours.panelFrameColour, ui::BOX_DOUBLE);

    ui::Tk().HotkeyColour = colours.panelLetterColour;
    ui::IOListDraw(list);
    for (size_t k = 0; k < kPanelLabels.size(); ++k) {
        con.GotoXY(kPanelLabelColumn, kPanelFirstRow + static_cast<int>(k));
        ui::PutHotText(kPanelLabels[k], colours.panelTextColour);
    }
    ui::RegionSetColour(selection_bar, colours.panelSelectionBar.Get());
    ui::RegionHighlight(selection_bar);

    con.GotoXY(2, kSeparatorRow);
    ui::PutHotText(ui::FillString(kSeparatorChar, kSeparatorLength), colours.separatorColour);

    for (int i = 0; i < kSampleCommands; ++i) {
        shell::DrawCommand(state, i);
    }
    shell::HighlightCommand(state, kSelectedSample);
    ui::MouseShow();
}

} // namespace config
