/*
 * Builds the values a new file holds by running the menu model's own default routines on a scratch
 * MenuState and copying one block out, so no defaults are repeated here.
 */
#include "menus_text/record_layout.h"

#include "menu_model/menu_state.h"

namespace menus_text {

shell::GeneralBlock BaseGeneral() {
    shell::MenuState state{};
    shell::DefaultGeneral(state);
    return state.general;
}

// As the menu's start-up construction makes it, for the given mode and style.
shell::MenuBlock BaseMenu(uint8_t video_mode, uint8_t style) {
    shell::MenuState state{};
    // Set before the default routines run, because they are handed the whole state and may read
    // the mode from it.
    state.menu.videoMode = video_mode;
    state.menu.inputColour = video_mode == shell::kVideoColor ? 0x1F : 0x0F;
    state.menu.soundEffect = 1;
    shell::DefaultScreenColours(state, state.menu.screenColours);
    shell::DefaultMouseSettings(state);
    shell::DefaultButtonLook(state, state.menu.buttonLook);
    shell::DefaultWindowColours(state, state.menu.windowColours);
    shell::DefaultCommandLook(state, state.menu.commandLook);
    shell::ClearCommands(state);
    shell::LayoutCommands(state, style);
    return state.menu;
}

} // namespace menus_text
