/*
 * Turns text into character cells in the adapter's memory and keeps the cursor inside a text
 * window whose edges are 1-based and inclusive. The cursor position is not stored here: it is read
 * back from the BIOS, 0-based, whenever it is needed, so the code converts between the two
 * countings throughout. Formatted text goes from Printf to Write, then byte by byte through Put,
 * which calls LineFeed to move down or scroll. Write leaves an untaken screen untaken, whereas the
 * services for window, cursor, clearing and modes take it before doing their work.
 */
#include "machine/console.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <optional>
#include <vector>

#include "machine/machine.h"

namespace machine {
namespace {

constexpr int kBellHz = 660;
constexpr uint32_t kBellMs = 100;

} // namespace

// Marks the machine as writing teletype text while a Write runs, so that the cursor moves,
// cell writes and scrolls it makes do not take the screen.
class Console::TeletypeScope {
public:
    // The flag is a plain bool that the destructor sets to false rather than to its earlier value,
    // so scopes must not be nested.
    explicit TeletypeScope(Machine& machine) : machine_(machine) { machine_.teletype_ = true; }
    ~TeletypeScope() { machine_.teletype_ = false; }
    TeletypeScope(const TeletypeScope&) = delete;
    TeletypeScope& operator=(const TeletypeScope&) = delete;

private:
    Machine& machine_;
};

void Console::Window(int left, int top, int right, int bottom) {
    // Comes before the range check, so even a window that is then ignored takes the screen.
    machine_.TakeScreen();
    // Like the run-time, an impossible window is ignored.
    if (left < 1 || top < 1 || right > kScreenColumns || bottom > kScreenRows || left > right ||
        top > bottom) {
        return;
    }
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    // The new edges must be in place first, since GotoXY measures from them.
    GotoXY(1, 1);
}

void Console::GotoXY(int column, int row) {
    machine_.TakeScreen();
    // Window-relative to screen position: with left_ at 10, column 1 is screen column 10, which
    // the BIOS call below receives as 9.
    const int x = left_ + column - 1;
    const int y = top_ + row - 1;
    if (x < left_ || x > right_ || y < top_ || y > bottom_) {
        return; // outside the window: the run-time leaves the cursor where it is
    }
    machine_.BiosSetCursorPosition(static_cast<uint8_t>(y - 1), static_cast<uint8_t>(x - 1));
}

// The inverse of GotoXY: BIOS column 9 with left_ at 10 gives 9 + 1 - 10 + 1 = 1.
int Console::WhereX() const { return machine_.BiosCursorColumn() + 1 - left_ + 1; }
int Console::WhereY() const { return machine_.BiosCursorRow() + 1 - top_ + 1; }

void Console::LineFeed() {
    // With bottom_ at 25 and the cursor on BIOS row 24, this is 26: the window scrolls one line
    // and the cursor stays on row 25. The column is kept, so a bare LF does not return to the left
    // edge.
    int row = machine_.BiosCursorRow() + 2; // the next row, 1-based
    if (row > bottom_) {
        machine_.BiosScrollUp(1, attr_, static_cast<uint8_t>(top_ - 1),
                              static_cast<uint8_t>(left_ - 1), static_cast<uint8_t>(bottom_ - 1),
                              static_cast<uint8_t>(right_ - 1));
        row = bottom_;
    }
    machine_.BiosSetCursorPosition(static_cast<uint8_t>(row - 1), machine_.BiosCursorColumn());
}

void Console::Put(uint8_t ch) {
    const int column = machine_.BiosCursorColumn() + 1;
    const int row = machine_.BiosCursorRow() + 1;
    switch (ch) {
    case '\r':
        machine_.BiosSetCursorPosition(static_cast<uint8_t>(row - 1),
                                       static_cast<uint8_t>(left_ - 1));
        return;
    case '\n':
        LineFeed();
        return;
    case '\a':
        machine_.Sound(kBellHz);
        machine_.Delay(kBellMs);
        machine_.NoSound();
        return;
    case '\b':
        // At the window's first column BS does nothing. Otherwise column 5 becomes BIOS column 3,
        // which is screen column 4; the cell stepped over keeps its character.
        if (column > left_) {
            machine_.BiosSetCursorPosition(static_cast<uint8_t>(row - 1),
                                           static_cast<uint8_t>(column - 2));
        }
        return;
    default:
        break;
    }
    const auto offset =
        static_cast<uint16_t>((row - 1) * static_cast<int>(kRowBytes) + (column - 1) * 2);
    const uint16_t segment = machine_.AdapterSegment();
    // The character is the low byte and the attribute the high one: 'A' in attribute 07h is stored
    // as 0741h.
    machine_.PokeWord(segment, offset, static_cast<uint16_t>(attr_ << 8 | ch));
    // The 1-based column is already the 0-based number of the next one. After the last column the
    // wrap happens at once, so filling the window's bottom right cell scrolls it.
    if (column < right_) {
        machine_.BiosSetCursorPosition(static_cast<uint8_t>(row - 1), static_cast<uint8_t>(column));
    } else {
        machine_.BiosSetCursorPosition(static_cast<uint8_t>(row - 1),
                                       static_cast<uint8_t>(left_ - 1));
        LineFeed();
    }
}

void Console::Write(std::string_view text) {
    // Filled only while the screen is untaken; it lives until Write returns and so covers every
    // Put below.
    std::optional<TeletypeScope> teletype;
    if (!machine_.ScreenTaken()) {
        // A teletype: the host shows the text where its own cursor is, and video memory gets it
        // as always, for the first frame once the screen is taken.
        if (!text.empty()) {
            machine_.host_.WriteText(text, attr_);
        }
        teletype.emplace(machine_);
    }
    for (char c : text) {
        Put(static_cast<uint8_t>(c));
    }
}

void Console::Printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The measuring call uses up its argument list, so it gets a copy and args stays fresh for the
    // second pass.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // Zero means empty output and a negative length a formatting error; in both cases nothing is
    // written.
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        Write(std::string_view(buffer.data(), static_cast<size_t>(length)));
    }
    va_end(args);
}

