#include "ui/line_editor.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "machine/far_heap.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen_cells.h"

namespace ui {
namespace {

// Left button, the press must begin inside the field, hit at the press.
constexpr uint16_t kFieldRegionFlags = REGION_PRESS_INSIDE | REGION_RETRACK | REGION_ON_PRESS;
constexpr int kPixelsPerCell = machine::kMousePixelsPerCell;
constexpr int kFirstPrintable = 32;
constexpr int kLastCharacter = 255;

void SetCursorMode(machine::CursorMode mode) { Tk().machine.Con().SetCursorMode(mode); }

// Stores a text shorter than the buffer, with the cursor at its end; false when it is too long.
bool StoreText(LineEditor& editor, const char* text) {
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    if (length >= static_cast<size_t>(kEditorTextSize)) {
        return false;
    }
    if (length != 0) {
        std::memcpy(editor.text.data(), text, length);
    }
    editor.length = static_cast<uint8_t>(length);
    editor.cursor = editor.length;
    return true;
}

// Moves the characters after `p` one place left over it.
void DeleteAt(LineEditor& editor, int p) {
    char* text = editor.text.data();
    std::memmove(text + p, text + p + 1, static_cast<size_t>(editor.length - p - 1));
    --editor.length;
}

// Moves the characters from `p` on one place right and puts `ch` at `p`.
void InsertAt(LineEditor& editor, int p, char ch) {
    char* text = editor.text.data();
    std::memmove(text + p + 1, text + p, static_cast<size_t>(editor.length - p));
    text[p] = ch;
    ++editor.length;
}

void PlaceTextCursor(const LineEditor& editor) {
    const int last_cell = std::max(editor.width - 1, 0);
    Tk().machine.Con().GotoXY(editor.column + std::min<int>(editor.cursor, last_cell), editor.row);
}

// The typing of a character; a full field takes nothing, in either mode, so that the last cell
// stays free for the cursor.
void TypeCharacter(LineEditor& editor, char ch, bool insert) {
    if (editor.length >= editor.width - 1) {
        return;
    }
    if (insert) {
        InsertAt(editor, editor.cursor, ch);
        ++editor.cursor;
        return;
    }
    editor.text[editor.cursor] = ch;
    ++editor.cursor;
    editor.length = std::max(editor.length, editor.cursor);
}

// Applies an editing key; false for a key the editor does not handle, which ends the run.
bool ApplyKey(LineEditor& editor, KeyCode key, bool& insert) {
    switch (key) {
    case kKeyBackspace:
        if (editor.cursor > 0) {
            --editor.cursor;
            DeleteAt(editor, editor.cursor);
        }
        return true;
    case kKeyCtrlY:
        editor.length = 0;
        editor.cursor = 0;
        return true;
    case kKeyHome:
        editor.cursor = 0;
        return true;
    case kKeyLeft:
        if (editor.cursor > 0) {
            --editor.cursor;
        }
        return true;
    case kKeyRight:
        if (editor.cursor < editor.length) {
            ++editor.cursor;
        }
        return true;
    case kKeyEnd:
        editor.cursor = editor.length;
        return true;
    case kKeyIns:
        insert = !insert;
        SetCursorMode(insert ? machine::CursorMode::Normal : machine::CursorMode::Solid);
        return true;
    case kKeyDel:
        if (editor.cursor < editor.length) {
            DeleteAt(editor, editor.cursor);
        }
        return true;
    default:
        break;
    }
    if (key >= kFirstPrintable && key <= kLastCharacter) {
        TypeCharacter(editor, static_cast<char>(static_cast<uint8_t>(key)), insert);
        return true;
    }
    return false;
}

// Waits for a key while following the mouse: a press that began inside the field puts the
// cursor under the pointer for as long as it is held; any other press ends the editing (false).
bool WaitForKey(LineEditor& editor, KeyCode& key) {
    for (;;) {
        key = PollKey();
        if (MouseButtons() != 0) {
            if (RegionClick(editor.region) != 1) {
                return false;
            }
            const int cell = Tk().MouseState.x / kPixelsPerCell - editor.column + 1;
            editor.cursor = static_cast<uint8_t>(std::clamp(cell, 0, int{editor.length}));
            PlaceTextCursor(editor);
        }
        if (key != KEY_NONE) {
            return true;
        }
    }
}

} // namespace

void EditorInitDefault(LineEditor& editor) {
    RegionInitInert(editor.region);
    editor.column = 10;
    editor.row = 10;
    editor.width = 10;
    editor.colour = 0x1F;
    editor.cursor = 0;
    editor.length = 0;
}

LineEditor* EditorCreate(LineEditor* editor, int column, int row, int width, TextAttr colour,
                         const char* text) {
    if (editor == nullptr) {
        editor = machine::FarNew<LineEditor>(Tk().machine.Far());
        if (editor == nullptr) {
            return nullptr;
        }
    }
    RegionInitInert(editor->region);
    EditorSetup(*editor, column, row, width, colour, text);
    return editor;
}

void EditorSetup(LineEditor& editor, int column, int row, int width, TextAttr colour,
                 const char* text) {
    editor.column = static_cast<uint8_t>(column);
    editor.row = static_cast<uint8_t>(row);
    // A negative width would wrap to a field wider than the screen; none is an empty field.
    editor.width = static_cast<uint8_t>(std::clamp(width, 0, kEditorTextSize));
    if (!StoreText(editor, text)) {
        StoreText(editor, "");
    }
    editor.colour = colour;
    RegionInit(editor.region, editor.row, editor.row, editor.column,
               static_cast<uint8_t>(editor.column + editor.width - 1), kFieldRegionFlags, 0);
}

void EditorSetText(LineEditor& editor, const char* text) { StoreText(editor, text); }

void EditorSetNumber(LineEditor& editor, int32_t n) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%" PRId32, n);
    EditorSetText(editor, digits);
}

