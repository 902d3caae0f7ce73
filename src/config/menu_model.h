// The model of the main screen that Menu setup shows: the screen drawn from the colours being
// edited, with sample commands A, B and C, and the areas of it that a right-button press or the
// keyboard cursor points at.
#pragma once

#include "menu_model/menu_state.h"
#include "ui/io_list.h"
#include "ui/regions.h"

namespace config {

// The areas, in the order they are tried: the first that holds the point wins, so the small
// areas stand before the background and the outer frame that contain them.
enum class ModelArea : int {
    TitleBar = 0,
    Message1 = 1, // Message1 + k is message line k + 1
    PanelLetter = 5,
    PanelText = 6,
    PanelSelectionBar = 7,
    Commands = 8,
    TopSeparator = 9,
    Separator = 10,
    MessageFrame = 11,
    PanelFrame = 12,
    Buttons = 13,
    Background = 14,
    OuterFrame = 15,
};
inline constexpr int kModelAreaCount = 16;

// Fills the empty `areas` with the sixteen areas, each picked at a right-button press inside it.
void AddModelAreas(ui::RegionList& areas, const shell::MenuState& state);
// The commands' area follows command A and the command width, which the command dialogs and
// Reset may change.
void PlaceCommandArea(ui::RegionList& areas, const shell::MenuState& state);

// Draws the model in `colours` with the pointer hidden: the boxes, the controls of `list`, the
// panel with its selection bar highlighted through `selection_bar`, the separator, and commands
// A, B and C with C selected.
void DrawMenuModel(shell::MenuState& state, const shell::ScreenColours& colours, ui::IOList& list,
                   ui::ScreenRegion& selection_bar);

} // namespace config
