#include "ui/push_button.h"

namespace ui {

void SetButtonDefaults(TextAttr text, TextAttr hot, uint8_t shadow, uint8_t mode) {
    Toolkit& tk = Tk();
    tk.ButtonTextColour = text;
    tk.ButtonHotColour = hot;
    tk.ButtonShadowColour = shadow & 0x0F;
    tk.ButtonLabelMode = mode;
}

} // namespace ui
