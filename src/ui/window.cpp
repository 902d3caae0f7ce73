#include "ui/window.h"

#include <algorithm>

#include "ui/boxes.h"
#include "ui/fatal_error.h"
#include "ui/mouse.h"
#include "ui/screen_cells.h"

namespace ui {
namespace {

constexpr uint16_t kWindowDoubleBorderShadow = BOX_DOUBLE | BOX_SHADOW;
// The shadow reaches two columns right of the box and one row below it.
constexpr int kShadowColumns = 2;
constexpr int kShadowRows = 1;

int SavedColumns(const Window& window) {
    return std::max(0, window.right - window.left + 1 + kShadowColumns);
}

int SavedRows(const Window& window) {
    return std::max(0, window.bottom - window.top + 1 + kShadowRows);
}

// The saved cells are addressed as video memory is: a column past 80 is the start of the next
// row and a row past 25 lies beyond the page, so a box at the screen's edge saves and restores
// exactly the bytes its shadow could touch.
template <typename Visit> void ForEachSavedCell(const Window& window, Visit visit) {
    size_t k = 0;
    for (int row = 0; row < SavedRows(window); ++row) {
        for (int column = 0; column < SavedColumns(window); ++column) {
            visit(k++, CellOffset(window.left + column, window.top + row));
        }
    }
}

bool InsideBox(const Window& window, int x, int y) {
    return PointerInCells(window.top, window.bottom, window.left, window.right, x, y);
}

} // namespace

void WindowInitDefault(Window& window) {
    window.saved.Free();
    window.top = 10;
    window.bottom = 15;
    window.left = 20;
    window.right = 20;
}

void WindowOpen(Window& window, int top, int bottom, int left, int right, TextAttr attr,
                uint16_t flags, const char* title, int centre) {
    MouseHide();
    window.top = static_cast<uint8_t>(top);
    window.bottom = static_cast<uint8_t>(bottom);
    window.left = static_cast<uint8_t>(left);
    window.right = static_cast<uint8_t>(right);
    const auto cells =
        static_cast<size_t>(SavedRows(window)) * static_cast<size_t>(SavedColumns(window));
    if (!window.saved.Resize(Tk().machine.Far(), cells)) {
        FatalError(kFatalWindowMemory);
    }
    ForEachSavedCell(window,
                     [&](size_t k, uint16_t offset) { window.saved[k] = VideoPeekCell(offset); });
    MouseShow();
    DrawTitledBox(window.top, window.bottom, window.left, window.right, attr, flags, title, centre);
}

Window* WindowCreate(Window* window, int top, int bottom, int left, int right, TextAttr attr,
                     uint16_t flags, const char* title, int centre) {
    if (window == nullptr) {
        window = machine::FarNew<Window>(Tk().machine.Far());
        if (window == nullptr) {
            return nullptr;
        }
    }
    window->saved.Free();
    WindowOpen(*window, top, bottom, left, right, attr, flags, title, centre);
    return window;
}

void WindowClose(Window& window) {
    MouseHide();
    // A block smaller than the rectangle (never opened, or freed) restores only what it holds.
    ForEachSavedCell(window, [&](size_t k, uint16_t offset) {
        if (k < window.saved.size()) {
            VideoPokeCell(offset, window.saved[k]);
        }
    });
    MouseShow();
}

void WindowFree(Window* window, int deleteToo) {
    if (window == nullptr) {
        return;
    }
    window->saved.Free();
    if ((deleteToo & 1) != 0) {
        machine::FarDelete(Tk().machine.Far(), window);
    }
}

int WindowClickedOutside(const Window& window) {
    uint16_t buttons = 0;
    int16_t x = 0;
    int16_t y = 0;
    MouseCurrent(buttons, x, y);
    if (buttons != machine::kMouseLeft || InsideBox(window, x, y)) {
        return 0;
    }
    int16_t press_x = 0;
    int16_t press_y = 0;
    MousePress(buttons, press_x, press_y);
    if (InsideBox(window, press_x, press_y)) {
        return 0; // a drag that began inside never cancels
    }
    while (buttons == machine::kMouseLeft) {
        MouseCurrent(buttons, x, y);
    }
    return InsideBox(window, x, y) ? 0 : 1;
}

void DialogWindowOpen(Window& window, int top, int bottom, int left, int right, TextAttr frameAttr,
                      TextAttr innerAttr, const char* title) {
    WindowOpen(window, top, bottom, left, right, frameAttr, kWindowDoubleBorderShadow, title, 1);
    DrawBox(top + 1, bottom - 1, left + 2, right - 2, innerAttr, 0);
}

Window* DialogWindowCreate(Window* window, int top, int bottom, int left, int right,
                           TextAttr frameAttr, TextAttr innerAttr, const char* title) {
    window = WindowCreate(window, top, bottom, left, right, frameAttr, kWindowDoubleBorderShadow,
                          title, 1);
    if (window != nullptr) {
        DrawBox(top + 1, bottom - 1, left + 2, right - 2, innerAttr, 0);
    }
    return window;
}

} // namespace ui
