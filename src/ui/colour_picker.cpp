#include "ui/colour_picker.h"

#include <array>
#include <cstdint>

#include "machine/console.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/push_button.h"
#include "ui/regions.h"
#include "ui/screen_cells.h"
#include "ui/window.h"

namespace ui {
namespace {

// The window spans 14 rows and 24 columns from its top-left corner; the grid of 16
// foregrounds by 8 backgrounds stands two rows and four columns in, "~Ok" under it.
constexpr int kWindowBottomOffset = 13;
constexpr int kWindowRightOffset = 23;
constexpr int kGridRowOffset = 2;
constexpr int kGridColumnOffset = 4;
constexpr int kGridRows = 8;
constexpr int kGridColumns = 16;
constexpr int kOkRowOffset = 11;
constexpr int kOkColumnOffset = 6;
constexpr int kOkWidth = 12;
constexpr int kCentredDrawn = 3;

constexpr uint8_t kSampleCharacter = 4; // the diamond every sample shows
constexpr uint32_t kFrameMs = 50;
// What the cell of the current colour shows, one frame every 50 ms; its colour stays.
constexpr std::array<uint8_t, 8> kCursorAnimation = {0xF9, 0x07, 0x04, 0xFE,
                                                     0x2A, 0xDB, 0xFA, 0xFA};

// Virtual pixels per cell of the mouse driver's text-mode coordinates.
constexpr int kPixelsPerCell = 8;

class ColourGrid {
public:
    ColourGrid(int left, int top) : left_(left), top_(top) {}

    void Draw() const {
        MouseHide();
        for (int background = 0; background < kGridRows; ++background) {
            for (int foreground = 0; foreground < kGridColumns; ++foreground) {
                const auto attr = static_cast<uint16_t>(background * 16 + foreground);
                VideoPokeCell(CellOffset(left_ + kGridColumnOffset + foreground,
                                         top_ + kGridRowOffset + background),
                              static_cast<uint16_t>(attr << 8 | kSampleCharacter));
            }
        }
        MouseShow();
    }

    // The character of the cell of `value`: row from bits 4-6, column from bits 0-3, so the
    // blink bit never moves the cell off the grid.
    void PutCharacter(uint8_t value, uint8_t ch) const {
        const int column = left_ + kGridColumnOffset + (value & 0x0F);
        const int row = top_ + kGridRowOffset + ((value >> 4) & 0x07);
        MouseHide();
        VideoPokeByte(CellOffset(column, row), ch);
        MouseShow();
    }

    // The value of the cell under the pointer, in 8 bits as the grid's wrap rules need.
    uint8_t ValueAtPointer() const {
        const MouseStateRecord& mouse = Tk().MouseState;
        const int column = mouse.x / kPixelsPerCell + 1;
        const int row = mouse.y / kPixelsPerCell + 1;
        return static_cast<uint8_t>((row - top_ - kGridRowOffset) * kGridColumns +
                                    (column - left_ - kGridColumnOffset));
    }

    int Top() const { return top_ + kGridRowOffset; }
    int Bottom() const { return top_ + kGridRowOffset + kGridRows - 1; }
    int Left() const { return left_ + kGridColumnOffset; }
    int Right() const { return left_ + kGridColumnOffset + kGridColumns - 1; }

private:
    int left_;
    int top_;
};

} // namespace

int ColourPicker(TextAttr* colour, int left, int top) {
    Toolkit& tk = Tk();
    const uint16_t shape = GetCursorShape();

    Window window;
    DialogWindowOpen(window, top, top + kWindowBottomOffset, left, left + kWindowRightOffset,
                     tk.PickerFrameColour, tk.PickerTextColour, " Colors ");
    PushButton ok;
    ButtonCreate(&ok, left + kOkColumnOffset, top + kOkRowOffset, kOkWidth, "~Ok", kCentredDrawn);
    const ColourGrid grid(left, top);
    grid.Draw();

    tk.machine.Con().SetCursorMode(machine::CursorMode::Hidden);
    ScreenRegion region;
    RegionInit(region, static_cast<uint8_t>(grid.Top()), static_cast<uint8_t>(grid.Bottom()),
               static_cast<uint8_t>(grid.Left()), static_cast<uint8_t>(grid.Right()),
               REGION_ON_PRESS, 0);
    MouseShowTimes(5);

    // The click that opened the picker may still be in progress outside it; it is used up here
    // so that it does not cancel the picker at once.
    while (WindowClickedOutside(window) == 1) {
    }

    uint8_t cur = *colour;
    uint8_t shown = cur;
    size_t frame = 0;
    KeyCode key = KEY_NONE;
    for (bool done = false; !done;) {
        if (cur != shown) {
            grid.PutCharacter(shown, kSampleCharacter);
            shown = cur;
            frame = 0;
        }
        if (frame >= kCursorAnimation.size()) {
            frame = 0;
        }
        grid.PutCharacter(cur, kCursorAnimation[frame]);
        ++frame;
        tk.machine.Delay(kFrameMs);

        key = PollKey();
        if (RegionClick(region) == 1) {
            cur = grid.ValueAtPointer();
            if (tk.MouseState.doubleClick != 0) {
                key = kKeyEnter; // a double click on a sample confirms it
            }
        }
        if (ButtonClick(ok) == 1) {
            key = kKeyEnter;
        }
        if (WindowClickedOutside(window) == 1) {
            key = kKeyEsc;
        }

        // The moves are 8-bit: past either end of a row they go on in the next or previous
        // row, and past the top or bottom row round to the other end of the grid.
        switch (key) {
        case kKeyEnter:
        case kKeyAltO:
            *colour = static_cast<TextAttr>(cur & 0x7F);
            done = true;
            break;
        case kKeyEsc:
            done = true;
            break;
        case kKeyF1:
            OpenHelpPage(tk.ColourPickerHelpTopic);
            break;
        case kKeyHome:
            cur = 0;
            break;
        case kKeyUp:
            cur = static_cast<uint8_t>(cur - kGridColumns);
            break;
        case kKeyLeft:
            cur = static_cast<uint8_t>(cur - 1);
            break;
        case kKeyRight:
            cur = static_cast<uint8_t>(cur + 1);
            break;
        case kKeyDown:
            cur = static_cast<uint8_t>(cur + kGridColumns);
            break;
        default:
            break;
        }
    }

    WindowClose(window);
    WaitForRelease();
    SetCursorShape(shape);
    RegionFree(region);
    WindowFree(&window, 0);
    return key == kKeyEsc ? 0 : 1;
}

} // namespace ui
