#include "host/terminal/terminal_caps.h"

#include <sys/ioctl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "host/terminal/input_decoder.h"
#include "machine/bios.h"

namespace host::terminal {
namespace {

// TIOCLINUX subcode that reads the keyboard's shift state.
constexpr char kConsoleGetShiftState = 6;
constexpr int kSynchronizedOutputMode = 2026;

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char matters: tolower is undefined for a negative char other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    return lower;
}

// An unset variable and an empty one look the same to the callers.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Hex digits two to a byte; nothing for an odd count or a byte that is no hex digit.
std::optional<std::string> FromHex(std::string_view hex) {
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        const char lower = static_cast<char>(c | 0x20);
        return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
    };
    std::string text;
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]);
        const int low = digit(hex[i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        text += static_cast<char>(high * 16 + low);
    }
    return text;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

} // namespace

std::optional<ColourDepth> ParseColourDepth(std::string_view text) {
    const std::string value = Lower(text);
    if (value == "16") {
        return ColourDepth::Ansi16;
    }
    if (value == "256") {
        return ColourDepth::Palette256;
    }
    if (value == "truecolor" || value == "truecolour" || value == "24bit" || value == "direct") {
        return ColourDepth::TrueColour;
    }
    return std::nullopt;
}

bool LocaleIsUtf8(std::string_view lc_all, std::string_view lc_ctype, std::string_view lang) {
    const std::string_view name = !lc_all.empty() ? lc_all : !lc_ctype.empty() ? lc_ctype : lang;
    const size_t dot = name.find('.');
    if (dot == std::string_view::npos) {
        return false;
    }
    const std::string codeset = Lower(name.substr(dot + 1, name.find('@', dot) - dot - 1));
    return codeset == "utf-8" || codeset == "utf8";
}

TerminalOptions TerminalOptionsFromEnvironment() {
    TerminalOptions options;
    options.colours = ParseColourDepth(Environment("OMBRELIN_COLORS"));
    options.term = Environment("TERM");
    options.colorterm = Environment("COLORTERM");
    options.no_colour = !Environment("NO_COLOR").empty();
    options.mouse = Environment("OMBRELIN_MOUSE") != "off";
    options.utf8 =
        LocaleIsUtf8(Environment("LC_ALL"), Environment("LC_CTYPE"), Environment("LANG"));
    options.graphics = GraphicsOptionsOf(Environment("OMBRELIN_GRAPHICS"), options.term,
                                         Environment("TMUX"), Environment("STY"));
    return options;
}

TerminalCaps DetectCaps(const TerminalOptions& options, bool console_ioctl_answers) {
    TerminalCaps caps;
    const std::string term = Lower(options.term);
    const std::string colorterm = Lower(options.colorterm);
    caps.linux_console = console_ioctl_answers || term == "linux" || term.starts_with("linux-");
    caps.mouse = options.mouse;
    caps.utf8 = options.utf8;
    // Graphics: asked unless cells are sure to be used.
    caps.ask_graphics =
        !caps.linux_console &&
        options.graphics.forced.value_or(GraphicsMode::Sixel) != GraphicsMode::Cells &&
        (!options.graphics.multiplexer || options.graphics.forced);
    if (options.no_colour) {
        caps.depth = ColourDepth::Monochrome; // asked for, on any terminal
        return caps;
    }
    // The Linux console has its 16 colours whatever is asked; so has a terminal that says no more.
    caps.depth = ColourDepth::Ansi16;
    if (caps.linux_console) {
        return caps;
    }
    if (options.colours) {
        caps.depth = *options.colours;
    } else if (colorterm == "truecolor" || colorterm == "24bit" || EndsWith(term, "-direct")) {
        caps.depth = ColourDepth::TrueColour;
    } else if (term.find("256") != std::string::npos) {
        caps.depth = ColourDepth::Palette256;
    } else {
        caps.ask_colours = true;
    }
    return caps;
}