void Console::ClrScr() {
    machine_.TakeScreen();
    // A line count of 0 makes the BIOS scroll blank the whole rectangle instead of moving it.
    machine_.BiosScrollUp(0, attr_, static_cast<uint8_t>(top_ - 1), static_cast<uint8_t>(left_ - 1),
                          static_cast<uint8_t>(bottom_ - 1), static_cast<uint8_t>(right_ - 1));
    GotoXY(1, 1);
}

void Console::ClrEol() {
    machine_.TakeScreen();
    const uint8_t row = machine_.BiosCursorRow();
    const uint8_t column = machine_.BiosCursorColumn();
    // A cursor to the right of the window would make a rectangle whose left edge lies beyond its
    // right one.
    if (column + 1 > right_) {
        return;
    }
    machine_.BiosScrollUp(0, attr_, row, column, row, static_cast<uint8_t>(right_ - 1));
}

void Console::SetCursorMode(CursorMode mode) {
    machine_.TakeScreen();
    const bool mono = machine_.AdapterSegment() == kMonoTextSegment;
    uint16_t shape = kCursorShapeHidden;
    if (mode == CursorMode::Solid) {
        shape = mono ? kCursorShapeMonoBlock : kCursorShapeColourBlock;
    } else if (mode == CursorMode::Normal) {
        shape = mono ? kCursorShapeMonoUnderline : kCursorShapeColourUnderline;
    }
    machine_.BiosSetCursorShape(static_cast<uint8_t>(shape >> 8), static_cast<uint8_t>(shape));
}

void Console::TextMode(int mode) {
    machine_.TakeScreen();
    const bool mono = machine_.AdapterSegment() == kMonoTextSegment;
    // The adapter decides first: on a monochrome one the requested mode is ignored.
    machine_.BiosSetVideoMode(mono ? kVideoModeMonoText : static_cast<uint8_t>(mode));
    left_ = 1;
    top_ = 1;
    right_ = kScreenColumns;
    bottom_ = kScreenRows;
    attr_ = 0x07;
    SetCursorMode(CursorMode::Normal);
}

} // namespace machine
