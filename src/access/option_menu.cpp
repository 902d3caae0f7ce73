// The " Option " menu: "Delete a ~Password..." takes the password off a command of the menu
// shown, once that password is given; "Delete a ~Sub-Menu..." deletes the menu files of a
// sub-menu and of every sub-menu below it, after a question (the command that opens it stays).
// Opening the menu needs no password, but both items are guarded as the Configure dialog is:
// the start password while the program is locked, then the general password at protection
// Medium and High. Whatever an item ends with, the menu closes after it.
#include <array>
#include <optional>
#include <string>

#include "access/letter_prompt.h"
#include "access/menu_branch.h"
#include "access/option_screens.h"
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

constexpr int kTop = 9;
constexpr int kBottom = 16;
constexpr int kLeft = 15;
constexpr int kRight = 65;
constexpr uint8_t kHelpTopic = 9;

constexpr int kItemColumn = 19;
constexpr int kRegionLeft = 18;
constexpr int kRegionRight = 41;
constexpr uint16_t kItemRegionFlags = ui::REGION_LEFT | ui::REGION_HIGHLIGHT;

struct Item {
    const char* label;
    int row;
    ui::KeyCode letter;
    ui::KeyCode alt_letter;
};

constexpr std::array<Item, 2> kItems = {{
    {"Delete a ~Password...", 11, 'P', ui::kKeyAltP},
    {"Delete a ~Sub-Menu...", 12, 'S', ui::kKeyAltS},
}};

// The items' questions fit the letter prompt's window (at most 42 characters).
constexpr char kPasswordPrompt[] = "Delete which command's password [A..U] >";
constexpr char kSubMenuPrompt[] = "Delete which sub-menu [A..U] >";

// The items ask what the Configure dialog asks: the start password while locked, then the
// general password at protection Medium and High.
bool ItemAllowed(shell::MenuState& state) { return StartCheck(state) && GeneralCheck(state); }

void DeletePassword(shell::MenuState& state) {
    if (!ItemAllowed(state)) {
        return;
    }
    const std::optional<int> index = AskCommandLetter(state, kPasswordPrompt, kHelpTopic);
    if (!index) {
        return;
    }
    shell::CommandEntry& entry = state.menu.commands[static_cast<size_t>(*index)];
    if (entry.password.kind == shell::kPasswordNone) {
        ui::MessageBox("This command has no password.", ui::kBoxInformation, kHelpTopic);
        return;
    }
    // Not counted: as when the command runs, a wrong answer refuses only this.
    if (!CheckPassword(state, &entry.password, false)) {
        return;
    }
    entry.password.kind = shell::kPasswordNone;
    state.menuModified = 1;
    ui::MessageBox("The password has been deleted.", ui::kBoxInformation, kHelpTopic);
}

void DeleteSubMenu(shell::MenuState& state) {
    if (!ItemAllowed(state)) {
        return;
    }
    const std::optional<int> index = AskCommandLetter(state, kSubMenuPrompt, kHelpTopic);
    if (!index) {
        return;
    }
    const shell::CommandEntry& entry = state.menu.commands[static_cast<size_t>(*index)];
    if (!entry.name.View().starts_with('^')) {
        ui::MessageBox("This command is not a sub-menu.", ui::kBoxError, kHelpTopic);
        return;
    }
    const std::optional<std::string> branch = SubMenuId(state.menuId.View(), *index);
    if (!branch) {
        ui::MessageBox("No sub-menu opens at this level.", ui::kBoxError, kHelpTopic);
        return;
    }
    // Its own password guards the sub-menu, so it guards deleting it too.
    if (!CheckPassword(state, &entry.password, false)) {
        return;
    }
    if (ui::QuestionBox("Delete this sub-menu and all its sub-menus?", nullptr, kHelpTopic,
                        ui::kBoxWarning) != ui::kAnswerYes) {
        return;
    }
    // A file left behind keeps the sub-menu, or a part of it, in being: that is no success.
    if (DeleteMenuBranch(state, *branch).kept != 0) {
        ui::MessageBox("Not all of the sub-menu could be deleted.", ui::kBoxError, kHelpTopic);
        return;
    }
    ui::MessageBox("The sub-menu has been deleted.", ui::kBoxInformation, kHelpTopic);
}

} // namespace

void OptionMenu(shell::MenuState& state) {
    const shell::WindowColours& colours = state.menu.windowColours;
    const ui::HotkeyColourScope hotkey_colour(colours.letterColour);
    ui::Window window;
    ui::DialogWindowOpen(window, kTop, kBottom, kLeft, kRight, colours.borderColour,
                         colours.text1Colour, " Option ");

    ui::RegionList regions;
    ui::RegionListInit(regions);
    ui::MouseHide();
    for (const Item& item : kItems) {
        machine::Pc().Con().GotoXY(kItemColumn, item.row);
        ui::PutHotText(item.label, -1);
        ui::ScreenRegion region;
        ui::RegionInit(region, static_cast<uint8_t>(item.row), static_cast<uint8_t>(item.row),
                       kRegionLeft, kRegionRight, kItemRegionFlags, colours.selectionBar.Get());
        ui::RegionListAdd(regions, region);
    }
    ui::MouseShow();

    for (bool done = false; !done;) {
        ui::MouseShowTimes(5);
        const ui::KeyCode key = WaitForRowKey(window, regions, kItems);
        switch (RowOfKey(key, kItems)) {
        case 0:
            DeletePassword(state);
            done = true;
            break;
        case 1:
            DeleteSubMenu(state);
            done = true;
            break;
        default:
            if (key == ui::kKeyEsc) {
                done = true;
            } else if (key == ui::kKeyF1) {
                ui::OpenHelpPage(kHelpTopic);
            }
            break;
        }
    }

    ui::RegionListFree(regions);
    ui::WindowClose(window);
    ui::WindowFree(&window, 0);
}

} // namespace access_control
