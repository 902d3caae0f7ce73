// The bytes that show a program's teletype text (what it writes before it takes the screen) on
// a terminal left in its normal mode: at the terminal's own cursor, in the terminal's own
// colours for the usual light grey on black, otherwise in the 16 ANSI colours of the user's
// theme, with the pen reset after each run so that what follows (the shell's prompt) keeps its
// colours.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host::terminal {

// CR, LF, BS and BEL go out as they are (the terminal's output processing makes LF a new
// line); every other byte is its code page 437 glyph in UTF-8 (or, without `utf8`, its ASCII
// stand-in), so that no byte of the text can become an escape sequence. The attribute's foreground
// 7 and background 0 are the terminal's defaults; bit 7 is blink.
std::string TeletypeBytes(std::string_view cp437, uint8_t attr, bool utf8 = true);

// UTF-8 text for a terminal whose locale is not UTF-8: ASCII bytes as they are, and every other
// character as the ASCII stand-in of its code page 437 glyph ('?' where it has none), so that
// no byte above 127 is sent.
std::string SevenBitText(std::string_view utf8);

} // namespace host::terminal
