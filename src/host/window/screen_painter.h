// Turns the window's cells into pixels: each cell's glyph scaled to the cell, the block elements
// as geometry, blink and underline, the cursor, and the pictures standing over the cells. It
// draws into a plain pixel canvas; the window uploads what changed.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "host/window/blink_clock.h"
#include "host/window/glyph_set.h"
#include "host/window/window_cell.h"

namespace host::window {

// How a cell's 8x16 font pixels land on the canvas: `scale` canvas pixels per font pixel across;
// down, the same with square pixels, or the VGA monitor's 4:3 look, where 25 rows fill 480 rows
// of pixels per unit of scale (rows 19 or 20 high at scale 1, spread evenly). Scales are taken
// between 1 and 64.
struct PixelLayout {
    int scale = 1;
    bool four_by_three = true;
    bool operator==(const PixelLayout&) const = default;
};

struct CellRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The window's picture before SDL: 0xFFRRGGBB per pixel, row-major (SDL_PIXELFORMAT_ARGB8888).
struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// The VGA's cursor scan lines and the underline's, in font rows of a 16-row cell.
inline constexpr int kCursorFirstRow = 13;
inline constexpr int kCursorLastRow = 14;
inline constexpr int kUnderlineRow = 14;

class ScreenPainter {
public:
    ScreenPainter(const GlyphSet& glyphs, PixelLayout layout, int rows, int cols);

    // The canvas for the grid at this layout.
    int Width() const;
    int Height() const;
    // Where a cell lands on the canvas.
    CellRect CellArea(int row, int col) const;
    // Where a box of cells lands (clipped to the grid).
    CellRect BoxArea(CellBox box) const;

    void SetLayout(PixelLayout layout);
    void Resize(int rows, int cols);
    PixelLayout Layout() const { return layout_; }
    // The cells being selected with the mouse, shown reversed (their colours swapped, and the
    // colours of pictures over them inverted) until it is taken away; the cells themselves do
    // not change. The caller paints the cells that join or leave it.
    void SetSelection(std::optional<CellBox> box) { selection_ = box; }
    std::optional<CellBox> Selection() const { return selection_; }

    // Paints the cells of `box` (and the pictures and the cursor where they overlap it) into
    // `canvas`, sizing the canvas first when it is not Width() x Height(). Pixels outside the
    // box are left as they were.
    void Paint(Canvas& canvas, const CellSource& screen, BlinkPhase phase, CellBox box) const;
    void PaintAll(Canvas& canvas, const CellSource& screen, BlinkPhase phase) const;

private:
    int Scale() const;
    int RowTop(int row) const;
    int ColLeft(int col) const;
    bool Selected(int row, int col) const;
    WindowCell CellAt(const CellSource& screen, int row, int col) const;
    void PaintCell(Canvas& canvas, const CellSource& screen, BlinkPhase phase, int row, int col,
                   bool block_cursor) const;
    void PaintPicture(Canvas& canvas, const PlacedPicture& placed, const CellRect& clip) const;
    void PaintCursor(Canvas& canvas, const CellSource& screen, BlinkPhase phase,
                     const CellBox& box) const;

    const GlyphSet* glyphs_;
    PixelLayout layout_;
    int rows_ = 0;
    int cols_ = 0;
    std::optional<CellBox> selection_;
};

} // namespace host::window
