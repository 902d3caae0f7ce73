// The two ready-made modal boxes: a one-line message with an Ok button, and a two-line question
// with Yes, No and Cancel. Both sit in the middle of the screen in the dialog colours, open the
// caller's help page on F1 and put back the screen they covered.
#pragma once

#include <cstdint>

#include "ui/toolkit.h"

namespace ui {

// The title on the box's top border.
inline constexpr uint8_t kBoxPlain = 0; // no title
inline constexpr uint8_t kBoxInformation = 1;
inline constexpr uint8_t kBoxWarning = 2;
inline constexpr uint8_t kBoxError = 3;

// A help page number for F1; only the low byte is passed on, and -1 means F1 does nothing.
using BoxHelpTopic = int16_t;
inline constexpr BoxHelpTopic kNoHelp = -1;

// The answers of QuestionBox, in button order.
inline constexpr KeyCode kAnswerYes = 'Y';
inline constexpr KeyCode kAnswerNo = 'N';
inline constexpr KeyCode kAnswerCancel = 27;

// Shows `text` (hotkey text, at most 41 visible characters: debug builds stop on a longer one,
// others cut it at the frame) until any key, which is returned, or a click on Ok (13).
KeyCode MessageBox(const char* text, uint8_t kind, BoxHelpTopic helpTopic);
// Asks `line1` and `line2` (hotkey text, at most 46 visible characters each, held to it as in
// MessageBox; line2 may be null) and returns kAnswerYes, kAnswerNo or kAnswerCancel.
KeyCode QuestionBox(const char* line1, const char* line2, BoxHelpTopic helpTopic, uint8_t kind);

} // namespace ui