namespace {

// Whether an XTVERSION answer names the window ("ombrelin-window 1.2.0"), which plays tones.
bool IsToneTerminal(std::string_view name) {
    constexpr std::string_view kWindow = "ombrelin-window";
    return name.starts_with(kWindow) &&
           (name.size() == kWindow.size() || name[kWindow.size()] == ' ' ||
            name[kWindow.size()] == '(');
}

// The depth that an XTGETTCAP reply tells, from the one known so far.
ColourDepth DepthFromCapabilities(std::string_view reply, ColourDepth depth) {
    // name or name=value, both in hex, separated by ';'.
    while (!reply.empty()) {
        const size_t end = std::min(reply.find(';'), reply.size());
        const std::string_view entry = reply.substr(0, end);
        reply.remove_prefix(std::min(end + 1, reply.size()));
        const size_t equals = std::min(entry.find('='), entry.size());
        const std::optional<std::string> name = FromHex(entry.substr(0, equals));
        const std::optional<std::string> value =
            FromHex(entry.substr(std::min(equals + 1, entry.size())));
        if (!name || !value) {
            continue;
        }
        if (*name == "RGB") {
            depth = ColourDepth::TrueColour;
        } else if ((*name == "Co" || *name == "colors") && depth != ColourDepth::TrueColour &&
                   !value->empty() && value->size() <= 8 &&
                   value->find_first_not_of("0123456789") == std::string::npos &&
                   std::stoi(*value) >= 256) {
            depth = ColourDepth::Palette256;
        }
    }
    return depth;
}

} // namespace

bool ApplyProbeReply(TerminalCaps& caps, const ProbeReply& reply) {
    if (caps.ask_graphics) {
        ApplyGraphicsReply(caps.graphics, reply);
    }
    switch (reply.kind) {
    case ProbeReply::Kind::KittyFlags:
        caps.kitty_keyboard = true;
        return false;
    case ProbeReply::Kind::ModeReport:
        if (reply.mode == kSynchronizedOutputMode) {
            // 1 set, 2 reset, 3 permanently set; 0 unknown and 4 permanently reset mean no.
            caps.synchronized_output = reply.value >= 1 && reply.value <= 3;
        }
        return false;
    case ProbeReply::Kind::DeviceAttributes:
        caps.probes_answered = true;
        return true;
    case ProbeReply::Kind::StringReply:
        // A capability the terminal has (1 + r); 0 + r names one it does not know.
        if (caps.ask_colours && reply.mode == '+' && reply.value == 1) {
            caps.depth = DepthFromCapabilities(reply.text, caps.depth);
        }
        if (reply.mode == '>') {
            caps.speaker = IsToneTerminal(reply.text);
        }
        return false;
    case ProbeReply::Kind::CursorPosition:
        // The answer to the REP trial: one blank and two repeats leave the cursor in column 4.
        caps.repeat = reply.column == 4;
        return false;
    case ProbeReply::Kind::GraphicsAttribute:
    case ProbeReply::Kind::CellSize:
    case ProbeReply::Kind::KittyGraphics:
        return false;
    }
    return false;
}

uint8_t ConsoleShiftToBios(uint8_t console_shift) {
    const auto has = [console_shift](int bit) { return (console_shift >> bit & 1) != 0; };
    uint8_t flags = 0;
    const bool left = has(4);
    const bool right = has(5);
    // Bit 0 says Shift without naming a side, and counts as left unless the right bit is set: 0x01
    // gives left, 0x21 only right, 0x30 both.
    if (left || (has(0) && !right)) {
        flags |= machine::kShiftLeft;
    }
    if (right) {
        flags |= machine::kShiftRight;
    }
    // The BIOS flag here has no side, so the general Ctrl bit or either sided one sets it.
    if (has(2) || has(6) || has(7)) {
        flags |= machine::kShiftCtrl;
    }
    // AltGr is the right Alt key of a PC keyboard; the BIOS has one Alt bit for both.
    if (has(1) || has(3)) {
        flags |= machine::kShiftAlt;
    }
    return flags;
}

std::optional<uint8_t> ReadConsoleShift(int fd) {
    // One byte serves both ways: it carries the subcode in, and the kernel overwrites it with the
    // shift state.
    char request = kConsoleGetShiftState;
    if (ioctl(fd, TIOCLINUX, &request) != 0) {
        return std::nullopt;
    }
    return static_cast<uint8_t>(request);
}

} // namespace host::terminal
