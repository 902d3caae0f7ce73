// Dialog control lists: the focus manager of a dialog, an ordered list of up to 20 line editors
// and push buttons. It runs the focused control, moves the focus on Tab, Shift+Tab, Up, Down and
// Enter, follows clicks on its items, and returns every other key and click to the dialog.
// Items form groups (neighbours of one kind, cut by an end mark): Tab jumps from group to
// group; the arrows move inside a group and hand the key back at its edges.
#pragma once

#include <array>
#include <cstdint>

#include "ui/line_editor.h"
#include "ui/push_button.h"
#include "ui/toolkit.h"

namespace ui {

inline constexpr int kIOListEditors = 10;
inline constexpr int kIOListButtons = 10;
inline constexpr int kIOListItems = 20;

// An item byte: bits 4-7 index the editors or buttons, bits 0-1 the kind, bit 3 the end mark.
inline constexpr uint8_t ITEM_NONE = 0;
inline constexpr uint8_t ITEM_EDITOR = 1;
inline constexpr uint8_t ITEM_BUTTON = 2;
inline constexpr uint8_t ITEM_KIND = 0x03;
inline constexpr uint8_t GROUP_END = 0x08;

struct IOList {
    // The list's own copies of the controls added, in the order added.
    std::array<LineEditor, kIOListEditors> editors{};
    std::array<PushButton, kIOListButtons> buttons{};
    std::array<uint8_t, kIOListItems> items{}; // in focus order
    uint8_t editorCount = 0;
    uint8_t buttonCount = 0;
    uint8_t itemCount = 0;
    uint8_t current = 0; // the focused item
};

// Empty; on a record allocated from the far heap when `list` is null (nothing when there is no
// room; IOListDestroy with deleteToo releases it).
IOList* IOListInit(IOList* list);
// Copies the editor (its place, colour, text, cursor and region) in as the next item, closing
// its group when `endOfGroup` is nonzero. Ignored when 10 editors or 20 items are there.
void IOListAddEditor(IOList& list, const LineEditor& editor, int endOfGroup);
// Copies the button in as the next item. Ignored when 10 buttons or 20 items are there.
void IOListAddButton(IOList& list, const PushButton& button);
// Releases what the controls hold, and the record too when bit 0 of `deleteToo` is set.
void IOListDestroy(IOList* list, int deleteToo);
// Every editor, then every button, in the order added.
void IOListDraw(IOList& list);
// Editor operations by item index; nothing (null) when item i is not an editor.
void IOListDrawItem(IOList& list, int i);
void IOListSetText(IOList& list, int i, const char* text);
const char* IOListGetText(IOList& list, int i);
void IOListSetEditorColour(IOList& list, int i, TextAttr colour);
// ButtonRestyle and ButtonDraw on every button.
void IOListRestyleButtons(IOList& list, TextAttr text, TextAttr hot, uint8_t shadow,
                          uint16_t style);
// Focuses item i; past the last item it selects the last one.
void IOListSetCurrent(IOList& list, int i);
int IOListCurrent(const IOList& list);
// The first item the mouse hits (an editor at a press inside it, a button at a full click),
// made current; -1 when none.
int IOListHitItem(IOList& list);
// Runs the list from item `start` (-1: the current one) until a key or click it does not
// handle, which is returned; 13 for a button pressed (IOListCurrent tells which).
KeyCode IOListRun(IOList& list, int start);

} // namespace ui
