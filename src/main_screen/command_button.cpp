// The 21 command buttons: the plain look (a colour bar with the letter, the name and, in Button
// style, a shadow below and to the right), the selected look with its marker pair, the pressed
// look that shifts the button into its shadow, and the mouse click on a command.
#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "main_screen/main_screen.h"
#include "main_screen/sound_effects.h"
#include "ui/mouse.h"
#include "ui/screen_cells.h"

namespace shell {
namespace {

constexpr uint8_t kBlank = 0x00;
constexpr uint8_t kShadowRowChar = 0xDF; // ▀
constexpr uint8_t kShadowEndChar = 0xDC; // ▄
constexpr int kPixelsPerCell = 8;
constexpr uint32_t kFlashMs = 100;
// The letter, ")" and a blank stand before the name; a bracket may take the first cell.
constexpr int kNameOffset = 4;
constexpr int kMaxWidth = 78;

// Where command i stands. A damaged menu file may hold any position and width: they are
// clamped so that every cell drawn (the shadow included) lies on the screen.
struct CommandPlace {
    int column = 1;
    int row = 1;
    int width = kNameOffset;
    bool button = true; // Button style: shadowed, pressed into its shadow
};

std::optional<CommandPlace> PlaceOf(const MenuState& state, int i) {
    if (i < 0 || i >= kCommandCount) {
        return std::nullopt;
    }
    const CommandEntry& command = state.menu.commands[static_cast<size_t>(i)];
    CommandPlace place;
    place.button = state.menu.commandStyle == kStyleButton;
    place.width = std::clamp(static_cast<int>(state.menu.commandWidth), kNameOffset, kMaxWidth);
    const int columns = place.width + (place.button ? 1 : 0);
    const int rows = place.button ? 2 : 1;
    place.column = std::clamp(static_cast<int>(command.column), 1, 81 - columns);
    place.row = std::clamp(static_cast<int>(command.row), 1, 26 - rows);
    return place;
}

uint16_t Offset(int column, int row) { return ui::CellOffset(column, row); }

uint8_t AttrAt(int column, int row) {
    return static_cast<uint8_t>(ui::VideoPeekCell(Offset(column, row)) >> 8);
}

void PokeChar(int column, int row, uint8_t ch) { ui::VideoPokeByte(Offset(column, row), ch); }

void PokeAttr(int column, int row, uint8_t attr) {
    ui::VideoPokeByte(ui::AttrOffset(column, row), attr);
}

void PokeCell(int column, int row, uint8_t ch, uint8_t attr) {
    ui::VideoPokeCell(Offset(column, row), static_cast<uint16_t>(attr << 8 | ch));
}

bool IsSubMenu(const CommandEntry& command) { return command.name.View().starts_with('^'); }

// The marker pair of the selected command, by selectionChars; an unknown value shows blanks.
std::array<uint8_t, 2> Markers(uint8_t selection_chars) {
    switch (selection_chars) {
    case kMarksTriangles:
        return {0x10, 0x11}; // ► ◄
    case kMarksGuillemets:
        return {0xAF, 0xAE}; // » «
    case kMarksAngles:
        return {'>', '<'};
    default:
        return {' ', ' '};
    }
}

// Whether the pointer at (x, y) is on the command's row, within its cells.
bool IsHit(const CommandPlace& place, int16_t x, int16_t y) {
    const int x0 = (place.column - 1) * kPixelsPerCell;
    const int y0 = (place.row - 1) * kPixelsPerCell;
    return y == y0 && x >= x0 && x < x0 + place.width * kPixelsPerCell;
}

} // namespace

void DrawCommand(MenuState& state, int i) {
    const auto found = PlaceOf(state, i);
    if (!found) {
        return;
    }
    const CommandPlace place = *found;
    const CommandEntry& command = state.menu.commands[static_cast<size_t>(i)];
    const CommandLook& look = state.menu.commandLook;
    const int c = place.column;
    const int r = place.row;
    const int w = place.width;

    const uint8_t colour = IsSubMenu(command) ? look.subMenuColour : look.commandColour;
    for (int k = 0; k < w; ++k) {
        PokeCell(c + k, r, kBlank, colour);
    }
    if (place.button) {
        // The shadow takes the background it falls on, read once from its first cell.
        const auto shadow =
            static_cast<uint8_t>((AttrAt(c + 1, r + 1) & 0xF0) | (look.shadowColour & 0x0F));
        for (int k = 1; k <= w; ++k) {
            PokeCell(c + k, r + 1, kShadowRowChar, shadow);
        }
        PokeCell(c + w, r, kShadowEndChar, AttrAt(c + w, r + 1));
    }

    PokeChar(c + 1, r, static_cast<uint8_t>('A' + i));
    PokeChar(c + 2, r, ')');
    std::string_view name = command.name.View();
    if (name.starts_with('^')) {
        name.remove_prefix(1);
    }
    name = name.substr(0, static_cast<size_t>(w - kNameOffset));
    for (size_t k = 0; k < name.size(); ++k) {
        PokeChar(c + kNameOffset + static_cast<int>(k), r, static_cast<uint8_t>(name[k]));
    }
    if (look.brackets != 0) {
        PokeChar(c, r, '[');
        PokeChar(c + w - 1, r, ']');
    }
}

void HighlightCommand(MenuState& state, int i) {
    const auto place = PlaceOf(state, i);
    if (!place) {
        return;
    }
    const CommandLook& look = state.menu.commandLook;
    if (look.highlightColour != 0) {
        for (int k = 0; k < place->width; ++k) {
            PokeAttr(place->column + k, place->row, look.highlightColour);
        }
    }
    const auto markers = Markers(look.selectionChars);
    PokeChar(place->column, place->row, markers[0]);
    PokeChar(place->column + place->width - 1, place->row, markers[1]);
}

void PressCommand(MenuState& state, int i) {
    const auto place = PlaceOf(state, i);
    if (!place || !place->button) {
        return; // only a button has a shadow to be pushed into
    }
    const int c = place->column;
    const int r = place->row;
    const uint8_t end_attr = AttrAt(c + place->width, r);
    for (int k = place->width; k >= 1; --k) {
        ui::VideoPokeCell(Offset(c + k, r), ui::VideoPeekCell(Offset(c + k - 1, r)));
        PokeChar(c + k, r + 1, kBlank);
    }
    PokeCell(c, r, kBlank, end_attr);
}

void FlashCommand(MenuState& state, int i) {
    const auto place = PlaceOf(state, i);
    if (!place || !place->button) {
        return;
    }
    ui::MouseHide();
    PressCommand(state, i);
    ui::MouseShow();
    PlaySoundEffect(state);
    ui::Tk().machine.Delay(kFlashMs);
    ui::MouseHide();
    DrawCommand(state, i);
    ui::MouseShow();
}

bool ClickCommand(MenuState& state, int i) {
    if (ui::MouseButtons() != machine::kMouseLeft) {
        return false;
    }
    const auto found = PlaceOf(state, i);
    if (!found) {
        return false;
    }
    const CommandPlace place = *found;
    uint16_t buttons = 0;
    int16_t x = 0;
    int16_t y = 0;
    ui::MouseCurrent(buttons, x, y);
    if (!IsHit(place, x, y)) {
        return false;
    }

    ui::MouseHide();
    int16_t pressed_x = x;
    if (place.button) {
        PressCommand(state, i);
        pressed_x = ui::MouseFollowPress(x, y);
    } else {
        HighlightCommand(state, i);
    }
    ui::MouseShow();
    PlaySoundEffect(state);
    while (buttons == machine::kMouseLeft && IsHit(place, x, y)) {
        ui::MouseCurrent(buttons, x, y);
    }
    ui::MouseHide();
    DrawCommand(state, i);
    if (place.button && buttons == 0) {
        ui::MouseFollowRelease(pressed_x, x, y);
    }
    ui::MouseShowTimes(5);
    return buttons == 0 && IsHit(place, x, y);
}

int ClickedCommand(MenuState& state) {
    int chosen = -1;
    for (int i = 0; i < kCommandCount; ++i) {
        if (ClickCommand(state, i)) {
            chosen = i;
        }
    }
    return chosen;
}

} // namespace shell
