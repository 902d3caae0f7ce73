// What the window shows, as its parts hand it to each other: the emulator keeps cells, the
// painter turns them into pixels. Colours are resolved here (reverse video applied, the VGA
// palette for the 16 indexed colours), so the painter needs no terminal state.
#pragma once

#include <cstdint>
#include <vector>

namespace host::window {

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    bool operator==(const Rgb&) const = default;
};

struct WindowCell {
    char32_t ch = U' ';      // the cell's character (the first code point of what it holds)
    bool wide = false;       // the left half of a double-width character
    bool right_half = false; // the right half of one: painted with its left half
    Rgb fg{170, 170, 170};
    Rgb bg{0, 0, 0};
    bool blink = false; // shown in the background colour in the blink's off phase
    bool underline = false;
    bool operator==(const WindowCell&) const = default;
};

enum class CursorShape : uint8_t { Underline, Block, Bar };

struct WindowCursor {
    int row = 0;
    int col = 0;
    bool visible = true;
    bool blink = true;
    CursorShape shape = CursorShape::Underline;
    bool operator==(const WindowCursor&) const = default;
};

// A decoded picture, 0xAARRGGBB per pixel; alpha 0 lets the cells underneath show.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// A picture standing on the screen with its top-left corner at a cell.
struct PlacedPicture {
    int row = 0;
    int col = 0;
    Picture picture;
};

// A box of cells, rows [row0, row1) and columns [col0, col1): what changed, what to paint.
struct CellBox {
    int row0 = 0;
    int col0 = 0;
    int row1 = 0;
    int col1 = 0;
    bool Empty() const { return row0 >= row1 || col0 >= col1; }
    bool operator==(const CellBox&) const = default;
};

// What the program inside has asked of the keyboard, which decides how a key is sent.
struct KeyModes {
    int kitty_flags = 0;                  // the kitty keyboard flags in force (0: xterm's forms)
    bool cursor_keys_application = false; // DECCKM: arrows as ESC O A
    bool keypad_application = false;      // DECKPAM
    bool bracketed_paste = false;         // mode 2004
    bool operator==(const KeyModes&) const = default;
};

// The screen as the painter reads it.
class CellSource {
public:
    virtual ~CellSource() = default;
    virtual int Rows() const = 0;
    virtual int Cols() const = 0;
    virtual WindowCell Cell(int row, int col) const = 0;
    virtual WindowCursor Cursor() const = 0;
    virtual const std::vector<PlacedPicture>& Pictures() const = 0;
};

} // namespace host::window
