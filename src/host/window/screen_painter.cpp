#include "host/window/screen_painter.h"

#include <algorithm>
#include <vector>

#include "host/window/block_glyphs.h"

namespace host::window {
namespace {

// A cell is 8x16 font pixels; at 4:3, 5 rows take 96 pixel rows per unit of scale (25 rows: 480).
constexpr int kCellFontWidth = 8;
constexpr int kCellFontHeight = 16;
constexpr int kFourByThreeRowsPer = 5;
constexpr int kFourByThreePixels = 96;
// The bar cursor is as thick as the font's vertical strokes.
constexpr int kBarFontWidth = 2;

// Far beyond any screen (80 columns 40,960 pixels wide), and far from overflowing the pixel
// arithmetic whatever scale a caller asks for.
constexpr int kMaxScale = 64;

constexpr uint32_t kOpaque = 0xFF000000;
constexpr uint32_t kBlack = kOpaque;

uint32_t Argb(const Rgb& colour) {
    return kOpaque | uint32_t{colour.r} << 16 | uint32_t{colour.g} << 8 | uint32_t{colour.b};
}

CellRect Intersect(const CellRect& a, const CellRect& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w);
    const int y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

uint32_t& PixelOf(Canvas& canvas, int x, int y) {
    return canvas.pixels[static_cast<size_t>(y) * static_cast<size_t>(canvas.width) +
                         static_cast<size_t>(x)];
}

} // namespace

ScreenPainter::ScreenPainter(const GlyphSet& glyphs, PixelLayout layout, int rows, int cols)
    : glyphs_(&glyphs), layout_(layout), rows_(std::max(0, rows)), cols_(std::max(0, cols)) {}

int ScreenPainter::Scale() const { return std::clamp(layout_.scale, 1, kMaxScale); }

int ScreenPainter::RowTop(int row) const {
    if (layout_.four_by_three) {
        return row * kFourByThreePixels * Scale() / kFourByThreeRowsPer;
    }
    return row * kCellFontHeight * Scale();
}

int ScreenPainter::ColLeft(int col) const { return col * kCellFontWidth * Scale(); }

int ScreenPainter::Width() const { return ColLeft(cols_); }

int ScreenPainter::Height() const { return RowTop(rows_); }

bool ScreenPainter::Selected(int row, int col) const {
    return selection_ && row >= selection_->row0 && row < selection_->row1 &&
           col >= selection_->col0 && col < selection_->col1;
}

CellRect ScreenPainter::CellArea(int row, int col) const {
    const int x = ColLeft(col);
    const int y = RowTop(row);
    return {x, y, ColLeft(col + 1) - x, RowTop(row + 1) - y};
}

CellRect ScreenPainter::BoxArea(CellBox box) const {
    const int row0 = std::clamp(box.row0, 0, rows_);
    const int row1 = std::clamp(box.row1, row0, rows_);
    const int col0 = std::clamp(box.col0, 0, cols_);
    const int col1 = std::clamp(box.col1, col0, cols_);
    const int x = ColLeft(col0);
    const int y = RowTop(row0);
    return {x, y, ColLeft(col1) - x, RowTop(row1) - y};
}

void ScreenPainter::SetLayout(PixelLayout layout) { layout_ = layout; }

void ScreenPainter::Resize(int rows, int cols) {
    rows_ = std::max(0, rows);
    cols_ = std::max(0, cols);
}

WindowCell ScreenPainter::CellAt(const CellSource& screen, int row, int col) const {
    // The source may hold fewer cells than the grid for a moment while both are resized.
    if (row < 0 || col < 0 || row >= screen.Rows() || col >= screen.Cols()) {
        return WindowCell{};
    }
    return screen.Cell(row, col);
}

void ScreenPainter::PaintCell(Canvas& canvas, const CellSource& screen, BlinkPhase phase, int row,
                              int col, bool block_cursor) const {
    const CellRect own = CellArea(row, col);
    WindowCell cell = CellAt(screen, row, col);
    // A double-width character spans two cells; each cell paints its own half of it.
    CellRect area = own;
    if (cell.right_half && col > 0) {
        const WindowCell left = CellAt(screen, row, col - 1);
        if (left.wide) {
            cell = left;
            area.x = ColLeft(col - 1);
            area.w = ColLeft(col + 1) - area.x;
        }
    } else if (cell.wide && col + 1 < cols_) {
        area.w = ColLeft(col + 2) - area.x;
    }
    const bool wide = area.w > own.w;
    const int scale = Scale();
    // The block cursor and the selection each reverse the cell; both together show it plain.
    const bool reversed = block_cursor != Selected(row, col);
    const uint32_t fg = Argb(reversed ? cell.bg : cell.fg);
    const uint32_t bg = Argb(reversed ? cell.fg : cell.bg);
    const bool show_text = !cell.blink || phase.text_on;
    const Glyph glyph = glyphs_->Find(cell.ch, wide);
    const bool block = glyph.source == GlyphSource::Block;

    // Font column for each pixel column of the cell: a glyph as wide as the area or wider is
    // fitted to it, a narrower one (a single-width glyph on a double cell) is centred; -1 where
    // no glyph pixel falls.
    const int glyph_pixels = glyph.width * scale;
    const int glyph_left = glyph_pixels >= area.w ? 0 : (area.w - glyph_pixels) / 2;
    std::vector<int> font_columns(static_cast<size_t>(own.w), -1);
    for (int x = 0; x < own.w; ++x) {
        const int lx = x + own.x - area.x;
        if (glyph_pixels >= area.w) {
            font_columns[static_cast<size_t>(x)] = lx * glyph.width / area.w;
        } else if (lx >= glyph_left && lx < glyph_left + glyph_pixels) {
            font_columns[static_cast<size_t>(x)] = (lx - glyph_left) / scale;
        }
    }

    for (int y = own.y; y < own.y + own.h; ++y) {
        const int ly = y - area.y;
        uint32_t* out = &PixelOf(canvas, own.x, y);
        const bool underline =
            show_text && cell.underline && ly * kCellFontHeight / area.h == kUnderlineRow;
        if (underline || !show_text || glyph.source == GlyphSource::Blank) {
            std::fill(out, out + own.w, underline ? fg : bg);
            continue;
        }
        if (block) {
            for (int x = 0; x < own.w; ++x) {
                const int lx = x + own.x - area.x;
                out[x] = BlockPixel(cell.ch, lx, ly, area.w, area.h, scale) ? fg : bg;
            }
            continue;
        }
        const uint64_t bits = glyphs_->RowBits(glyph, ly * glyph.height / area.h);
        for (int x = 0; x < own.w; ++x) {
            const int font_col = font_columns[static_cast<size_t>(x)];
            out[x] = font_col >= 0 && ((bits >> font_col) & 1) != 0 ? fg : bg;
        }
    }
}

void ScreenPainter::PaintPicture(Canvas& canvas, const PlacedPicture& placed,
                                 const CellRect& clip) const {
    const Picture& picture = placed.picture;
    if (placed.row < 0 || placed.col < 0 || placed.row >= rows_ || placed.col >= cols_ ||
        picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() <
            static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height)) {
        return;
    }
    const int scale = Scale();
    const CellRect selected = selection_ ? BoxArea(*selection_) : CellRect{};
    const int x0 = ColLeft(placed.col);
    // A picture's pixel is scale x scale pixels of the canvas, counted from the top left: its
    // row's top at scale 1, scaled, so that pictures stacked row by row meet at every scale
    // (the painted rows' own tops round at each scale on their own).
    const int y0 = layout_.four_by_three
                       ? placed.row * kFourByThreePixels / kFourByThreeRowsPer * scale
                       : RowTop(placed.row);
    // A picture's pixels are the 4:3 screen's at scale 1 (velsor's 640x480 over 80x25 cells);
    // with square pixels its rows are squeezed into the shorter cells.
    auto picture_row = [&](int dy) {
        if (layout_.four_by_three) {
            return dy / scale;
        }
        return dy * kFourByThreePixels / (kFourByThreeRowsPer * kCellFontHeight * scale);
    };
    for (int y = std::max(clip.y, y0); y < clip.y + clip.h; ++y) {
        const int py = picture_row(y - y0);
        if (py >= picture.height) {
            break;
        }
        const size_t row = static_cast<size_t>(py) * static_cast<size_t>(picture.width);
        for (int x = std::max(clip.x, x0); x < clip.x + clip.w; ++x) {
            const int px = (x - x0) / scale;
            if (px >= picture.width) {
                break;
            }
            const uint32_t pixel = picture.pixels[row + static_cast<size_t>(px)];
            if ((pixel & kOpaque) != 0) {
                const bool inverted = x >= selected.x && x < selected.x + selected.w &&
                                      y >= selected.y && y < selected.y + selected.h;
                PixelOf(canvas, x, y) = kOpaque | ((inverted ? ~pixel : pixel) & ~kOpaque);
            }
        }
    }
}