const char* EditorGetText(LineEditor& editor) {
    // The length never reaches the buffer's end through the editor's own operations; a record
    // filled in by hand must not make the zero land past it.
    const size_t end = std::min<size_t>(editor.length, kEditorTextSize - 1);
    editor.text[end] = '\0';
    return editor.text.data();
}

void EditorSetColour(LineEditor& editor, TextAttr colour) { editor.colour = colour; }

void EditorDraw(LineEditor& editor) {
    MouseHide();
    const auto attr = static_cast<uint16_t>(editor.colour << 8);
    // A text set longer than the field (a chosen path, say) is kept whole but shown only as far
    // as the field reaches, so that it never writes over the window around the field.
    const int shown = std::min<int>(editor.length, editor.width);
    int k = 0;
    for (; k < shown; ++k) {
        const auto ch = static_cast<uint8_t>(editor.text[static_cast<size_t>(k)]);
        VideoPokeCell(CellOffset(editor.column + k, editor.row), static_cast<uint16_t>(attr | ch));
    }
    for (; k < editor.width; ++k) {
        VideoPokeCell(CellOffset(editor.column + k, editor.row), attr);
    }
    MouseShow();
}

KeyCode EditorRun(LineEditor& editor) {
    bool insert = true;
    SetCursorMode(machine::CursorMode::Normal);
    MouseShowTimes(5);
    EditorDraw(editor);
    KeyCode key = KEY_NONE;
    for (;;) {
        EditorDraw(editor);
        PlaceTextCursor(editor);
        const bool keep_editing = WaitForKey(editor, key);
        if (!ApplyKey(editor, key, insert)) {
            break;
        }
        if (!keep_editing) {
            key = KEY_NONE; // a key read together with a press elsewhere is applied first
            break;
        }
    }
    SetCursorMode(machine::CursorMode::Hidden);
    return key;
}

} // namespace ui
