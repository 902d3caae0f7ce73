// Printers shared by the key tests, so that failures name keys the way people do.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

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

// Bytes as a reader would write them: ESC, printable ASCII, \xNN.
inline std::string Printable(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) {
        const auto b = static_cast<uint8_t>(c);
        if (b == 0x1B) {
            text += "ESC ";
        } else if (b >= 0x20 && b < 0x7F) {
            text += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            text += hex;
        }
    }
    return text;
}

} // namespace test_support
