// The colour of a cell under the dialog selection bar, from the bar's word in the window colours.
#include "menu_model/menu_state.h"

namespace shell {

TextAttr EffectiveSelectionColour(const MenuState& state) {
    const uint16_t word = state.menu.windowColours.selectionBar.Get();
    const TextAttr text = state.menu.windowColours.text2Colour;
    const auto low = static_cast<TextAttr>(word & 0xFF);
    TextAttr colour = low;
    if ((word & ui::COLOUR_BACKGROUND) != 0) {
        colour = static_cast<TextAttr>((colour & 0xF0) | (text & 0x0F));
    }
    // Foreground only wins over background only when both bits are set.
    if ((word & ui::COLOUR_FOREGROUND) != 0) {
        colour = static_cast<TextAttr>((low & 0x0F) | (text & 0xF0));
    }
    return colour;
}

} // namespace shell