void ScreenPainter::PaintCursor(Canvas& canvas, const CellSource& screen, BlinkPhase phase,
                                const CellBox& box) const {
    const WindowCursor cursor = screen.Cursor();
    if (!cursor.visible || (cursor.blink && !phase.cursor_on) || cursor.row < 0 || cursor.col < 0 ||
        cursor.row >= rows_ || cursor.col >= cols_) {
        return;
    }
    // On a double-width character the cursor covers both of its cells.
    int col = cursor.col;
    if (col > 0 && CellAt(screen, cursor.row, col).right_half &&
        CellAt(screen, cursor.row, col - 1).wide) {
        --col;
    }
    const WindowCell cell = CellAt(screen, cursor.row, col);
    const int cells = cell.wide && col + 1 < cols_ ? 2 : 1;
    if (cursor.shape == CursorShape::Block) {
        for (int c = col; c < col + cells; ++c) {
            if (c >= box.col0 && c < box.col1 && cursor.row >= box.row0 && cursor.row < box.row1) {
                PaintCell(canvas, screen, phase, cursor.row, c, true);
            }
        }
        return;
    }
    CellRect area = CellArea(cursor.row, col);
    area.w = ColLeft(col + cells) - area.x;
    const CellRect clip = Intersect(area, BoxArea(box));
    const uint32_t colour = Argb(Selected(cursor.row, col) ? cell.bg : cell.fg);
    const int bar_width = kBarFontWidth * Scale();
    for (int y = clip.y; y < clip.y + clip.h; ++y) {
        const int font_row = (y - area.y) * kCellFontHeight / area.h;
        for (int x = clip.x; x < clip.x + clip.w; ++x) {
            const bool on = cursor.shape == CursorShape::Bar
                                ? x - area.x < bar_width
                                : font_row >= kCursorFirstRow && font_row <= kCursorLastRow;
            if (on) {
                PixelOf(canvas, x, y) = colour;
            }
        }
    }
}

