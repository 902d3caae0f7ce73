#include "host/terminal/terminal_modes.h"

#include "host/terminal/glyph_encoding.h"
#include "host/terminal/renderer.h"

namespace host::terminal {
namespace {

constexpr const char* kAutowrapOff = "\x1b[?7l";
constexpr const char* kAutowrapOn = "\x1b[?7h";
// Presses (1000), drags (1002), any motion (1003), in the SGR encoding (1006).
constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";
constexpr const char* kPasteOn = "\x1b[?2004h";
constexpr const char* kPasteOff = "\x1b[?2004l";
// xterm: save metaSendsEscape, then set it, so Alt+x arrives as ESC x.
constexpr const char* kMetaEscapeOn = "\x1b[?1036s\x1b[?1036h";
constexpr const char* kMetaEscapeRestore = "\x1b[?1036r";
// Level 1: only keys with no other encoding (Shift+Enter, Ctrl+Enter) change; Ctrl+letter and
// the legacy keys stay as they were. tmux honours it with extended-keys on.
constexpr const char* kModifyOtherKeysOn = "\x1b[>4;1m";
constexpr const char* kModifyOtherKeysOff = "\x1b[>4m";
// Push kitty flags 1 (disambiguate) + 4 (report alternate keys); pop them at the end.
constexpr const char* kKittyPush = "\x1b[>5u";
constexpr const char* kKittyPop = "\x1b[<u";
constexpr const char* kSynchronizedEnd = "\x1b[?2026l";
constexpr const char* kPenReset = "\x1b[0m";
constexpr const char* kCursorShapeDefault = "\x1b[0 q";
constexpr const char* kConsoleCursorDefault = "\x1b[?0c";
constexpr const char* kCursorShown = "\x1b[?25h";
// The kitty flags query, DECRQM for synchronized output, and device attributes (DA1) last.
constexpr const char* kProbes = "\x1b[?u\x1b[?2026$p";
// XTVERSION: the terminal's name, which tells the window (it plays the speaker's tones).
constexpr const char* kTerminalName = "\x1b[>q";
constexpr const char* kDeviceAttributes = "\x1b[c";
// Whether REP (CSI n b) works, tried rather than read from terminfo, which many terminals share
// without it: a glyph at the line's start repeated twice, then the cursor's column asked for (4
// where it was repeated). In UTF-8 the glyph is a box line, as most repeats are: some terminals
// (tmux 3.3) repeat only ASCII and leave the cursor after a single line piece. The clear after
// the probes wipes what the trial wrote.
constexpr const char* kRepeatTestUtf8 = "\r\xE2\x94\x80\x1b[2b\x1b[6n";
constexpr const char* kRepeatTestAscii = "\r \x1b[2b\x1b[6n";
// XTGETTCAP for RGB (direct colour), Co and colors (the number of colours), one name each, so
// that a name one terminal does not know leaves the others answered.
constexpr const char* kColourQueries =
    "\x1bP+q524742\x1b\\\x1bP+q436f\x1b\\\x1bP+q636f6c6f7273\x1b\\";
constexpr const char* kHomeAndClear = "\x1b[H\x1b[2J";

} // namespace

std::string EnterModesSequence(const TerminalCaps& caps) {
    std::string out = kAutowrapOff;
    if (caps.mouse) {
        out += kMouseOn;
    }
    if (!caps.linux_console) {
        out += kPasteOn;
        out += kMetaEscapeOn;
        out += kModifyOtherKeysOn;
        out += kKittyPush;
    }
    return out;
}

std::string ProbeSequence(const TerminalCaps& caps) {
    if (caps.linux_console) {
        return "";
    }
    std::string out = kProbes;
    if (caps.ask_colours) {
        out += kColourQueries;
    }
    if (caps.ask_graphics) {
        out += GraphicsProbeSequence();
    }
    out += caps.utf8 ? kRepeatTestUtf8 : kRepeatTestAscii;
    out += kTerminalName;
    out += kDeviceAttributes;
    return out;
}

std::string ClearScreenSequence() { return std::string(kPenReset) + "\x1b[2J"; }

std::string LeaveModesSequence(const TerminalCaps& caps, const std::string& palette_reset) {
    std::string out;
    if (!caps.linux_console) {
        out += kSynchronizedEnd;
    }
    out += kPenReset;
    if (!caps.utf8) {
        out += kAsciiSet; // a way out in the middle of a frame may leave the line-drawing set
    }
    if (!caps.linux_console) {
        out += kKittyPop;
        out += kModifyOtherKeysOff;
        out += kMetaEscapeRestore;
        out += kPasteOff;
    }
    if (caps.mouse) {
        out += kMouseOff;
    }
    out += kAutowrapOn;
    out += caps.linux_console ? kConsoleCursorDefault : kCursorShapeDefault;
    out += kCursorShown;
    out += palette_reset;
    return out;
}

std::string RecoverSequence(const TerminalCaps& caps, bool clear) {
    RenderOptions options;
    options.depth = caps.depth;
    options.linux_console = caps.linux_console;
    std::string out = LeaveModesSequence(caps, Renderer(options).PaletteReset());
    if (clear) {
        out += kHomeAndClear;
    }
    return out;
}

} // namespace host::terminal
