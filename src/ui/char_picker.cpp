#include "ui/char_picker.h"

namespace ui {

int CharPicker(uint8_t* /*ch*/, int /*left*/, int /*top*/) { return 0; }

} // namespace ui
