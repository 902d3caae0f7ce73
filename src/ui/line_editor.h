// The line editor: a one-row input field of fixed width that never scrolls, editing in insert
// or overwrite mode. It ends on any key it does not handle itself, or a mouse press outside the
// field, and hands that key back to the dialog that runs it.
#pragma once

#include <array>
#include <cstdint>

#include "ui/regions.h"
#include "ui/toolkit.h"

namespace ui {

inline constexpr int kEditorTextSize = 80;

struct LineEditor {
    // The field for the mouse: left button, the press must begin inside, hit at the press.
    ScreenRegion region;
    uint8_t column = 10; // 1-based
    uint8_t row = 10;
    uint8_t width = 10; // cells, 1..80; the last one is always left for the cursor
    TextAttr colour = 0x1F;
    uint8_t cursor = 0; // 0..length
    uint8_t length = 0; // 0..width - 1 while editing
    // Code page 437; the zero after the text is written only by EditorGetText.
    std::array<char, kEditorTextSize> text{};
};

// Region inert, column 10, row 10, width 10, white on blue, empty.
void EditorInitDefault(LineEditor& editor);
// Region inert, then EditorSetup; on a record allocated from the far heap when `editor` is null
// (nothing when there is no room; machine::FarDelete releases it).
LineEditor* EditorCreate(LineEditor* editor, int column, int row, int width, TextAttr colour,
                         const char* text);
// Place, width (at most 80), colour and text (empty when 80 characters or longer), the cursor at
// the end, and the field's region. Does not draw.
void EditorSetup(LineEditor& editor, int column, int row, int width, TextAttr colour,
                 const char* text);
// The text and the cursor at its end, when shorter than 80 characters; otherwise nothing.
void EditorSetText(LineEditor& editor, const char* text);
// The number in signed decimal, as EditorSetText.
void EditorSetNumber(LineEditor& editor, int32_t n);
// The editor's own buffer with its zero; valid while the editor lives and is not edited.
const char* EditorGetText(LineEditor& editor);
void EditorSetColour(LineEditor& editor, TextAttr colour);
// The text, then character 0 to the end of the field, all in the field colour.
void EditorDraw(LineEditor& editor);
// Edits until a key it does not handle (returned) or a press outside the field (-1).
KeyCode EditorRun(LineEditor& editor);

} // namespace ui
