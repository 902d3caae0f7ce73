// Turns frames of the machine's screen into the bytes that show them on a terminal. The 80x25
// screen stands at the top-left of the terminal, on the normal screen. The renderer remembers
// what it last sent, so each frame costs only the cells that changed, placed with absolute
// cursor moves, with only the SGR attributes that differ from the cell before. Light grey on
// black, the DOS prompt's colour, goes out as the terminal's own default colours (colours.h),
// but for the monochrome adapter, whose greys stay exact. Runs of blanks in one colour go out
// as erases (ECH, or EL in the terminal's own background, which on a wider terminal leaves the
// columns right of the screen as a clear left them), and, where the terminal takes REP, runs of
// one plain character as a repeat, each where that is shorter.
//
// It assumes that the terminal shows nothing but what it sent since the last Invalidate, and
// that autowrap is off, so writing a row never leaves that row.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "host/terminal/colours.h"
#include "host/terminal/glyph_encoding.h"
#include "machine/host.h"

namespace host::terminal {

struct RenderOptions {
    ColourDepth depth = ColourDepth::TrueColour;
    // The kernel console: 16 colours with bold for bright foregrounds and blink for bright
    // backgrounds, the cursor shape through CSI ?n c, the palette through OSC P.
    bool linux_console = false;
    // Wrap each frame in CSI ?2026h / CSI ?2026l, so that it appears at once.
    bool synchronized_output = true;
    // The locale takes UTF-8. Without it only 7-bit bytes are sent: lines in the VT100
    // line-drawing set, the rest as ASCII stand-ins (glyph_encoding.h).
    bool utf8 = true;
    // The terminal takes REP (CSI n b), the last character repeated: its terminfo entry says so.
    bool repeat = false;
};

class Renderer {
public:
    explicit Renderer(RenderOptions options);

    // Appends the bytes that bring the terminal from the last frame rendered to `frame`: only
    // changed cells, then the cursor position and style. Appends nothing when nothing changed.
    void Render(const machine::Frame& frame, std::string& out);
    // The terminal's picture is lost (start, resize, after a child ran): the next Render
    // repaints all 80x25 cells and sets the pen and the cursor afresh.
    void Invalidate();

    // Bytes that set the VGA palette where the terminal needs it, and that put the terminal's
    // own palette back: the Linux console's OSC P and OSC R, OSC 4 and OSC 104 for the 16 ANSI
    // colours elsewhere; empty at 256 and 24-bit colour and with no colour.
    std::string PaletteSetup() const;
    std::string PaletteReset() const;

private:
    enum class Visibility : uint8_t { Unknown, Hidden, Shown };

    bool Changed(const machine::Frame& frame, int index) const;
    bool WorthBridging(const machine::Frame& frame, int row, int from, int to) const;
    void RenderRow(const machine::Frame& frame, int row, std::string& out);
    bool Erasable(uint16_t cell, const CellLook& look) const;
    bool DefaultBackground(const CellLook& look, bool monochrome) const;
    bool EraseBlanks(const machine::Frame& frame, int row, int& column, std::string& out);
    int Repeat(const machine::Frame& frame, int row, int column, std::string& out);
    void PutCell(uint16_t cell, bool monochrome, int column, std::string& out);
    bool SetFits(GlyphSet set) const;
    void SelectSet(GlyphSet set, std::string& out);
    void MoveTo(int row, int column, std::string& out);
    void HideCursor(std::string& out);
    void ShowCursor(const machine::Frame& frame, std::string& out);

    RenderOptions options_;
    GlyphTable glyphs_{};
    machine::Frame last_{};
    bool repaint_ = true; // last_ does not describe the terminal
    // The terminal's state as far as it is known: the pen, the cursor cell (-1: not known), the
    // cursor's visibility and shape.
    std::optional<CellLook> pen_;
    int row_ = -1;
    int column_ = -1;
    Visibility visibility_ = Visibility::Unknown;
    std::optional<machine::CursorStyle> shape_;
    // The terminal's G0 set (Ascii or Lines), when known. Only 7-bit output changes it, and
    // every frame gives the ASCII set back at its end.
    std::optional<GlyphSet> set_;
};

} // namespace host::terminal
