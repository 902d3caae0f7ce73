#include "host/terminal/colours.h"

#include <string_view>

namespace host::terminal {
namespace {

// The colour of xterm's entry `index` (16-255): a 6x6x6 cube, then 24 greys.
constexpr Rgb XtermColour(int index) {
    if (index >= 232) {
        // Runs from 8 at entry 232 to 238 at entry 255, so the cast never loses bits.
        const auto grey = static_cast<uint8_t>(8 + 10 * (index - 232));
        return {grey, grey, grey};
    }
    constexpr std::array<uint8_t, 6> kLevels = {0, 95, 135, 175, 215, 255};
    const int cube = index - 16;
    // The cube index is a base-6 number with red as its highest digit: entry 110 gives 94, digits
    // 2, 3, 4, so the colour is 135, 175, 215.
    return {kLevels[static_cast<size_t>(cube / 36)], kLevels[static_cast<size_t>(cube / 6 % 6)],
            kLevels[static_cast<size_t>(cube % 6)]};
}

constexpr int DistanceSquared(Rgb a, Rgb b) {
    const int red = a.red - b.red;
    const int green = a.green - b.green;
    const int blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

constexpr std::array<uint8_t, 16> NearestXtermEntries() {
    std::array<uint8_t, 16> nearest{};
    for (size_t colour = 0; colour < nearest.size(); ++colour) {
        int best = 16;
        for (int index = 17; index < 256; ++index) {
            // The strict comparison keeps the lowest entry on a tie. Brown (170, 85, 0) ends at
            // entry 130 (175, 95, 0), at distance 25 + 100 + 0 = 125.
            if (DistanceSquared(XtermColour(index), kVgaPalette[colour]) <
                DistanceSquared(XtermColour(best), kVgaPalette[colour])) {
                best = index;
            }
        }
        nearest[colour] = static_cast<uint8_t>(best);
    }
    return nearest;
}

constexpr std::array<uint8_t, 16> kNearestXterm = NearestXtermEntries();

// The xterm entry (16-255) that is exactly a BIOS colour, or 0 where there is none: only black
// and white are in the cube, and the VGA greys, 55h and AAh, are not on the grey ramp.
constexpr std::array<uint8_t, 16> ExactXtermEntries() {
    std::array<uint8_t, 16> exact{};
    for (size_t colour = 0; colour < exact.size(); ++colour) {
        for (int index = 16; index < 256 && exact[colour] == 0; ++index) {
            if (XtermColour(index) == kVgaPalette[colour]) {
                exact[colour] = static_cast<uint8_t>(index);
            }
        }
    }
    return exact;
}

constexpr std::array<uint8_t, 16> kExactXterm = ExactXtermEntries();

// SGR parameters, gathered before they are written so that two forms can be compared.
class Params {
public:
    void Add(int value) {
        if (length_ > 0) {
            Put(';');
        }
        char digits[4] = {};
        int count = 0;
        // Digits come out lowest first and are written back in reverse; the loop body runs once
        // even for 0, which must appear as "0". Values must not be negative.
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value > 0 && count < 4);
        while (count > 0) {
            Put(digits[--count]);
        }
    }
    size_t Size() const { return length_; }
    std::string_view View() const { return {text_.data(), length_}; }

private:
    void Put(char c) {
        // The longest list, two true colours with reset, blink and underline, takes 39 characters,
        // so the limit is not reached.
        if (length_ < text_.size()) {
            text_[length_++] = c;
        }
    }

    std::array<char, 64> text_{};
    size_t length_ = 0;
};

bool Bold(const CellLook& look) { return look.foreground >= 8; }

bool Reverse(const CellLook& look) { return look.background != 0; }

// The Monochrome form: bold, underline, blink and reverse, and no colour.
void AddWholeMonochrome(Params& params, const CellLook& look) {
    params.Add(0);
    if (Bold(look)) {
        params.Add(1);
    }
    if (look.underline) {
        params.Add(4);
    }
    if (look.blink) {
        params.Add(5);
    }
    if (Reverse(look)) {
        params.Add(7);
    }
}

void AddChangesMonochrome(Params& params, const CellLook& from, const CellLook& to) {
    if (Bold(from) != Bold(to)) {
        params.Add(Bold(to) ? 1 : 22);
    }
    if (from.underline != to.underline) {
        params.Add(to.underline ? 4 : 24);
    }
    if (from.blink != to.blink) {
        params.Add(to.blink ? 5 : 25);
    }
    if (Reverse(from) != Reverse(to)) {
        params.Add(Reverse(to) ? 7 : 27);
    }
}

// A foreground (SGR 30s, 38, 90s) or background (40s, 48, 100s) colour in the dialect's form.
void AddColour(Params& params, uint8_t colour, SgrDialect dialect, bool background) {
    const int base = background ? 40 : 30;
    const uint8_t ansi = AnsiIndex(colour);
    if (dialect.linux_console) {
        // The bright half of a foreground comes from bold; the console has no bright
        // backgrounds but through blink.
        params.Add(base + (ansi & 7));
        return;
    }
    switch (dialect.depth) {
    case ColourDepth::TrueColour: {
        const Rgb rgb = kVgaPalette[colour & 0x0Fu];
        if (const uint8_t exact = kExactXterm[colour & 0x0Fu];
            dialect.fixed_entries && exact != 0) {
            params.Add(base + 8);
            params.Add(5);
            params.Add(exact);
            break;
        }
        params.Add(base + 8);
        params.Add(2);
        params.Add(rgb.red);
        params.Add(rgb.green);
        params.Add(rgb.blue);
        break;
    }
    case ColourDepth::Palette256:
        params.Add(base + 8);
        params.Add(5);
        params.Add(Xterm256Index(colour));
        break;
    case ColourDepth::Ansi16:
        params.Add(ansi < 8 ? base + ansi : base + 60 + ansi - 8);
        break;
    case ColourDepth::Monochrome:
        break; // never asked: the Monochrome forms above send no colour
    }
}

void AddWhole(Params& params, const CellLook& look, SgrDialect dialect) {
    if (dialect.depth == ColourDepth::Monochrome) {
        AddWholeMonochrome(params, look);
        return;
    }
    params.Add(0);
    if (dialect.plain_is_default && IsTerminalDefault(look)) {
        return; // the reset pen is the terminal's default colours
    }
    AddColour(params, look.foreground, dialect, false);
    AddColour(params, look.background, dialect, true);
    if (dialect.linux_console && Bold(look)) {
        params.Add(1);
    }
    if (look.blink) {
        params.Add(5);
    }
    if (look.underline) {
        params.Add(4);
    }
}

void AddChanges(Params& params, const CellLook& from, const CellLook& to, SgrDialect dialect) {
    if (dialect.depth == ColourDepth::Monochrome) {
        AddChangesMonochrome(params, from, to);
        return;
    }
    if (dialect.plain_is_default && IsTerminalDefault(to)) {
        params.Add(0); // never longer than the changes, and exact whatever the terminal's default
        return;
    }
    // After the default pen the terminal's colours are its own, not grey on black: both are set.
    const bool from_default = dialect.plain_is_default && IsTerminalDefault(from);
    if (dialect.linux_console) {
        if (from_default || (AnsiIndex(from.foreground) & 7) != (AnsiIndex(to.foreground) & 7)) {
            AddColour(params, to.foreground, dialect, false);
        }
    } else if (from_default || from.foreground != to.foreground) {
        AddColour(params, to.foreground, dialect, false);
    }
    if (from_default || from.background != to.background) {
        AddColour(params, to.background, dialect, true);
    }
    if (dialect.linux_console && Bold(from) != Bold(to)) {
        params.Add(Bold(to) ? 1 : 22);
    }
    if (from.blink != to.blink) {
        params.Add(to.blink ? 5 : 25);
    }
    if (from.underline != to.underline) {
        params.Add(to.underline ? 4 : 24);
    }
}

} // namespace

uint8_t Xterm256Index(uint8_t bios_colour) { return kNearestXterm[bios_colour & 0x0F]; }

CellLook LookOf(uint8_t attr, bool monochrome) {
    const auto foreground = static_cast<uint8_t>(attr & 0x0F);
    const auto background = static_cast<uint8_t>(attr >> 4 & 7);
    const bool blink = (attr & 0x80) != 0;
    if (!monochrome) {
        return {foreground, background, blink, false};
    }
    const bool bright = (attr & 0x08) != 0;
    const auto base = static_cast<uint8_t>(attr & 7);
    // Holds for 0x00, 0x08, 0x80 and 0x88.
    if (base == 0 && background == 0) {
        return {0, 0, false, false}; // invisible, blinking or not
    }
    if (base == 0 && background == 7) {
        return {static_cast<uint8_t>(bright ? 8 : 0), 7, blink, false}; // reverse video
    }
    // Every other attribute is normal text on black; the adapter has no other backgrounds.
    return {static_cast<uint8_t>(bright ? 15 : 7), 0, blink, base == 1 && background == 0};
}

void AppendSgr(std::string& out, const std::optional<CellLook>& from, const CellLook& to,
               SgrDialect dialect) {
    if (from && *from == to) {
        return;
    }
    Params whole;
    AddWhole(whole, to, dialect);
    Params chosen = whole;
    if (from) {
        Params changes;
        AddChanges(changes, *from, to, dialect);
        // An empty list must not be sent: ESC [ m is a full reset.
        if (changes.Size() == 0) {
            return; // looks that differ only where this terminal cannot show it
        }
        // Turning blink and underline off while both colours change gives "31;42;25;24", longer
        // than "0;31;42", so the whole look wins there.
        if (changes.Size() <= whole.Size()) {
            chosen = changes;
        }
    }
    out += "\x1b[";
    out += chosen.View();
    out += 'm';
}

} // namespace host::terminal
