// The start-up construction of the MenuState and the default sets of each video mode, which
// are also the Reset actions of the setup dialogs. A default writes only the bytes it names:
// reserved bytes and the free bits of the button look word keep what they held.
#include <cstddef>
#include <string_view>

#include "menu_model/menu_state.h"
#include "ui/toolkit.h"

namespace shell {
namespace {

// One column of the default tables.
struct ModeDefaults {
    TextAttr screen_input_colour;
    ScreenColours screen; // every field but the reserved bytes 13..15
    TextAttr screen_reserved12;
    CommandLook command;
    TextAttr button_text;
    TextAttr button_letter;
    uint8_t button_shadow;
    uint16_t button_look_low; // bits 0..10 of the look word
    TextAttr window_input_colour;
    WindowColours window; // every field but reserved byte 1
};

constexpr Le16 Word(uint16_t value) {
    Le16 word;
    word.Set(value);
    return word;
}

// Focus colour 0, brackets as given, the triangle markers.
constexpr uint16_t ButtonLookBits(bool brackets) {
    return static_cast<uint16_t>((brackets ? 0x0080 : 0) | kMarksTriangles << 8);
}

constexpr ModeDefaults kColorDefaults{
    0x1F,
    {0x71, 0x7F, 0x7F, 0x7F, 0x70, 0x74, 0x71, 0x78, {0x7F, 0x7F, 0x7F, 0x7F}, {}, Word(0x0220)},
    0x1F,
    {0x1F, 0x1A, 0x08, 0x4F, 0, kMarksTriangles},
    0x20,
    0x2F,
    0x08,
    ButtonLookBits(false),
    0x1F,
    {0x4F, 0, 0x70, 0x71, 0x30, 0x74, 0x74, 0x3F, Word(0x0220), 0x4F, 0x30, 0x3F, 0x4F},
};

constexpr ModeDefaults kMonochromeDefaults{
    0x0F,
    {0x7F, 0x7F, 0x7F, 0x7F, 0x70, 0x7F, 0x70, 0x78, {0x7F, 0x7F, 0x7F, 0x7F}, {}, Word(0x000F)},
    0x7F,
    {0x2F, 0x2B, 0x08, 0x1F, 1, kMarksTriangles},
    0x20,
    0x2F,
    0x08,
    ButtonLookBits(true),
    0x1F,
    {0x4F, 0, 0x70, 0x70, 0x30, 0x7F, 0x7F, 0x3F, Word(0x0220), 0x4F, 0x30, 0x3F, 0x4F},
};

constexpr ModeDefaults kLcdDefaults{
    0x0F,
    {0x7F, 0x7F, 0x7F, 0x7F, 0x70, 0x7F, 0x70, 0x78, {0x7F, 0x7F, 0x7F, 0x7F}, {}, Word(0x000F)},
    0x7F,
    {0x70, 0x7F, 0x08, 0x0F, 1, kMarksTriangles},
    0x70,
    0x0F,
    0x08,
    ButtonLookBits(true),
    0x0F,
    {0x0F, 0, 0x70, 0x70, 0x30, 0x7F, 0x7F, 0x3F, Word(0x000F), 0x0F, 0x70, 0x7F, 0x0F},
};

// A video mode outside 1..3 (a damaged file) takes the LCD set, readable on every screen.
const ModeDefaults& DefaultsFor(const MenuState& state) {
    switch (state.menu.videoMode) {
    case kVideoColor:
        return kColorDefaults;
    case kVideoMonochrome:
        return kMonochromeDefaults;
    default:
        return kLcdDefaults;
    }
}

constexpr uint16_t kLookWordFreeBits = 0xF800;

} // namespace

void InitMenuState(MenuState& state) {
    // Every field starts as zero: empty strings, password kinds None, nothing failed.
    state.general = GeneralBlock{};
    state.menu = MenuBlock{};
    for (ui::ScreenRegion& region : state.panelButtons) {
        ui::RegionInitInert(region);
    }
    state.failureCount = 0;
    state.programDir = {};
    state.menuId = {};
    state.selected = 0;
    state.selectionShown = 0;

    state.menu.videoMode =
        ui::Tk().VideoSegment == machine::kColourTextSegment ? kVideoColor : kVideoLcd;
    state.menu.inputColour = state.menu.videoMode == kVideoColor ? 0x1F : 0x0F;
    state.menu.soundEffect = 1;

    DefaultGeneral(state);
    DefaultScreenColours(state, state.menu.screenColours);
    DefaultMouseSettings(state);
    DefaultButtonLook(state, state.menu.buttonLook);
    DefaultWindowColours(state, state.menu.windowColours);
    DefaultCommandLook(state, state.menu.commandLook);
    ClearCommands(state);
    LayoutCommands(state, kStyleButton);
    SetMenuId(state, kMainMenuId);

    state.menuModified = 0;
    state.generalModified = 0;
}

void DefaultScreenColours(MenuState& state, ScreenColours& record) {
    const ModeDefaults& defaults = DefaultsFor(state);
    state.menu.inputColour = defaults.screen_input_colour;
    const std::array<uint8_t, 4> reserved = record.reserved12;
    record = defaults.screen;
    record.reserved12 = reserved;
    record.reserved12[0] = defaults.screen_reserved12;
}

void DefaultCommandLook(MenuState& state, CommandLook& record) {
    record = DefaultsFor(state).command;
}

void DefaultButtonLook(MenuState& state, ButtonLook& record) {
    const ModeDefaults& defaults = DefaultsFor(state);
    record.textColour = defaults.button_text;
    record.letterColour = defaults.button_letter;
    record.shadowColour = defaults.button_shadow;
    record.lookWord.Set(static_cast<uint16_t>((record.lookWord.Get() & kLookWordFreeBits) |
                                              defaults.button_look_low));
}

void DefaultWindowColours(MenuState& state, WindowColours& record) {
    const ModeDefaults& defaults = DefaultsFor(state);
    state.menu.inputColour = defaults.window_input_colour;
    const uint8_t reserved = record.reserved1;
    record = defaults.window;
    record.reserved1 = reserved;
}

void DefaultGeneral(MenuState& state) {
    GeneralBlock& general = state.general;
    general.autoSave = 0;
    general.protectionLevel = kProtectionMedium;
    general.saverType = 2; // Ascii
    general.saverDelay = 2;
    general.saverPassword.kind = kPasswordNone;
}

void DefaultMouseSettings(MenuState& state) {
    MouseSettings& mouse = state.menu.mouseSettings;
    mouse.cursorChar = 0xDB;   // a full block
    mouse.cursorColour = 0x0E; // yellow over the cell's own background
    mouse.speed = 8;
    mouse.swapButtons = 0;
    mouse.doubleClickDelay.Set(1500);
}

void ClearCommands(MenuState& state) {
    state.selected = 0;
    state.selectionShown = 0;
    for (CommandEntry& command : state.menu.commands) {
        command.name.Clear();
        command.location.Clear();
        command.commandLine.Clear();
        command.password.kind = kPasswordNone;
        command.reserved138 = {};
        command.optionFlags = 0;
        command.reserved143 = 0;
    }
}

void LayoutCommands(MenuState& state, uint8_t style) {
    state.menu.commandStyle = style;
    state.menu.commandWidth = style == kStyleLine ? 24 : 23;
    for (int i = 0; i < kCommandCount; ++i) {
        CommandEntry& command = state.menu.commands[static_cast<size_t>(i)];
        command.column = static_cast<uint8_t>(3 + 26 * (i / 7));
        command.row = static_cast<uint8_t>(11 + 2 * (i % 7));
    }
}

void SetMenuId(MenuState& state, const char* id) {
    // Four characters; a shorter text (a caller's slip) is taken as far as it goes.
    size_t length = 0;
    while (length < 4 && id[length] != 0) {
        ++length;
    }
    state.menuId.Set(std::string_view(id, length));
}

} // namespace shell
