// The escape sequences that put a terminal into the modes the program runs in, the probes that
// ask what it can do, and the sequence that undoes every mode again (in reverse order).
//
// The modes: autowrap off (the renderer writes whole rows); mouse reporting of presses, drags
// and motion with no button down, in the SGR form (none when the mouse is off, so that the
// terminal keeps its own selection); bracketed paste; Alt sent as ESC prefix
// (xterm's metaSendsEscape, saved and restored); xterm modifyOtherKeys level 1 and the kitty
// keyboard protocol (disambiguate, alternate keys), which give Shift+Enter, Ctrl+Enter and
// Alt+Enter where the terminal has them. The program draws on the normal screen: its last
// picture stays when it ends. The Linux console gets only what it understands.
#pragma once

#include <string>

#include "host/terminal/terminal_caps.h"

namespace host::terminal {

// The modes, set at start and again when the terminal is taken back.
std::string EnterModesSequence(const TerminalCaps& caps);

// The kitty keyboard query, the synchronized-output mode query, and the device attributes
// request whose reply (every terminal answers it) marks the end of the replies. Empty on the
// Linux console, whose abilities are known.
std::string ProbeSequence(const TerminalCaps& caps);

// Clears the screen with the default colours, for a picture painted from nothing.
std::string ClearScreenSequence();

// Undoes EnterModesSequence: the pen reset, the key and mouse modes off, autowrap on, the
// terminal's own cursor shape, the cursor shown, then `palette_reset`.
std::string LeaveModesSequence(const TerminalCaps& caps, const std::string& palette_reset);

// For a program that watches one of ours end without giving the terminal back (killed, or
// crashed past its guard): LeaveModesSequence with the terminal's own palette, then, with
// `clear`, the screen cleared with the cursor at its top, so that nothing of the dead program's
// picture is left to write over.
std::string RecoverSequence(const TerminalCaps& caps, bool clear);

} // namespace host::terminal
