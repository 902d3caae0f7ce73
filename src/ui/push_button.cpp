/*
 * Draws buttons straight into video memory and tracks mouse presses on them. ButtonSetup fixes
 * place, label and style; ButtonDraw paints the raised look and sets BUTTON_RAISED, and
 * ButtonDrawPressed shifts that picture one cell right and clears the bit. ButtonFlash and
 * ButtonClick switch between the two looks and finish with ButtonDraw, which repaints the face
 * without focus marks, so an owner that wants them calls ButtonDrawFocus again.
 */
#include "ui/push_button.h"

#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen_cells.h"

namespace ui {
namespace {

constexpr uint8_t kUpperHalfBlock = 223; // ▀ the shadow under the face
constexpr uint8_t kLowerHalfBlock = 220; // ▄ the shadow at its right end
constexpr char kHotkeyMark = '~';
constexpr int kMarkShift = 8;
constexpr uint32_t kFlashMs = 120;
constexpr int kPixelsPerCell = machine::kMousePixelsPerCell;

struct FocusMarks {
    uint8_t left;
    uint8_t right;
};

// By the mark style of bits 8-10; the unused values 4-7 show blanks.
FocusMarks MarksOf(uint16_t style) {
    switch ((style & BUTTON_MARKS) >> kMarkShift) {
    case 1:
        return {16, 17}; // ► ◄
    case 2:
        return {175, 174}; // » «
    case 3:
        return {'>', '<'};
    default:
        return {' ', ' '};
    }
}

// Buttons stand where their screens put them; like video memory itself, a cell past column 80
// is the start of the next row.
uint16_t Cell(int column, int row) { return CellOffset(column, row); }

// A cell is a character byte followed by its attribute. The low four bits come back as 0, ready
// for a foreground colour to be ORed in.
uint8_t Background(uint16_t offset) {
    return static_cast<uint8_t>(VideoPeekByte(static_cast<uint16_t>(offset + 1)) & 0xF0);
}

// The button's face in pixels, as the mouse driver reports positions.
struct FacePixels {
    int y;
    int x0; // first pixel of the face
    int x1; // past the raised face
    // The pressed range is one cell longer because the face and the pointer both move right. For
    // column 10, row 5 and width 8, y is 32, the raised face covers x 72 to 135 and the pressed
    // one 72 to 143.
    int x2; // past the pressed face

    explicit FacePixels(const PushButton& button)
        : y((button.row - 1) * kPixelsPerCell), x0((button.column - 1) * kPixelsPerCell),
          x1((button.column + button.width - 1) * kPixelsPerCell),
          x2((button.column + button.width) * kPixelsPerCell) {}

