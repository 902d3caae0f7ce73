// What the terminal can do: colour depth, whether it is the Linux console, whether it speaks the
// kitty keyboard protocol and synchronized output. Detection starts from the environment and
// the console ioctl, and is refined by the replies to the probes sent at start.
//
// Options, read from the environment:
//   OMBRELIN_COLORS=16|256|truecolor   the colour depth, instead of detecting it
//                                      (also accepted: 24bit, direct)
//   NO_COLOR (set, not empty)          no colour at all: bold, underline, reverse and blink
//   OMBRELIN_MOUSE=off                 the terminal keeps its mouse: no mouse reporting asked
//   LC_ALL, LC_CTYPE, LANG             the first set one names the character set; only UTF-8
//                                      gets UTF-8, anything else (C, POSIX, none) 7-bit bytes
// Detection without the option: COLORTERM=truecolor or 24bit, or a TERM ending in -direct, gives
// 24-bit colour; a TERM naming 256 colours gives the xterm 256-colour palette; anything else
// gets the 16 ANSI colours, and the terminal is asked (XTGETTCAP, in the probes sent at start):
// one that says RGB gets 24-bit colour, one that says it has 256 colours or more (Co, colors)
// gets the 256-colour palette. The Linux console (TERM=linux, or a terminal that answers the
// console ioctl) always gets 16 colours with the exact VGA palette loaded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/terminal/colours.h"
#include "host/terminal/graphics_caps.h"

namespace host::terminal {

struct ProbeReply;

struct TerminalOptions {
    std::optional<ColourDepth> colours; // OMBRELIN_COLORS
    std::string term;                   // TERM
    std::string colorterm;              // COLORTERM
    bool no_colour = false;             // NO_COLOR
    bool mouse = true;                  // OMBRELIN_MOUSE
    bool utf8 = true;                   // LC_ALL, LC_CTYPE, LANG
    GraphicsOptions graphics;           // OMBRELIN_GRAPHICS, TMUX, STY (graphics_caps.h)
};

// Reads the options above from the process environment.
TerminalOptions TerminalOptionsFromEnvironment();

// Whether the locale these variables give (the first one not empty wins, as setlocale reads
// them) has UTF-8 for its character set: a name with a codeset of UTF-8 or utf8.
bool LocaleIsUtf8(std::string_view lc_all, std::string_view lc_ctype, std::string_view lang);

// "16", "256", "truecolor" (or "24bit", "direct"), in any case; nothing for anything else.
std::optional<ColourDepth> ParseColourDepth(std::string_view text);

struct TerminalCaps {
    ColourDepth depth = ColourDepth::Ansi16;
    bool linux_console = false;
    bool mouse = true;                // mouse reporting is asked for
    bool utf8 = true;                 // the locale takes UTF-8, else 7-bit bytes only
    bool kitty_keyboard = false;      // answered the kitty keyboard query
    bool synchronized_output = false; // DECRQM 2026 says the mode exists
    bool probes_answered = false;     // the device attributes reply, sent last, has come
    bool ask_colours = false;         // the depth is a guess: the terminal is asked for better
    bool repeat = false;              // REP was tried at start and moved the cursor as it should
    bool speaker = false;             // it plays the speaker's tones: it named itself the window
    // Graphics (graphics_caps.h): what the terminal shows in pixels, and whether it is asked.
    GraphicsCaps graphics;
    bool ask_graphics = false;
};

// The capabilities known before any probe: from the options, and whether the terminal answered
// the console ioctl.
TerminalCaps DetectCaps(const TerminalOptions& options, bool console_ioctl_answers);

// Takes in a probe reply. Returns true for the device attributes reply: the probes are done,
// and whatever was not answered before it is not supported.
bool ApplyProbeReply(TerminalCaps& caps, const ProbeReply& reply);

// The console's shift state (bit 0 Shift, 1 AltGr, 2 Ctrl, 3 Alt, 4/5 left/right Shift, 6/7
// left/right Ctrl) as the BIOS shift-flag bits of 0040:0017.
uint8_t ConsoleShiftToBios(uint8_t console_shift);

// The Linux console's shift state of terminal `fd`, or nothing when `fd` is not a console.
std::optional<uint8_t> ReadConsoleShift(int fd);

} // namespace host::terminal
