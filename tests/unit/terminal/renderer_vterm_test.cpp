// The renderer's output on a terminal emulator (libvterm, in process). Every cell must show the
// frame's glyph, colours, blink and underline, the cursor must be where and what the frame
// says, nothing may land outside the 80x25 corner of a larger terminal, and frames sent as diffs
// must leave the same screen as one full repaint.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "host/terminal/colours.h"
#include "host/terminal/glyph_encoding.h"
#include "host/terminal/renderer.h"
#include "machine/cp437.h"
#include "virtual_terminal.h"

namespace host::terminal {
namespace {

using machine::CursorStyle;
using machine::Frame;

// A terminal larger than the screen, so that anything drawn outside the 80x25 corner shows.
constexpr int kTerminalRows = 30;
constexpr int kTerminalColumns = 100;

// The name labels failures; the same options go to the renderer and to the checks, so what is sent
// and what is expected follow one setting.
struct Config {
    const char* name;
    RenderOptions options;
};

const std::vector<Config> kConfigs = {
    {"true colour", {ColourDepth::TrueColour, false, true}},
    {"256 colours", {ColourDepth::Palette256, false, true}},
    {"16 colours", {ColourDepth::Ansi16, false, false}},
    {"Linux console", {ColourDepth::Ansi16, true, false}},
    {"7-bit", {ColourDepth::Ansi16, false, false, false}},
    {"true colour with REP", {ColourDepth::TrueColour, false, true, true, true}},
    {"16 colours with REP", {ColourDepth::Ansi16, false, false, true, true}},
    {"7-bit with REP", {ColourDepth::Ansi16, false, false, false, true}},
};

// What a cell shows: the character itself where UTF-8 is spoken; else the line-drawing set's
// single line for a line or corner of either weight, or the ASCII stand-in.
char32_t Shown(uint8_t ch, const RenderOptions& options) {
    if (options.utf8) {
        return machine::Cp437ToUnicode(ch);
    }
    static const GlyphTable kTable = MakeGlyphTable(false);
    if (kTable[ch].set != GlyphSet::Lines) {
        return static_cast<unsigned char>(AsciiStandIn(ch));
    }
    constexpr std::u32string_view kLetters = U"jklmnqtuvwx";
    constexpr std::u32string_view kLines =
        U"\u2518\u2510\u250C\u2514\u253C\u2500\u251C\u2524\u2534\u252C\u2502";
    return kLines[kLetters.find(static_cast<char32_t>(kTable[ch].bytes[0]))];
}

// Whether a colour that libvterm stored is BIOS colour `colour` as this terminal was told it.
// At 24-bit colour an entry of the fixed part of the 256 palette counts by the colour that
// libvterm's own palette gives it.
bool ColourIs(const VirtualTerminal& terminal, VTermColor stored, uint8_t colour, bool bold,
              const RenderOptions& options) {
    if (options.linux_console) {
        return VTERM_COLOR_IS_INDEXED(&stored) &&
               stored.indexed.idx + (bold ? 8 : 0) == AnsiIndex(colour);
    }
    switch (options.depth) {
    case ColourDepth::TrueColour: {
        const Rgb rgb = kVgaPalette[colour];
        if (VTERM_COLOR_IS_INDEXED(&stored) && stored.indexed.idx >= 16) {
            terminal.ToRgb(stored);
        }
        return VTERM_COLOR_IS_RGB(&stored) && stored.rgb.red == rgb.red &&
               stored.rgb.green == rgb.green && stored.rgb.blue == rgb.blue;
    }
    case ColourDepth::Palette256:
        return VTERM_COLOR_IS_INDEXED(&stored) && stored.indexed.idx == Xterm256Index(colour);
    case ColourDepth::Ansi16:
        return VTERM_COLOR_IS_INDEXED(&stored) && stored.indexed.idx == AnsiIndex(colour);
    case ColourDepth::Monochrome:
        return false; // not among the depths checked here
    }
    return false;
}

// What is wrong with one cell of the screen, or nullptr when it shows the frame's cell.
const char* CellFault(const VirtualTerminal& terminal, const VTermScreenCell& cell, uint16_t value,
                      bool monochrome, const RenderOptions& options) {
    const auto ch = static_cast<uint8_t>(value & 0xFF);
    const CellLook look = LookOf(static_cast<uint8_t>(value >> 8), monochrome);
    const bool bold = cell.attrs.bold != 0;
    // An erased cell holds no character, and shows as a blank.
    const char32_t shown = cell.chars[0] == 0 ? U' ' : cell.chars[0];
    if (shown != Shown(ch, options) || cell.chars[1] != 0 || cell.width != 1) {
        return "glyph";
    }
    if ((!monochrome && IsTerminalDefault(look))) {
        // Grey on black is drawn in the terminal's own default colours, but for the
        // monochrome adapter's, whose greys are exact.
        if (!VTERM_COLOR_IS_DEFAULT_FG(&cell.fg)) {
            return "foreground, not the default";
        }
        if (!VTERM_COLOR_IS_DEFAULT_BG(&cell.bg)) {
            return "background, not the default";
        }
    } else if (!ColourIs(terminal, cell.fg, look.foreground, bold, options)) {
        return "foreground";
    }
    if (!(!monochrome && IsTerminalDefault(look)) &&
        !ColourIs(terminal, cell.bg, look.background, false, options)) {
        return "background";
    }
    if ((cell.attrs.blink != 0) != look.blink) {
        return "blink";
    }
    if ((cell.attrs.underline == VTERM_UNDERLINE_SINGLE) != look.underline) {
        return "underline";
    }
    if (bold && !options.linux_console) {
        return "bold";
    }
    return nullptr;
}

// The first way in which the terminal differs from the frame, or "" when it shows it exactly.
std::string Mismatch(const VirtualTerminal& terminal, const Frame& frame,
                     const RenderOptions& options) {
    for (int row = 0; row < kTerminalRows; ++row) {
        for (int column = 0; column < kTerminalColumns; ++column) {
            const VTermScreenCell cell = terminal.Cell(row, column);
            const bool inside = row < 25 && column < 80;
            const uint16_t value =
                inside ? frame.cells[static_cast<size_t>(row * 80 + column)] : uint16_t{0};
            const char* fault = inside ? CellFault(terminal, cell, value, frame.monochrome, options)
                                : cell.chars[0] != 0 || !VTERM_COLOR_IS_DEFAULT_BG(&cell.bg)
                                    ? "written outside the screen"
                                    : nullptr;
            if (fault != nullptr) {
                std::ostringstream why;
                why << "row " << row << " column " << column << std::hex << " cell " << value
                    << " shows U+" << cell.chars[0] << ": " << fault;
                return why.str();
            }
        }
    }
    if (terminal.scrolled()) {
        return "the terminal scrolled";
    }
    const bool visible = frame.cursor_style != CursorStyle::Hidden;
    if (terminal.cursor_visible() != visible) {
        return "cursor visibility";
    }
    if (visible) {
        const VTermPos cursor = terminal.Cursor();
        if (cursor.row != frame.cursor_row || cursor.col != frame.cursor_column) {
            return "cursor position";
        }
        const int shape = frame.cursor_style == CursorStyle::Block
                              ? VTERM_PROP_CURSORSHAPE_BLOCK
                              : VTERM_PROP_CURSORSHAPE_UNDERLINE;
        if (!options.linux_console && terminal.cursor_shape() != shape) {
            return "cursor shape";
        }
    }
    return "";
}

// Renderer and terminal must stay paired from call to call: a later frame may be sent as a diff,
// which makes sense only on the terminal that received the earlier output.
void Show(Renderer& renderer, VirtualTerminal& terminal, const Frame& frame) {
    std::string out;
    renderer.Render(frame, out);
    terminal.Feed(out);
}

TEST(RendererVtermTest, ShowsEveryCharacterInEveryAttribute) {
    for (const Config& config : kConfigs) {
        for (const bool monochrome : {false, true}) {
            SCOPED_TRACE(testing::Message() << config.name << (monochrome ? " monochrome" : ""));
            Renderer renderer(config.options);
            VirtualTerminal terminal(kTerminalRows, kTerminalColumns);
            // There are 65536 pairs of character and attribute and 2000 cells to a frame, so 33
            // frames are needed. The last starts at pair 64000, reaches 65535 at cell 1535 and
            // wraps to pairs 0 to 463.
            constexpr int kPairs = 256 * 256;
            for (int first = 0; first < kPairs; first += 2000) {
                Frame frame;
                frame.monochrome = monochrome;
                for (size_t i = 0; i < frame.cells.size(); ++i) {
                    frame.cells[i] = static_cast<uint16_t>((first + static_cast<int>(i)) % kPairs);
                }
                frame.cursor_style = CursorStyle::Block;
                // The cursor moves with each frame and wraps at the edges: frame 26 puts it at row
                // 1, column 78, and frame 27 at row 2, column 1.
                frame.cursor_row = first / 2000 % 25;
                frame.cursor_column = first / 2000 * 3 % 80;
                Show(renderer, terminal, frame);
                ASSERT_EQ(Mismatch(terminal, frame, config.options), "") << "from pair " << first;
            }
        }
    }
}

// Random edits of the kinds a program makes: a few cells, a window's rectangle, the cursor,
// sometimes the adapter, and now and then the terminal's picture lost and repainted.
class FrameEditor {
public:
    // A fixed seed repeats the same edits on each run, so a failing step can be reached again with
    // the same standard library.
    explicit FrameEditor(uint32_t seed) : random_(seed) {}

