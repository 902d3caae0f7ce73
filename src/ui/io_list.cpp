#include "ui/io_list.h"

#include <algorithm>

#include "machine/far_heap.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/regions.h"

namespace ui {
namespace {

constexpr int kIndexShift = 4;

uint8_t KindOf(uint8_t item) { return item & ITEM_KIND; }
size_t IndexOf(uint8_t item) { return static_cast<size_t>(item >> kIndexShift); }

uint8_t ItemAt(const IOList& list, int i) {
    return i >= 0 && i < kIOListItems ? list.items[static_cast<size_t>(i)] : ITEM_NONE;
}

// The editor or button that item i names, or null when it names none of that kind.
LineEditor* EditorAt(IOList& list, int i) {
    if (i < 0 || i >= list.itemCount) {
        return nullptr;
    }
    const uint8_t item = ItemAt(list, i);
    if (KindOf(item) != ITEM_EDITOR || IndexOf(item) >= kIOListEditors) {
        return nullptr;
    }
    return &list.editors[IndexOf(item)];
}

PushButton* ButtonAt(IOList& list, int i) {
    if (i < 0 || i >= list.itemCount) {
        return nullptr;
    }
    const uint8_t item = ItemAt(list, i);
    if (KindOf(item) != ITEM_BUTTON || IndexOf(item) >= kIOListButtons) {
        return nullptr;
    }
    return &list.buttons[IndexOf(item)];
}

// Whether item i is a control the run can focus.
bool Focusable(IOList& list, int i) {
    return EditorAt(list, i) != nullptr || ButtonAt(list, i) != nullptr;
}

void DrawButtonAt(IOList& list, int i) {
    if (PushButton* button = ButtonAt(list, i)) {
        ButtonDraw(*button);
    }
}

// The next item belongs to the current one's group: same kind, and no end mark between them.
bool ForwardInGroup(const IOList& list, uint8_t kind) {
    const int current = list.current;
    return current < list.itemCount - 1 && KindOf(ItemAt(list, current + 1)) == kind &&
           (ItemAt(list, current) & GROUP_END) == 0;
}

bool BackwardInGroup(const IOList& list, uint8_t kind) {
    const int current = list.current;
    return current != 0 && KindOf(ItemAt(list, current - 1)) == kind &&
           (ItemAt(list, current - 1) & GROUP_END) == 0;
}

// Tab: past the last item of the group, wrapping to the first item.
void NextGroup(IOList& list, uint8_t kind) {
    while (ForwardInGroup(list, kind)) {
        ++list.current;
    }
    list.current = list.current == list.itemCount - 1 ? 0 : static_cast<uint8_t>(list.current + 1);
}

// Shift+Tab: before the first item of the group, wrapping to the last item.
void PreviousGroup(IOList& list, uint8_t kind) {
    while (BackwardInGroup(list, kind)) {
        --list.current;
    }
    list.current = list.current == 0 ? static_cast<uint8_t>(list.itemCount - 1)
                                     : static_cast<uint8_t>(list.current - 1);
}

// Focus on a button: its marks on, then a key, or -1 as soon as a mouse button goes down.
KeyCode WaitOnButton(PushButton& button) {
    ButtonDrawFocus(button);
    for (;;) {
        const KeyCode key = PollKey();
        if (key != KEY_NONE) {
            return key;
        }
        if (MouseButtons() != 0) {
            return KEY_NONE;
        }
    }
}

// Acts on the key that ended the focused control; true when the run ends with it.
bool MoveFocus(IOList& list, KeyCode key, uint8_t kind) {
    switch (key) {
    case kKeyTab:
        NextGroup(list, kind);
        return false;
    case kKeyShiftTab:
        PreviousGroup(list, kind);
        return false;
    case kKeyUp:
        if (list.current == 0) {
            return false;
        }
        if (BackwardInGroup(list, kind)) {
            --list.current;
            return false;
        }
        return true;
    case kKeyEnter:
        if (kind == ITEM_BUTTON) {
            if (PushButton* button = ButtonAt(list, list.current)) {
                ButtonFlash(*button);
            }
            return true;
        }
        if (list.editorCount == 1) {
            return true;
        }
        [[fallthrough]];
    case kKeyDown:
        if (ForwardInGroup(list, kind)) {
            ++list.current;
            return false;
        }
        return true;
    case KEY_NONE:
        return false; // a mouse button is down: the press is looked at below
    default:
        return true;
    }
}

} // namespace

IOList* IOListInit(IOList* list) {
    if (list == nullptr) {
        list = machine::FarNew<IOList>(Tk().machine.Far());
        if (list == nullptr) {
            return nullptr;
        }
    }
    list->editorCount = 0;
    list->buttonCount = 0;
    list->itemCount = 0;
    list->current = 0;
    list->items.fill(ITEM_NONE);
    return list;
}

void IOListAddEditor(IOList& list, const LineEditor& editor, int endOfGroup) {
    if (list.editorCount >= kIOListEditors || list.itemCount >= kIOListItems) {
        return;
    }
    const uint8_t end_mark = endOfGroup != 0 ? GROUP_END : 0;
    list.items[list.itemCount] =
        static_cast<uint8_t>(list.editorCount << kIndexShift | ITEM_EDITOR | end_mark);
    LineEditor& own = list.editors[list.editorCount];
    EditorInitDefault(own);
    own.column = editor.column;
    own.row = editor.row;
    own.width = editor.width;
    own.colour = editor.colour;
    own.cursor = editor.cursor;
    own.length = editor.length;
    own.text = editor.text;
    RegionCopy(own.region, editor.region);
    ++list.editorCount;
    ++list.itemCount;
}

void IOListAddButton(IOList& list, const PushButton& button) {
    if (list.buttonCount >= kIOListButtons || list.itemCount >= kIOListItems) {
        return;
    }
    list.items[list.itemCount] =
        static_cast<uint8_t>(list.buttonCount << kIndexShift | ITEM_BUTTON);
    PushButton& own = list.buttons[list.buttonCount];
    ButtonInitDefault(own);
    own = button;
    ++list.buttonCount;
    ++list.itemCount;
}

void IOListDestroy(IOList* list, int deleteToo) {
    if (list == nullptr) {
        return;
    }
    // The buttons own nothing; an editor owns what its region saved.
    for (LineEditor& editor : list->editors) {
        RegionFree(editor.region);
    }
    if ((deleteToo & 1) != 0) {
        machine::FarDelete(Tk().machine.Far(), list);
    }
}

void IOListDraw(IOList& list) {
    for (int i = 0; i < list.editorCount && i < kIOListEditors; ++i) {
        EditorDraw(list.editors[static_cast<size_t>(i)]);
    }
    for (int i = 0; i < list.buttonCount && i < kIOListButtons; ++i) {
        ButtonDraw(list.buttons[static_cast<size_t>(i)]);
    }
}

void IOListDrawItem(IOList& list, int i) {
    if (LineEditor* editor = EditorAt(list, i)) {
        EditorDraw(*editor);
    }
}

void IOListSetText(IOList& list, int i, const char* text) {
    if (LineEditor* editor = EditorAt(list, i)) {
        EditorSetText(*editor, text);
    }
}

const char* IOListGetText(IOList& list, int i) {
    LineEditor* editor = EditorAt(list, i);
    return editor != nullptr ? EditorGetText(*editor) : nullptr;
}

void IOListSetEditorColour(IOList& list, int i, TextAttr colour) {
    if (LineEditor* editor = EditorAt(list, i)) {
        EditorSetColour(*editor, colour);
    }
}

void IOListRestyleButtons(IOList& list, TextAttr text, TextAttr hot, uint8_t shadow,
                          uint16_t style) {
    for (int i = 0; i < list.buttonCount && i < kIOListButtons; ++i) {
        PushButton& button = list.buttons[static_cast<size_t>(i)];
        ButtonRestyle(button, text, hot, shadow, style);
        ButtonDraw(button);
    }
}

void IOListSetCurrent(IOList& list, int i) {
    // Equal to the count is let through: the next run lowers it to the last item.
    if (i < 0 || i > list.itemCount) {
        i = list.itemCount > 0 ? list.itemCount - 1 : 0;
    }
    list.current = static_cast<uint8_t>(i);
}

int IOListCurrent(const IOList& list) { return list.current; }

int IOListHitItem(IOList& list) {
    for (int i = 0; i < list.itemCount; ++i) {
        bool hit = false;
        if (LineEditor* editor = EditorAt(list, i)) {
            hit = RegionClick(editor->region) == 1;
        } else if (PushButton* button = ButtonAt(list, i)) {
            hit = ButtonClick(*button) == 1;
        }
        if (hit) {
            list.current = static_cast<uint8_t>(i);
            return i;
        }
    }
    return -1;
}

KeyCode IOListRun(IOList& list, int start) {
    if (MouseButtons() != 0) {
        const int k = IOListHitItem(list);
        if (k == -1) {
            return KEY_NONE; // the press belongs to something else of the dialog
        }
        if (KindOf(ItemAt(list, k)) == ITEM_BUTTON) {
            return kKeyEnter; // the button was clicked
        }
        start = k;
    }
    MouseShowTimes(5);
    if (start >= 0) {
        list.current = static_cast<uint8_t>(std::min(start, 0xFF));
    }
    if (list.current >= list.itemCount) {
        // An empty list keeps item 0, which names nothing, rather than an index before it.
        list.current = list.itemCount > 0 ? static_cast<uint8_t>(list.itemCount - 1) : 0;
    }
    if (!Focusable(list, list.current)) {
        return PollKey();
    }
    KeyCode result = KEY_NONE;
    bool done = false;
    while (!done) {
        const int prev = list.current;
        const uint8_t kind = KindOf(ItemAt(list, prev));
        if (LineEditor* editor = EditorAt(list, prev)) {
            result = EditorRun(*editor);
        } else if (PushButton* button = ButtonAt(list, prev)) {
            result = WaitOnButton(*button);
        }
        done = MoveFocus(list, result, kind);
        if (list.current != prev) {
            DrawButtonAt(list, prev); // its focus marks go
            if (!Focusable(list, list.current)) {
                done = true;
            }
        }
        // A press is followed only while the run goes on; a key that ends it is not lost to a
        // press made at the same moment, which the dialog's next run looks at.
        if (!done && MouseButtons() != 0) {
            DrawButtonAt(list, list.current);
            const int k = IOListHitItem(list);
            if (k == -1) {
                done = true; // the result stays, -1 when the list was only waiting
            } else if (KindOf(ItemAt(list, k)) == ITEM_BUTTON) {
                result = kKeyEnter;
                done = true;
            }
        }
    }
    DrawButtonAt(list, list.current);
    return result;
}

} // namespace ui