    bool OnRaised(int x, int at_y) const { return at_y == y && x0 <= x && x < x1; }
    bool OnPressed(int x, int at_y) const { return at_y == y && x0 <= x && x < x2; }
};

// Ordinary letters change the character alone and so take the colour ButtonDraw has just painted;
// the letter after a mark is written with its own colour. The mark takes no column, and a mark at
// the very end is dropped. Nothing is clipped, so the label has to fit: 4 visible characters
// centred in a width of 10 start 3 cells in.
void PutLabel(const PushButton& button) {
    const int length = VisibleLength(button.label);
    const int start = (button.style & BUTTON_CENTRED) != 0
                          ? button.column + (button.width - length) / 2
                          : button.column + 1;
    int column = start;
    for (const char* p = button.label; *p != '\0'; ++p, ++column) {
        if (*p == kHotkeyMark) {
            if (p[1] == '\0') {
                break;
            }
            ++p;
            // Without the cast to uint8_t, a character above 127 could be sign-extended and spoil
            // the colour in the high byte.
            VideoPokeCell(Cell(column, button.row),
                          static_cast<uint16_t>(button.hotColour << 8 | static_cast<uint8_t>(*p)));
            continue;
        }
        VideoPokeByte(Cell(column, button.row), static_cast<uint8_t>(*p));
    }
}

} // namespace

void SetButtonDefaults(TextAttr text, TextAttr hot, uint8_t shadow, uint8_t mode) {
    Toolkit& tk = Tk();
    tk.ButtonTextColour = text;
    tk.ButtonHotColour = hot;
    // Cut to four bits because the value is later ORed with a background, which a higher bit would
    // alter.
    tk.ButtonShadowColour = shadow & 0x0F;
    tk.ButtonLabelMode = mode;
}

void ButtonInitDefault(PushButton& button) {
    const Toolkit& tk = Tk();
    button.row = 0;
    button.textColour = tk.ButtonTextColour;
    button.hotColour = tk.ButtonHotColour;
    button.shadowColour = tk.ButtonShadowColour;
}

PushButton* ButtonCreate(PushButton* button, int column, int row, int width, const char* label,
                         int mode) {
    if (button == nullptr) {
        button = machine::FarNew<PushButton>(Tk().machine.Far());
        if (button == nullptr) {
            return nullptr;
        }
    }
    ButtonInitDefault(*button);
    ButtonSetup(*button, column, row, width, label, mode);
    return button;
}

void ButtonSetup(PushButton& button, int column, int row, int width, const char* label, int mode) {
    button.column = static_cast<uint8_t>(column);
    button.row = static_cast<uint8_t>(row);
    button.width = static_cast<uint8_t>(width);
    // A null label becomes an empty one, since PutLabel reads the text without checking the
    // pointer.
    button.label = label != nullptr ? label : "";
    const uint16_t centred = (mode & 1) != 0 ? BUTTON_CENTRED : 0;
    // Must be settled before drawing, because PutLabel takes the alignment from the style. Mode 3,
    // for example, centres the label and draws it.
    button.style = static_cast<uint16_t>((Tk().ButtonStyleDefault & ~BUTTON_CENTRED) | centred);
    if (mode >= 2) {
        ButtonDraw(button);
    }
}

// Nothing is repainted here. BUTTON_RAISED is taken from the new style word as well, so without
// that bit ButtonDrawPressed does nothing until the next ButtonDraw.
void ButtonRestyle(PushButton& button, TextAttr text, TextAttr hot, uint8_t shadow,
                   uint16_t style) {
    button.textColour = text;
    button.hotColour = hot;
    button.shadowColour = shadow & 0x0F;
    button.style =
        static_cast<uint16_t>((style & ~BUTTON_CENTRED) | (button.style & BUTTON_CENTRED));
}

void ButtonDraw(PushButton& button) {
    const int c = button.column;
    const int r = button.row;
    const int w = button.width;
    for (int k = 0; k < w; ++k) {
        VideoPokeCell(Cell(c + k, r), static_cast<uint16_t>(button.textColour << 8));
    }
    // The shadow keeps the background already on the screen, so the button blends into whatever it
    // stands on.
    for (int column = c + 1; column <= c + w; ++column) {
        const uint16_t offset = Cell(column, r + 1);
        VideoPokeCell(offset,
                      static_cast<uint16_t>((Background(offset) | button.shadowColour) << 8 |
                                            kUpperHalfBlock));
    }
    // The end takes the background of the shadow's last cell, below it.
    VideoPokeCell(Cell(c + w, r), static_cast<uint16_t>(
                                      (Background(Cell(c + w, r + 1)) | button.shadowColour) << 8 |
                                      kLowerHalfBlock));
    // Comes after the face, which would blank it, and before the brackets, which replace whatever
    // is in the two end cells.
    PutLabel(button);
    if ((button.style & BUTTON_BRACKETS) != 0) {
        VideoPokeByte(Cell(c, r), '[');
        VideoPokeByte(Cell(c + w - 1, r), ']');
    }
    button.style |= BUTTON_RAISED;
}

void ButtonDrawPressed(PushButton& button) {
    // A second shift would move the face again and lose the surrounding background.
    if ((button.style & BUTTON_RAISED) == 0) {
        return;
    }
    const int c = button.column;
    const int r = button.row;
    // Read before the shift covers it: this cell still has the surrounding background, which the
    // first cell needs once the face has left it.
    const uint16_t end = VideoPeekCell(Cell(c + button.width, r));
    // Copies from right to left so that no cell is overwritten before it has been moved. In the
    // row below, only the characters are blanked; the attributes stay, and ButtonDraw takes the
    // backgrounds from them when it raises the button again.
    for (int k = button.width; k >= 1; --k) {
        VideoPokeCell(Cell(c + k, r), VideoPeekCell(Cell(c + k - 1, r)));
        VideoPokeByte(Cell(c + k, r + 1), 0);
    }
    VideoPokeCell(Cell(c, r), static_cast<uint16_t>(end & 0xFF00));
    button.style = static_cast<uint16_t>(button.style & ~BUTTON_RAISED);
}

// The focus colour covers the whole face, the hotkey letter included, and the marks replace the
// end cells, brackets too. Mark style 0 writes blanks there.
void ButtonDrawFocus(PushButton& button) {
    MouseHide();
    const int c = button.column;
    const int r = button.row;
    const auto focus_colour = static_cast<uint8_t>(button.style & BUTTON_FOCUS_COLOUR);
    if (focus_colour != 0) {
        for (int k = 0; k < button.width; ++k) {
            VideoPokeByte(AttrOffset(c + k, r), focus_colour);
        }
    }
    const FocusMarks marks = MarksOf(button.style);
    VideoPokeByte(Cell(c, r), marks.left);
    VideoPokeByte(Cell(c + button.width - 1, r), marks.right);
    MouseShow();
}

void ButtonFlash(PushButton& button) {
    MouseHide();
    ButtonDrawPressed(button);
    // The pointer is hidden only around the writes, so that the driver does not later put back a
    // cell it saved before the change, and it stays visible during the delay.
    MouseShow();
    Tk().machine.Delay(kFlashMs);
    MouseHide();
    ButtonDraw(button);
    MouseShow();
    FlushKeys();
}

int ButtonClick(PushButton& button) {
    const FacePixels face(button);
    uint16_t buttons = 0;
    int16_t x = 0;
    int16_t y = 0;
    MouseCurrent(buttons, x, y);
    if (buttons != machine::kMouseLeft || !face.OnRaised(x, y)) {
        return 0;
    }
    uint16_t press_buttons = 0;
    int16_t press_x = 0;
    int16_t press_y = 0;
    // Reads the press recorded by the poll above, without polling again.
    MousePress(press_buttons, press_x, press_y);
    if (!face.OnRaised(press_x, press_y)) {
        return 0; // the press began somewhere else and was dragged here
    }
    MouseCurrent(buttons, x, y);
    while (buttons == machine::kMouseLeft) {
        // Pressed: the face moves a cell right and the pointer with it, on the same letter.
        MouseHide();
        ButtonDrawPressed(button);
        const int16_t pressed_x = MouseFollowPress(x, y);
        MouseShow();
        // Starts with the position from before the move, which lies on the face; the polls then
        // report the pointer where it is now. Ends on a release or when the pointer leaves the
        // pressed face.
        while (buttons == machine::kMouseLeft && face.OnPressed(x, y)) {
            MouseCurrent(buttons, x, y);
        }
        MouseHide();
        ButtonDraw(button);
        if (buttons == 0) {
            MouseFollowRelease(pressed_x, x, y);
        }
        MouseShow();
        // Off the face the button stays raised, and presses again when the pointer is back.
        while (buttons == machine::kMouseLeft && !face.OnRaised(x, y)) {
            MouseCurrent(buttons, x, y);
        }
    }
    return face.OnRaised(x, y) ? 1 : 0;
}

} // namespace ui