    // The result runs from 0 to limit - 1. The limit must be at least 1, since the distribution
    // does not allow an empty range.
    int Below(int limit) { return std::uniform_int_distribution<int>(0, limit - 1)(random_); }
    uint16_t AnyCell() { return static_cast<uint16_t>(Below(0x10000)); }

    // One draw out of 100 picks the kind of edit: 50% scattered cells, 20% a window, 28% the
    // cursor and 2% the adapter.
    void Edit(Frame& frame) {
        const int kind = Below(100);
        if (kind < 50) {
            // The loop includes n = 0, so Below(6) gives one to six writes, possibly to the same
            // cell twice.
            for (int n = Below(6); n >= 0; --n) {
                frame.cells[static_cast<size_t>(Below(2000))] = AnyCell();
            }
        } else if (kind < 70) {
            const int top = Below(25);
            const int left = Below(80);
            // Drawing from what is left of the screen keeps the window inside it and the limit
            // above zero: with top at 24, Below(1) is 0 and the window is one row high.
            const int bottom = top + Below(25 - top);
            const int right = left + Below(80 - left);
            // The attribute is shifted into the high byte and shared by the whole window: with
            // 1Eh, edge cells become 1EC4h and inner cells 1E20h.
            const auto attr = static_cast<uint16_t>(Below(256) << 8);
            for (int row = top; row <= bottom; ++row) {
                for (int column = left; column <= right; ++column) {
                    const bool edge =
                        row == top || row == bottom || column == left || column == right;
                    frame.cells[static_cast<size_t>(row * 80 + column)] =
                        static_cast<uint16_t>(attr | (edge ? 0xC4 : 0x20));
                }
            }
        } else if (kind < 98) {
            frame.cursor_row = Below(25);
            frame.cursor_column = Below(80);
            frame.cursor_style = static_cast<CursorStyle>(Below(3));
        } else {
            // This changes how cells must look without changing a single cell value, so a renderer
            // that compared only the values would miss it.
            frame.monochrome = !frame.monochrome;
        }
    }

private:
    std::mt19937 random_;
};

TEST(RendererVtermTest, DiffsEndInTheScreenOfAFullRepaint) {
    for (size_t c = 0; c < kConfigs.size(); ++c) {
        const Config& config = kConfigs[c];
        SCOPED_TRACE(config.name);
        FrameEditor editor(static_cast<uint32_t>(1234 + c));
        Frame frame;
        for (uint16_t& cell : frame.cells) {
            cell = editor.AnyCell();
        }
        Renderer renderer(config.options);
        VirtualTerminal terminal(kTerminalRows, kTerminalColumns);
        for (int step = 0; step < 400; ++step) {
            editor.Edit(frame);
            if (editor.Below(100) == 0) {
                terminal.Feed("\x1b[0m\x1b[2J\x1b[Hsomething else ran here\r\n$ ");
                if (!config.options.utf8) {
                    terminal.Feed(kLineDrawingSet); // and left the line-drawing set on
                }
                renderer.Invalidate();
            }
            Show(renderer, terminal, frame);
            ASSERT_EQ(Mismatch(terminal, frame, config.options), "") << "at step " << step;
        }

        Renderer fresh(config.options);
        VirtualTerminal repainted(kTerminalRows, kTerminalColumns);
        Show(fresh, repainted, frame);
        ASSERT_EQ(Mismatch(repainted, frame, config.options), "");
        for (int row = 0; row < kTerminalRows; ++row) {
            for (int column = 0; column < kTerminalColumns; ++column) {
                const VTermScreenCell a = terminal.Cell(row, column);
                const VTermScreenCell b = repainted.Cell(row, column);
                SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
                ASSERT_EQ(a.chars[0] == 0 ? U' ' : a.chars[0], b.chars[0] == 0 ? U' ' : b.chars[0]);
                ASSERT_TRUE(vterm_color_is_equal(&a.fg, &b.fg));
                ASSERT_TRUE(vterm_color_is_equal(&a.bg, &b.bg));
                ASSERT_EQ(a.attrs.bold, b.attrs.bold);
                ASSERT_EQ(a.attrs.blink, b.attrs.blink);
                ASSERT_EQ(a.attrs.underline, b.attrs.underline);
            }
        }
    }
}

} // namespace
} // namespace host::terminal
