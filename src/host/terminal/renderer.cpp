#include "host/terminal/renderer.h"

#include <algorithm>
#include <string_view>

#include "host/terminal/output_sequences.h"
#include "machine/bios.h"

namespace host::terminal {
namespace {

using machine::CursorStyle;
using machine::kScreenColumns;
using machine::kScreenRows;

int Digits(int value) { return value >= 100 ? 3 : value >= 10 ? 2 : 1; }

CursorStyle Normalised(CursorStyle style) {
    return style == CursorStyle::Hidden || style == CursorStyle::Block ? style
                                                                       : CursorStyle::Underline;
}

} // namespace

Renderer::Renderer(RenderOptions options)
    : options_(options), glyphs_(MakeGlyphTable(options.utf8)) {}

void Renderer::Render(const machine::Frame& frame, std::string& out) {
    const size_t start = BeginFrame(out, options_.synchronized_output);
    if (frame.monochrome != last_.monochrome) {
        repaint_ = true; // the same attributes look different now
        pen_.reset();    // and the same look may have gone out in another form
    }
    const CursorStyle style = Normalised(frame.cursor_style);
    if (style == CursorStyle::Hidden) {
        HideCursor(out); // before the cells, so it is not seen moving over them
    }
    for (int row = 0; row < kScreenRows; ++row) {
        RenderRow(frame, row, out);
    }
    if (set_ == GlyphSet::Lines) {
        SelectSet(GlyphSet::Ascii, out);
    }
    if (style != CursorStyle::Hidden) {
        ShowCursor(frame, out);
    }
    EndFrame(out, start, options_.synchronized_output);
    last_ = frame;
    repaint_ = false;
}

void Renderer::Invalidate() {
    repaint_ = true;
    pen_.reset();
    row_ = -1;
    column_ = -1;
    visibility_ = Visibility::Unknown;
    shape_.reset();
    set_.reset();
}

std::string Renderer::PaletteSetup() const {
    constexpr std::string_view kHex = "0123456789abcdef";
    std::string out;
    if (options_.depth == ColourDepth::Monochrome) {
        return out; // no colour at all, not even a palette
    }
    if (options_.linux_console) {
        // The console's own OSC P n rrggbb, n the ANSI index in hex.
        for (uint8_t ansi = 0; ansi < 16; ++ansi) {
            const Rgb rgb = kVgaPalette[AnsiIndex(ansi)];
            out += "\x1b]P";
            out += kHex[ansi];
            for (const uint8_t component : {rgb.red, rgb.green, rgb.blue}) {
                out += kHex[static_cast<size_t>(component >> 4)];
                out += kHex[component & 0x0Fu];
            }
        }
        return out;
    }
    if (options_.depth != ColourDepth::Ansi16) {
        return out; // 256 and 24-bit colours name the VGA colours themselves
    }
    // The 16 ANSI colours follow the user's theme: while the program runs they are the VGA
    // ones, set with OSC 4 (xterm, VTE, kitty, rxvt, tmux). A terminal that does not take it
    // ignores the string and keeps its theme.
    for (uint8_t ansi = 0; ansi < 16; ++ansi) {
        const Rgb rgb = kVgaPalette[AnsiIndex(ansi)];
        out += "\x1b]4;";
        AppendNumber(out, ansi);
        out += ";rgb:";
        const char* separator = "";
        for (const uint8_t component : {rgb.red, rgb.green, rgb.blue}) {
            out += separator;
            out += kHex[static_cast<size_t>(component >> 4)];
            out += kHex[component & 0x0Fu];
            separator = "/";
        }
        out += "\x1b\\";
    }
    return out;
}

std::string Renderer::PaletteReset() const {
    if (options_.depth == ColourDepth::Monochrome) {
        return {};
    }
    if (options_.linux_console) {
        return "\x1b]R";
    }
    // OSC 104 with no parameter puts back every colour of the terminal's palette.
    return options_.depth == ColourDepth::Ansi16 ? "\x1b]104\x1b\\" : "";
}

bool Renderer::Changed(const machine::Frame& frame, int index) const {
    const auto i = static_cast<size_t>(index);
    return repaint_ || frame.cells[i] != last_.cells[i];
}

// Whether the unchanged cells from `from` up to `to` are cheaper to write again than to jump
// over: they must cost one byte each, be surely one column wide, and need no SGR change.
bool Renderer::WorthBridging(const machine::Frame& frame, int row, int from, int to) const {
    const int jump_bytes = 3 + Digits(to + 1); // CSI n G
    if (to - from >= jump_bytes || !pen_) {
        return false;
    }
    for (int column = from; column < to; ++column) {
        const uint16_t cell = frame.cells[static_cast<size_t>(row * kScreenColumns + column)];
        const Glyph& glyph = glyphs_[cell & 0xFFu];
        if (!glyph.narrow || glyph.length != 1 || !SetFits(glyph.set) ||
            LookOf(static_cast<uint8_t>(cell >> 8), frame.monochrome) != *pen_) {
            return false;
        }
    }
    return true;
}

void Renderer::RenderRow(const machine::Frame& frame, int row, std::string& out) {
    const int base = row * kScreenColumns;
    int column = 0;
    while (column < kScreenColumns) {
        if (!Changed(frame, base + column)) {
            ++column;
            continue;
        }
        // One run, placed with an absolute move so that a glyph the terminal draws wide cannot
        // shift what follows: the changed cells from here, and between them the short stretches
        // of unchanged cells that cost less to write again than a move over them.
        MoveTo(row, column, out);
        while (column < kScreenColumns) {
            if (EraseBlanks(frame, row, column, out)) {
                break; // the cursor stayed where the blanks begin
            }
            PutCell(frame.cells[static_cast<size_t>(base + column)], frame.monochrome, column, out);
            ++column;
            column += Repeat(frame, row, column - 1, out);
            if (column == kScreenColumns || Changed(frame, base + column)) {
                continue;
            }
            int next = column + 1;
            while (next < kScreenColumns && !Changed(frame, base + next)) {
                ++next;
            }
            if (next == kScreenColumns || !WorthBridging(frame, row, column, next)) {
                column = next;
                break;
            }
            for (; column < next; ++column) {
                PutCell(frame.cells[static_cast<size_t>(base + column)], frame.monochrome, column,
                        out);
            }
        }
    }
}

// Whether a cell is a blank that an erase draws exactly: an erased cell takes the pen's colours
// and nothing else, so not under an underline or blink (the console shows blink as a bright
// background), nor in reverse video with no colour.
bool Renderer::Erasable(uint16_t cell, const CellLook& look) const {
    if (look.underline || look.blink ||
        (options_.depth == ColourDepth::Monochrome && look.background != 0)) {
        return false;
    }
    const bool hidden = options_.depth == ColourDepth::Monochrome && HidesGlyph(look);
    const Glyph& glyph = glyphs_[hidden ? uint8_t{' '} : cell & 0xFFu];
    return glyph.length == 1 && glyph.bytes[0] == ' ';
}

// Whether a look's background is the terminal's own: the default pen, or any look with no colour
// on black. Erasing to the end of the line in it leaves the columns right of the screen, on a
// wider terminal, as they are after a clear.
bool Renderer::DefaultBackground(const CellLook& look, bool monochrome) const {
    return options_.depth == ColourDepth::Monochrome ? look.background == 0
                                                     : !monochrome && IsTerminalDefault(look);
}

// Writes the blanks of one look from `column` on as an erase where that is shorter than the
// blanks that changed: EL when they reach the end of the row in the terminal's own background,
// else ECH. Neither moves the cursor, so what follows them is placed with a move. Gives whether
// it erased, and then moves `column` past the blanks.
bool Renderer::EraseBlanks(const machine::Frame& frame, int row, int& column, std::string& out) {
    const int base = row * kScreenColumns;
    const uint16_t first = frame.cells[static_cast<size_t>(base + column)];
    const CellLook look = LookOf(static_cast<uint8_t>(first >> 8), frame.monochrome);
    if (!Erasable(first, look)) {
        return false;
    }
    int end = column;
    int changed = 0;
    while (end < kScreenColumns) {
        const uint16_t cell = frame.cells[static_cast<size_t>(base + end)];
        if (LookOf(static_cast<uint8_t>(cell >> 8), frame.monochrome) != look ||
            !Erasable(cell, look)) {
            break;
        }
        changed += Changed(frame, base + end) ? 1 : 0;
        ++end;
    }
    const int count = end - column;
    const bool to_line_end = end == kScreenColumns && DefaultBackground(look, frame.monochrome);
    int bytes = to_line_end ? 3 : 3 + (count > 1 ? Digits(count) : 0);
    if (column_ != column) {
        bytes += 3 + Digits(column + 1); // the cursor is placed first
    }
    if (end < kScreenColumns && Changed(frame, base + end)) {
        bytes += 3 + Digits(end + 1); // and moved on after
    }
    if (bytes >= changed) {
        return false;
    }
    MoveTo(row, column, out);
    AppendSgr(out, pen_, look, {options_.depth, options_.linux_console, !frame.monochrome});
    pen_ = look;
    if (to_line_end) {
        out += "\x1b[K";
    } else {
        out += "\x1b[";
        if (count > 1) {
            AppendNumber(out, count);
        }
        out += 'X';
    }
    column = end;
    return true;
}

// After the cell at `column` was written, repeats its glyph with REP over the changed cells
// right of it that are the same, where the terminal takes REP and that is shorter. REP stands
// for writing the same character again, so it is exact for any glyph, one the terminal draws
// wide included (the cursor is then unknown after it, as after writing it); never for one of
// the line-drawing set, whose repeat a terminal may take from the other set. Gives the cells
// repeated.
int Renderer::Repeat(const machine::Frame& frame, int row, int column, std::string& out) {
    if (!options_.repeat) {
        return 0;
    }
    const int base = row * kScreenColumns;
    const uint16_t cell = frame.cells[static_cast<size_t>(base + column)];
    const CellLook look = LookOf(static_cast<uint8_t>(cell >> 8), frame.monochrome);
    const bool hidden = options_.depth == ColourDepth::Monochrome && HidesGlyph(look);
    const Glyph& glyph = glyphs_[hidden ? uint8_t{' '} : cell & 0xFFu];
    if (glyph.length == 0 || glyph.set == GlyphSet::Lines) {
        return 0;
    }
    int end = column + 1;
    while (end < kScreenColumns && frame.cells[static_cast<size_t>(base + end)] == cell &&
           Changed(frame, base + end)) {
        ++end;
    }
    const int count = end - column - 1;
    if (3 + (count > 1 ? Digits(count) : 0) >= count * glyph.length) {
        return 0;
    }
    out += "\x1b[";
    if (count > 1) {
        AppendNumber(out, count);
    }
    out += 'b';
    if (column_ == column + 1) {
        column_ = end < kScreenColumns ? end : -1;
    }
    return count;
}

void Renderer::PutCell(uint16_t cell, bool monochrome, int column, std::string& out) {
    const CellLook look = LookOf(static_cast<uint8_t>(cell >> 8), monochrome);
    // The monochrome adapter's greys stay exact on a colour terminal: its bright text on black
    // beside blanks in the terminal's own colours would break its look on a light terminal.
    AppendSgr(out, pen_, look, {options_.depth, options_.linux_console, !monochrome});
    pen_ = look;
    // With no colour an invisible cell would show its glyph: it is written as a blank.
    const bool hidden = options_.depth == ColourDepth::Monochrome && HidesGlyph(look);
    const Glyph& glyph = glyphs_[hidden ? uint8_t{' '} : cell & 0xFFu];
    SelectSet(glyph.set, out);
    out.append(glyph.bytes.data(), glyph.length);
    // The cursor stays known only after a glyph surely one column wide, and not at the last
    // column, where it stops (or waits to wrap, had autowrap been left on).
    const bool known = column_ == column && glyph.narrow && column + 1 < kScreenColumns;
    column_ = known ? column + 1 : -1;
}

// Whether a glyph of `set` shows right in the terminal's character set as it is.
bool Renderer::SetFits(GlyphSet set) const { return set == GlyphSet::Any || set_ == set; }

void Renderer::SelectSet(GlyphSet set, std::string& out) {
    if (SetFits(set)) {
        return;
    }
    out += set == GlyphSet::Lines ? kLineDrawingSet : kAsciiSet;
    set_ = set;
}

// Moves with the shortest absolute sequence: CHA on the same row, else CUP with the parameters
// that are 1 left out.
void Renderer::MoveTo(int row, int column, std::string& out) {
    if (row_ == row && column_ == column) {
        return;
    }
    AppendMove(out, row_ == row, row, column);
    row_ = row;
    column_ = column;
}

void Renderer::HideCursor(std::string& out) {
    if (visibility_ != Visibility::Hidden) {
        out += "\x1b[?25l";
        visibility_ = Visibility::Hidden;
    }
}

void Renderer::ShowCursor(const machine::Frame& frame, std::string& out) {
    MoveTo(std::clamp(frame.cursor_row, 0, kScreenRows - 1),
           std::clamp(frame.cursor_column, 0, kScreenColumns - 1), out);
    const CursorStyle style = Normalised(frame.cursor_style);
    if (shape_ != style) {
        // The console's CSI ?n c: 2 underline, 6 block. Elsewhere DECSCUSR, steady: 4 underline,
        // 2 block. The console does not parse DECSCUSR, so it never gets one.
        if (options_.linux_console) {
            out += style == CursorStyle::Block ? "\x1b[?6c" : "\x1b[?2c";
        } else {
            out += style == CursorStyle::Block ? "\x1b[2 q" : "\x1b[4 q";
        }
        shape_ = style;
    }
    if (visibility_ != Visibility::Shown) {
        out += "\x1b[?25h";
        visibility_ = Visibility::Shown;
    }
}

} // namespace host::terminal
