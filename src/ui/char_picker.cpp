#include "ui/char_picker.h"

#include "machine/console.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/regions.h"
#include "ui/screen_cells.h"
#include "ui/toolkit.h"
#include "ui/window.h"

namespace ui {
namespace {

// The window spans 12 rows and 38 columns from its top-left corner; the 32 by 8 grid stands
// two rows and three columns in, the code line under it.
constexpr int kWindowBottomOffset = 11;
constexpr int kWindowRightOffset = 37;
constexpr int kGridRowOffset = 2;
constexpr int kGridColumnOffset = 3;
constexpr int kGridRows = 8;
constexpr int kGridColumns = 32;
constexpr int kCodeRowOffset = 10;
constexpr int kCodeLabelOffset = 11;
constexpr int kCodeValueOffset = 23;

constexpr TextAttr kFrameColour = 0x4F; // white on red
constexpr TextAttr kTextColour = 0x70;  // black on light grey

// Virtual pixels per cell of the mouse driver's text-mode coordinates.
constexpr int kPixelsPerCell = 8;

} // namespace

int CharPicker(uint8_t* ch, int left, int top) {
    Toolkit& tk = Tk();
    machine::Console& con = tk.machine.Con();
    const uint16_t shape = GetCursorShape();

    const int grid_left = left + kGridColumnOffset;
    const int grid_top = top + kGridRowOffset;
    const int grid_right = grid_left + kGridColumns - 1;
    const int grid_bottom = grid_top + kGridRows - 1;

    Window window;
    DialogWindowOpen(window, top, top + kWindowBottomOffset, left, left + kWindowRightOffset,
                     kFrameColour, kTextColour, " Ascii ");
    // Character bytes only: the whole grid keeps the inner colour, and codes 0 and 32 are blanks.
    MouseHide();
    for (int i = 0; i < kGridRows; ++i) {
        for (int j = 0; j < kGridColumns; ++j) {
            VideoPokeByte(CellOffset(grid_left + j, grid_top + i),
                          static_cast<uint8_t>(i * kGridColumns + j));
        }
    }
    MouseShow();

    con.SetCursorMode(machine::CursorMode::Solid);
    con.SetTextAttr(kTextColour);
    con.GotoXY(left + kCodeLabelOffset, top + kCodeRowOffset);
    con.Write("Ascii code:");

    ScreenRegion region;
    RegionInit(region, static_cast<uint8_t>(grid_top), static_cast<uint8_t>(grid_bottom),
               static_cast<uint8_t>(grid_left), static_cast<uint8_t>(grid_right), REGION_ON_PRESS,
               0);
    MouseShowTimes(5);

    // The click that opened the picker may still be in progress outside it; it is used up here
    // so that it does not cancel the picker at once.
    while (WindowClickedOutside(window) == 1) {
    }

    int cx = grid_left + *ch % kGridColumns;
    int cy = grid_top + *ch / kGridColumns;
    // No cell is shown yet, so the first pass prints the code and places the cursor.
    int shown_x = 0;
    int shown_y = 0;
    auto code = [&] { return (cx - grid_left) + (cy - grid_top) * kGridColumns; };

    KeyCode key = KEY_NONE;
    for (bool done = false; !done;) {
        if (cx != shown_x || cy != shown_y) {
            MouseHide();
            con.GotoXY(left + kCodeValueOffset, top + kCodeRowOffset);
            // The two blanks erase the digits of a longer code shown before.
            con.Printf("%d  ", code());
            MouseShow();
            con.GotoXY(cx, cy);
            shown_x = cx;
            shown_y = cy;
        }

        key = PollKey();
        if (RegionClick(region) == 1) {
            const MouseStateRecord& mouse = tk.MouseState;
            cx = mouse.x / kPixelsPerCell + 1;
            cy = mouse.y / kPixelsPerCell + 1;
            if (mouse.doubleClick != 0) {
                key = kKeyEnter; // a double click on a character confirms it
            }
        }
        if (WindowClickedOutside(window) == 1) {
            key = kKeyEsc;
        }

        // The cursor stops at the grid's edges; it does not wrap to the next row.
        switch (key) {
        case kKeyEnter:
            *ch = static_cast<uint8_t>(code());
            done = true;
            break;
        case kKeyEsc:
            done = true;
            break;
        case kKeyF1:
            OpenHelpPage(tk.CharPickerHelpTopic);
            break;
        case kKeyHome:
            cx = grid_left;
            cy = grid_top;
            break;
        case kKeyUp:
            if (cy > grid_top) {
                --cy;
            }
            break;
        case kKeyLeft:
            if (cx > grid_left) {
                --cx;
            }
            break;
        case kKeyRight:
            if (cx < grid_right) {
                ++cx;
            }
            break;
        case kKeyEnd:
            cx = grid_right;
            cy = grid_bottom;
            break;
        case kKeyDown:
            if (cy < grid_bottom) {
                ++cy;
            }
            break;
        default:
            break; // Alt+O among them: this picker has no button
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
