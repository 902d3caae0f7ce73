/*
 * Works out a pointer mode from the colour and character bytes of the mouse settings, as no mode
 * is stored. Stepping writes bytes that ModeOf then reads as the next mode.
 */
#include "config/mouse_setup_values.h"

#include <array>

namespace config {
namespace {

constexpr uint8_t kBlinkBit = 0x80;
constexpr uint8_t kDiamond = 0x04;
constexpr uint8_t kFullBlock = 0xDB;
constexpr uint8_t kFullColorColour = 0xCF;
constexpr uint8_t kCameleonColour = 0x0E;

// Indexed by PointerMode, so the order must match the enum.
constexpr std::array<const char*, 3> kModeNames = {"Reverse Video", "Full Color   ",
                                                   "Cameleon     "};

constexpr std::array<const char*, 16> kColourNames = {
    "Black",    "Blue",         "Green",    "Cyan",      "Red",        "Magenta",
    "Brown",    "LightGray",    "DarkGray", "LightBlue", "LightGreen", "LightCyan",
    "LightRed", "LightMagenta", "Yellow",   "White",
};

} // namespace

PointerMode ModeOf(const shell::MouseSettings& mouse) {
    // Tested before the blink bit: colour CFh with a blank character is still Reverse Video.
    if (mouse.cursorColour == 0 || mouse.cursorChar == 0 || mouse.cursorChar == ' ') {
        return PointerMode::ReverseVideo;
    }
    return (mouse.cursorColour & kBlinkBit) != 0 ? PointerMode::FullColor : PointerMode::Cameleon;
}

void StepPointerMode(shell::MouseSettings& mouse) {
    switch (ModeOf(mouse)) {
    case PointerMode::ReverseVideo:
        mouse.cursorColour = kFullColorColour;
        mouse.cursorChar = kDiamond;
        break;
    case PointerMode::FullColor:
        mouse.cursorColour = kCameleonColour;
        mouse.cursorChar = kFullBlock;
        break;
    case PointerMode::Cameleon:
        // Colour 0Eh may stay, since character 0 alone decides the mode and the next step
        // overwrites both bytes.
        mouse.cursorChar = 0;
        break;
    }
}

const char* PointerModeName(PointerMode mode) { return kModeNames[static_cast<size_t>(mode)]; }

// The mask lets callers pass a whole attribute: CFh gives entry 15, "White".
const char* ColourName(unsigned colour) { return kColourNames[colour & 0x0F]; }

} // namespace config
