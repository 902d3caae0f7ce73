// Printers shared by the key tests, so that failures name keys the way people do.
#pragma once

#include <cstdint>
#include <string>

#include "machine/bios.h"
#include "machine/bios_keys.h"

namespace test_support {

// Shift, Ctrl and Alt as the letters S, C and A, whichever Shift key.
inline std::string ModifierLetters(uint8_t flags) {
    std::string letters;
    if ((flags & machine::kShiftEither) != 0) {
        letters += 'S';
    }
    if ((flags & machine::kShiftCtrl) != 0) {
        letters += 'C';
    }
    if ((flags & machine::kShiftAlt) != 0) {
        letters += 'A';
    }
    return letters;
}

} // namespace test_support
