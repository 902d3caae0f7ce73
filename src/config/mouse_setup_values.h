// What the " Mouse Setup " dialog shows and takes: the pointer mode that the mouse settings
// amount to, the step to the next mode, and the names of modes and colours.
#pragma once

#include <cstdint>

#include "menu_model/menu_records.h"

namespace config {

enum class PointerMode : uint8_t {
    ReverseVideo = 0, // the driver's own pointer
    FullColor = 1,    // the character in the whole colour (blink bit off)
    Cameleon = 2,     // the character in the foreground colour over the cell's background
};

// The mode the settings give the pointer, as ApplyMouseSettings draws it: the driver's own for
// character 0 or a blank or colour 0, else Full Color when bit 7 of the colour is set.
PointerMode ModeOf(const shell::MouseSettings& mouse);
// Reverse Video → Full Color (♦ in CFh) → Cameleon (█ in 0Eh) → Reverse Video (character 0).
void StepPointerMode(shell::MouseSettings& mouse);

// The mode's name, padded to 13 cells.
const char* PointerModeName(PointerMode mode);
// The name of colour 0..15; higher values use their low four bits.
const char* ColourName(unsigned colour);

} // namespace config