void ScreenPainter::Paint(Canvas& canvas, const CellSource& screen, BlinkPhase phase,
                          CellBox box) const {
    if (canvas.width != Width() || canvas.height != Height() ||
        canvas.pixels.size() != static_cast<size_t>(Width()) * static_cast<size_t>(Height())) {
        canvas.width = Width();
        canvas.height = Height();
        canvas.pixels.assign(static_cast<size_t>(Width()) * static_cast<size_t>(Height()), kBlack);
    }
    box.row0 = std::clamp(box.row0, 0, rows_);
    box.row1 = std::clamp(box.row1, box.row0, rows_);
    box.col0 = std::clamp(box.col0, 0, cols_);
    box.col1 = std::clamp(box.col1, box.col0, cols_);
    if (box.Empty()) {
        return;
    }
    for (int row = box.row0; row < box.row1; ++row) {
        for (int col = box.col0; col < box.col1; ++col) {
            PaintCell(canvas, screen, phase, row, col, false);
        }
    }
    const CellRect clip = BoxArea(box);
    for (const PlacedPicture& placed : screen.Pictures()) {
        PaintPicture(canvas, placed, clip);
    }
    PaintCursor(canvas, screen, phase, box);
}

void ScreenPainter::PaintAll(Canvas& canvas, const CellSource& screen, BlinkPhase phase) const {
    Paint(canvas, screen, phase, CellBox{0, 0, rows_, cols_});
}

} // namespace host::window
