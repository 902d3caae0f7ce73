// Keys as KeyCode values, read from the BIOS keyboard buffer without waiting.
#pragma once

#include <cstdint>

#include "ui/toolkit.h"

namespace ui {

inline constexpr KeyCode KEY_NONE = -1;

// The codes the screens compare against.
inline constexpr KeyCode kKeyCtrlB = 2;
inline constexpr KeyCode kKeyBackspace = 8;
inline constexpr KeyCode kKeyTab = 9;
inline constexpr KeyCode kKeyCtrlEnter = 10;
inline constexpr KeyCode kKeyEnter = 13;
inline constexpr KeyCode kKeyCtrlY = 25;
inline constexpr KeyCode kKeyEsc = 27;
inline constexpr KeyCode kKeySpace = 32;
inline constexpr KeyCode kKeyShiftTab = 271;
inline constexpr KeyCode kKeyAltQ = 272;
inline constexpr KeyCode kKeyAltR = 275;
inline constexpr KeyCode kKeyAltY = 277;
inline constexpr KeyCode kKeyAltI = 279;
inline constexpr KeyCode kKeyAltO = 280;
inline constexpr KeyCode kKeyAltP = 281;
inline constexpr KeyCode kKeyAltEnter = 284;
inline constexpr KeyCode kKeyAltA = 286;
inline constexpr KeyCode kKeyAltS = 287;
inline constexpr KeyCode kKeyAltD = 288;
inline constexpr KeyCode kKeyAltF = 289;
inline constexpr KeyCode kKeyAltG = 290;
inline constexpr KeyCode kKeyAltH = 291;
inline constexpr KeyCode kKeyAltL = 294;
inline constexpr KeyCode kKeyAltX = 301;
inline constexpr KeyCode kKeyAltC = 302;
inline constexpr KeyCode kKeyAltB = 304;
inline constexpr KeyCode kKeyAltN = 305;
inline constexpr KeyCode kKeyF1 = 315;
inline constexpr KeyCode kKeyF10 = 324;
inline constexpr KeyCode kKeyHome = 327;
inline constexpr KeyCode kKeyUp = 328;
inline constexpr KeyCode kKeyPgUp = 329;
inline constexpr KeyCode kKeyLeft = 331;
inline constexpr KeyCode kKeyRight = 333;
inline constexpr KeyCode kKeyEnd = 335;
inline constexpr KeyCode kKeyDown = 336;
inline constexpr KeyCode kKeyPgDn = 337;
inline constexpr KeyCode kKeyIns = 338;
inline constexpr KeyCode kKeyDel = 339;
inline constexpr KeyCode kKeyShiftF1 = 340;
inline constexpr KeyCode kKeyShiftF10 = 349;
inline constexpr KeyCode kKeyAltF1 = 360;
inline constexpr KeyCode kKeyCtrlPgDn = 374;
inline constexpr KeyCode kKeyCtrlPgUp = 388;
inline constexpr KeyCode kKeyF12 = 390;

// The next key, or KEY_NONE at once when none waits. A key read counts as activity.
KeyCode PollKey();
// Throws away every typed-ahead key.
void FlushKeys();
// 'a'..'z' to 'A'..'Z'; every other code unchanged.
KeyCode UpperKey(KeyCode key);
// The BIOS shift state: bits 0/1 right/left Shift, 2 Ctrl, 3 Alt, 4-7 Scroll, Num, Caps, Insert.
uint8_t ShiftFlags();

} // namespace ui
