#include "ui/message_box.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string>

#include "machine/console.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/push_button.h"
#include "ui/screen_cells.h"
#include "ui/window.h"

namespace ui {
namespace {

// The message box: a one-line text centred on column 41 of row 11, Ok under it.
constexpr int kMessageTop = 8;
constexpr int kMessageBottom = 17;
constexpr int kMessageLeft = 19;
constexpr int kMessageRight = 61;
constexpr int kMessageTextRow = 11;
constexpr int kMessageCentreColumn = 41;
constexpr int kMessageWidth = kMessageRight - kMessageLeft - 1; // columns 20..60
constexpr int kOkColumn = 33;
constexpr int kOkRow = 14;
constexpr int kOkWidth = 14;

// The question box: two lines from column 20, the three buttons in a row under them.
constexpr int kQuestionTop = 9;
constexpr int kQuestionBottom = 16;
constexpr int kQuestionLeft = 16;
constexpr int kQuestionRight = 66;
constexpr int kQuestionTextColumn = 20;
constexpr int kQuestionLine1Row = 11;
constexpr int kQuestionLine2Row = 12;
constexpr int kQuestionWidth = kQuestionRight - 1 - kQuestionTextColumn + 1; // columns 20..65
constexpr int kAnswerRow = 14;
constexpr int kAnswerWidth = 10;

// Marks the hotkey letter of a text.
constexpr char kHotkeyMark = '~';

// Created centred and drawn at once.
constexpr int kCentredDrawn = 3;

struct Answer {
    const char* label;
    int column;
    KeyCode key;
};

// In button order, which is also the order Tab walks.
constexpr std::array<Answer, 3> kAnswers = {{
    {"~Yes", 22, kAnswerYes},
    {"~No", 36, kAnswerNo},
    {"Cancel", 50, kAnswerCancel},
}};
constexpr int kAnswerCount = static_cast<int>(kAnswers.size());

const char* TitleOf(uint8_t kind) {
    switch (kind) {
    case kBoxInformation:
        return " Information ";
    case kBoxWarning:
        return " Warning ";
    case kBoxError:
        return " Error ";
    default:
        return ""; // kBoxPlain, and any kind without a title of its own
    }
}

// PutHotText writes at the text cursor; the boxes place it with the BIOS so that the console's
// text window, whatever the caller set, does not shift the text.
void PlaceTextCursor(int column, int row) {
    Tk().machine.BiosSetCursorPosition(static_cast<uint8_t>(row - 1),
                                       static_cast<uint8_t>(column - 1));
}

void HideTextCursor() { Tk().machine.Con().SetCursorMode(machine::CursorMode::Hidden); }

// The hotkey text cut after `width` visible characters. Every text the program shows fits its
// box, which debug builds check; a text that still does not fit is cut at the frame rather
// than written over it and over what the box does not cover.
std::string FittedText(const char* text, int width) {
    assert(VisibleLength(text) <= width && "a box text wider than its box");
    std::string fitted;
    int visible = 0;
    for (const char* p = text; *p != '\0' && visible < width; ++p) {
        if (*p == kHotkeyMark && p[1] != '\0') {
            fitted += *p++;
        }
        fitted += *p;
        ++visible;
    }
    return fitted;
}

void OpenBoxWindow(Window& window, int top, int bottom, int left, int right, uint8_t kind) {
    const Toolkit& tk = Tk();
    DialogWindowOpen(window, top, bottom, left, right, tk.DialogFrameColour, tk.DialogTextColour,
                     TitleOf(kind));
}

} // namespace

KeyCode MessageBox(const char* text, uint8_t kind, BoxHelpTopic helpTopic) {
    if (text == nullptr) {
        text = "";
    }
    machine::Machine& pc = Tk().machine;
    const uint16_t shape = GetCursorShape();
    const uint8_t cursor_row = pc.BiosCursorRow();
    const uint8_t cursor_column = pc.BiosCursorColumn();

    Window window;
    OpenBoxWindow(window, kMessageTop, kMessageBottom, kMessageLeft, kMessageRight, kind);
    PushButton ok;
    ButtonCreate(&ok, kOkColumn, kOkRow, kOkWidth, "~Ok", kCentredDrawn);
    // Centred on the byte length, "~" included, as the text was laid out for.
    const std::string fitted = FittedText(text, kMessageWidth);
    const auto length = static_cast<int>(fitted.size());
    PlaceTextCursor(std::max(kMessageLeft + 1, kMessageCentreColumn - (length + 1) / 2),
                    kMessageTextRow);
    PutHotText(fitted.c_str(), -1);
    HideTextCursor();
    MouseShowTimes(5);

    KeyCode key = KEY_NONE;
    do {
        key = PollKey();
        if (ButtonClick(ok) == 1) {
            key = kKeyEnter;
        }
        if (key == kKeyF1) {
            OpenHelpPage(helpTopic);
            key = KEY_NONE;
        }
    } while (key == KEY_NONE);

    WindowClose(window);
    SetCursorShape(shape);
    pc.BiosSetCursorPosition(cursor_row, cursor_column);
    WindowFree(&window, 0);
    return key;
}

KeyCode QuestionBox(const char* line1, const char* line2, BoxHelpTopic helpTopic, uint8_t kind) {
    const uint16_t shape = GetCursorShape();
    HideTextCursor();

    Window window;
    OpenBoxWindow(window, kQuestionTop, kQuestionBottom, kQuestionLeft, kQuestionRight, kind);
    std::array<PushButton, kAnswers.size()> buttons;
    for (size_t i = 0; i < kAnswers.size(); ++i) {
        ButtonInitDefault(buttons[i]);
        ButtonSetup(buttons[i], kAnswers[i].column, kAnswerRow, kAnswerWidth, kAnswers[i].label,
                    kCentredDrawn);
    }
    if (line1 != nullptr) {
        PlaceTextCursor(kQuestionTextColumn, kQuestionLine1Row);
        PutHotText(FittedText(line1, kQuestionWidth).c_str(), -1);
    }
    if (line2 != nullptr) {
        PlaceTextCursor(kQuestionTextColumn, kQuestionLine2Row);
        PutHotText(FittedText(line2, kQuestionWidth).c_str(), -1);
    }
    MouseShowTimes(5);

    int focus = 0;
    int shown = 1; // so that the first pass puts the marks on Yes
    KeyCode key = KEY_NONE;
    for (bool done = false; !done;) {
        if (focus != shown) {
            ButtonDrawFocus(buttons[static_cast<size_t>(focus)]);
            ButtonDraw(buttons[static_cast<size_t>(shown)]);
            shown = focus;
        }
        key = UpperKey(PollKey());
        if (key == kKeyEnter) {
            ButtonFlash(buttons[static_cast<size_t>(focus)]);
            key = kAnswers[static_cast<size_t>(focus)].key;
        }
        if (key == kKeyAltY) {
            key = kAnswerYes;
        } else if (key == kKeyAltN) {
            key = kAnswerNo;
        }
        for (size_t i = 0; i < kAnswers.size(); ++i) {
            if (ButtonClick(buttons[i]) == 1) {
                key = kAnswers[i].key;
            }
        }
        if (WindowClickedOutside(window) == 1) {
            key = kAnswerCancel;
        }
        switch (key) {
        case kKeyTab:
        case kKeyRight:
            focus = (focus + 1) % kAnswerCount;
            break;
        case kKeyShiftTab:
        case kKeyLeft:
            focus = (focus + kAnswerCount - 1) % kAnswerCount;
            break;
        case kKeyF1:
            OpenHelpPage(helpTopic);
            break;
        case kAnswerYes:
        case kAnswerNo:
        case kAnswerCancel:
            done = true;
            break;
        default:
            break; // C among them: Cancel has no letter
        }
    }

    WindowClose(window);
    SetCursorShape(shape);
    WindowFree(&window, 0);
    return key;
}

} // namespace ui
