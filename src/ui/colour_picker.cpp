#include "ui/colour_picker.h"

namespace ui {

int ColourPicker(TextAttr* /*colour*/, int /*left*/, int /*top*/) { return 0; }

} // namespace ui
