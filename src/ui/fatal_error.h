// The program's one way out of an unrecoverable fault: a message at the top-left corner, a tone
// and exit status 255.
#pragma once

#include <cstdint>

namespace ui {

using FatalCode = uint16_t;

inline constexpr FatalCode kFatalWindowMemory = 0x101;        // a window's saved background
inline constexpr FatalCode kFatalRegionMemory = 0x202;        // a region's saved attributes
inline constexpr FatalCode kFatalHelpKeywordMemory = 0x115;   // the help keyword table
inline constexpr FatalCode kFatalHelpTextMemory = 0x210;      // a help page's first text block
inline constexpr FatalCode kFatalHelpTextTooLong = 0x211;     // a help page past 64000 bytes
inline constexpr FatalCode kFatalHelpTextGrow = 0x212;        // growing a help page's text
inline constexpr FatalCode kFatalHelpLineTable = 0x213;       // a help page's line table
inline constexpr FatalCode kFatalHelpLineTableGrow = 0x214;   // growing the line table
inline constexpr FatalCode kFatalHelpTooManyKeywords = 0xF16; // a page's 30th keyword

// Prints "Error %x." (lower-case hexadecimal) in blinking bright white at the top-left corner,
// sounds 1000 Hz for 500 ms and ends the program with status 255. Nothing is restored.
[[noreturn]] void FatalError(FatalCode code);

} // namespace ui
