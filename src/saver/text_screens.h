// The saver's text screens: the banner line shown on the way out, the usage screen and the
// graphics failure screen; and the emptying of the BIOS keyboard buffer.
#pragma once

#include <string>

namespace saver {

// The banner's text, as ShowBanner puts it on the top line (72 characters).
std::string BannerText();

// Empties the BIOS keyboard buffer: keys waiting in it never reach the reader.
void EmptyKeyboardBuffer();

// Text mode 3, the screen cleared, the banner on the top line in the bar colour (1Fh, or 70h on
// a monochrome adapter), the cursor on the third line, the keyboard buffer emptied. The text
// attribute stays at the bar colour.
void ShowBanner();

// The banner, then the table of options and keys; ends the program with status 0.
[[noreturn]] void ShowUsage();

// The banner, then "Graphics error: " and the graphics library's message for `code` on the
// third line; ends the program with status 1.
[[noreturn]] void FailGraphics(int code);

} // namespace saver
