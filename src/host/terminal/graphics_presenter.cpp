#include "host/terminal/graphics_presenter.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "host/terminal/output_sequences.h"

namespace host::terminal {
namespace {

using machine::kVgaColours;
using machine::kVgaHeight;
using machine::kVgaWidth;

constexpr std::string_view kHideCursor = "\x1b[?25l";

// The glyphs a cell is written with, in UTF-8: the upper half block (foreground on top), the
// lower half block, a blank (all background) and the full block (all foreground). All four are
// in code page 437, so in the Linux console's fonts too.
constexpr const char* kUpperHalf = "\xE2\x96\x80";
constexpr const char* kLowerHalf = "\xE2\x96\x84";
constexpr const char* kBlank = " ";
constexpr const char* kFullBlock = "\xE2\x96\x88";
constexpr const char* kSevenBitBlock = "#";

bool Bright(uint8_t colour) { return colour >= 8; }

int DistanceSquared(uint32_t a, uint32_t b) {
    int sum = 0;
    for (const int shift : {16, 8, 0}) {
        const int difference =
            static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF);
        sum += difference * difference;
    }
    return sum;
}

// The VGA colour (0-15) of `rgb`: the one it is, or the nearest.
uint8_t VgaColourOf(uint32_t rgb) {
    uint8_t best = 0;
    int best_distance = DistanceSquared(rgb, machine::kVgaRgb[0]);
    for (uint8_t colour = 1; colour < kVgaColours; ++colour) {
        const int distance = DistanceSquared(rgb, machine::kVgaRgb[colour]);
        if (distance < best_distance) {
            best = colour;
            best_distance = distance;
        }
    }
    return best;
}

// Pixel edges that split `pixels` into `parts` nearly equal runs, with the end as last entry.
std::vector<int> Edges(int parts, int pixels) {
    std::vector<int> edges(static_cast<size_t>(parts) + 1);
    for (int part = 0; part <= parts; ++part) {
        edges[static_cast<size_t>(part)] = static_cast<int>(int64_t{part} * pixels / parts);
    }
    return edges;
}

} // namespace

GraphicsPresenter::GraphicsPresenter(RenderOptions options) : options_(options) {}

GraphicsPresenter::GraphicsPresenter(RenderOptions options, GraphicsMode mode,
                                     PixelGeometry geometry)
    : options_(options) {
    if (mode == GraphicsMode::Sixel) {
        sixel_ = std::make_unique<SixelPresenter>(geometry);
    } else if (mode == GraphicsMode::Kitty) {
        kitty_ = std::make_unique<KittyPresenter>(geometry);
    }
}

void GraphicsPresenter::AppendLeave(std::string& out) const {
    if (kitty_) {
        KittyPresenter::AppendRemove(out);
    }
}

void GraphicsPresenter::Invalidate() {
    if (sixel_) {
        sixel_->Invalidate();
    }
    if (kitty_) {
        kitty_->Invalidate();
    }
    repaint_ = true;
    changes_.Forget();
    pen_.reset();
    row_ = -1;
    cursor_hidden_ = false;
}

void GraphicsPresenter::Resize(TerminalSize size) {
    size_ = size;
    column_edges_ = Edges(size.columns, kVgaWidth);
    area_edges_ = Edges(size.rows * 2, kVgaHeight);
    const auto cells = static_cast<size_t>(size.columns) * static_cast<size_t>(size.rows);
    shown_.assign(cells, Cell{});
    next_.assign(cells, Cell{});
    repaint_ = true;
    changes_.Forget();
}

void GraphicsPresenter::Sample(const machine::GraphicsFrame& frame) {
    PictureChanges::Rows changed{};
    if (!changes_.Take(frame, changed)) {
        return;
    }
    std::array<uint8_t, kVgaColours> colour_of{};
    for (size_t index = 0; index < colour_of.size(); ++index) {
        colour_of[index] = VgaColourOf(frame.rgb[index]);
    }
    const size_t background = colour_of[0];
    const int columns = size_.columns;
    const int areas = size_.rows * 2;
    for (int area = 0; area < areas; ++area) {
        // Every area covers at least one pixel, also on a terminal larger than the picture.
        const int top = std::min(area_edges_[static_cast<size_t>(area)], kVgaHeight - 1);
        const int bottom = std::max(area_edges_[static_cast<size_t>(area) + 1], top + 1);
        // Only the cells over changed pixels are sampled again; the others keep their colours.
        PictureChanges::Span span;
        for (int y = top; y < std::min(bottom, kVgaHeight); ++y) {
            span.Add(changed[static_cast<size_t>(y)]);
        }
        if (!span.Changed()) {
            continue;
        }
        Cell* cells = next_.data() + static_cast<ptrdiff_t>(area / 2) * columns;
        const bool upper = area % 2 == 0;
        for (int column = 0; column < columns; ++column) {
            const int left = std::min(column_edges_[static_cast<size_t>(column)], kVgaWidth - 1);
            const int right = std::max(column_edges_[static_cast<size_t>(column) + 1], left + 1);
            if (right <= span.left || left >= span.right) {
                continue;
            }
            // Counted by the colour shown, so that pixels that look like the background (an
            // index the palette gives the background's colour) never hide a line.
            std::array<uint32_t, kVgaColours> counts{};
            for (int y = top; y < bottom; ++y) {
                const uint8_t* row = frame.pixels + static_cast<ptrdiff_t>(y) * kVgaWidth;
                for (int x = left; x < right; ++x) {
                    ++counts[colour_of[row[x] & 0x0Fu]];
                }
            }
            size_t ink = background;
            for (size_t shown = 0; shown < counts.size(); ++shown) {
                if (shown != background && counts[shown] > 0 &&
                    (ink == background || counts[shown] > counts[ink])) {
                    ink = shown;
                }
            }
            uint8_t& colour = upper ? cells[column].top : cells[column].bottom;
            colour = static_cast<uint8_t>(ink);
        }
    }
}

int GraphicsPresenter::PenChanges(const Choice& choice) const {
    if (!pen_) {
        return 2;
    }
    return (choice.look.foreground != pen_->foreground ? 1 : 0) +
           (choice.look.background != pen_->background ? 1 : 0);
}

GraphicsPresenter::Choice GraphicsPresenter::Choose(Cell cell) const {
    // With 16 colours a bright background is out: the console shows it dim.
    const bool sixteen = options_.linux_console || options_.depth == ColourDepth::Ansi16;
    const uint8_t pen_foreground = pen_ ? pen_->foreground : uint8_t{7};
    const uint8_t pen_background =
        pen_ && !(sixteen && Bright(pen_->background)) ? pen_->background : uint8_t{0};
    std::array<Choice, 4> choices{};
    size_t count = 0;
    if (!options_.utf8) {
        // 7-bit bytes only: no half blocks. The cell shows one of its areas as its background,
        // or, where that colour cannot be a background, as a # in it.
        choices[count++] = {kBlank, {pen_foreground, cell.top, false, false}};
        choices[count++] = {kBlank, {pen_foreground, cell.bottom, false, false}};
        choices[count++] = {kSevenBitBlock, {cell.top, pen_background, false, false}};
    } else {
        choices[count++] = {kUpperHalf, {cell.top, cell.bottom, false, false}};
        choices[count++] = {kLowerHalf, {cell.bottom, cell.top, false, false}};
    }
    if (options_.utf8 && cell.top == cell.bottom) {
        // One colour: the half of the pen that does not show may stay as it is.
        choices[count++] = {kBlank, {pen_foreground, cell.top, false, false}};
        choices[count++] = {kFullBlock, {cell.top, pen_background, false, false}};
    }
    const Choice* best = nullptr;
    int best_cost = 0;
    for (size_t i = 0; i < count; ++i) {
        const Choice& choice = choices[i];
        if (sixteen && Bright(choice.look.background)) {
            continue;
        }
        // A change of the pen costs far more than the glyph's bytes.
        const int cost =
            PenChanges(choice) * 16 + static_cast<int>(std::string_view(choice.glyph).size());
        if (best == nullptr || cost < best_cost) {
            best = &choice;
            best_cost = cost;
        }
    }
    // Two different bright colours: the top keeps its colour, the bottom shows as near as the
    // terminal can.
    return best != nullptr ? *best : choices[0];
}

void GraphicsPresenter::Put(const Choice& choice, std::string& out) {
    AppendSgr(out, pen_, choice.look, {options_.depth, options_.linux_console});
    pen_ = choice.look;
    out += choice.glyph;
}

// An absolute move, so that a terminal that draws the block glyphs two columns wide cannot
// shift what follows beyond the run.
void GraphicsPresenter::MoveTo(int row, int column, std::string& out) {
    AppendMove(out, row_ == row, row, column);
    row_ = row; // autowrap is off: writing a row never leaves it
}

void GraphicsPresenter::RenderRow(int row, std::string& out) {
    const int columns = size_.columns;
    Cell* next = next_.data() + static_cast<ptrdiff_t>(row) * columns;
    Cell* shown = shown_.data() + static_cast<ptrdiff_t>(row) * columns;
    const auto changed = [&](int column) { return repaint_ || next[column] != shown[column]; };
    int column = 0;
    while (column < columns) {
        if (!changed(column)) {
            ++column;
            continue;
        }
        MoveTo(row, column, out);
        while (column < columns) {
            Put(Choose(next[column]), out);
            shown[column] = next[column];
            ++column;
            if (column == columns || changed(column)) {
                continue;
            }
            // One unchanged cell before a changed one is written again when it needs no change
            // of the pen: its glyph costs less than a move over it.
            if (column + 1 < columns && changed(column + 1)) {
                const Choice again = Choose(next[column]);
                if (PenChanges(again) == 0) {
                    Put(again, out);
                    ++column;
                    continue;
                }
            }
            break;
        }
    }
}

void GraphicsPresenter::Render(const machine::GraphicsFrame& frame, TerminalSize size,
                               std::string& out) {
    if (sixel_) {
        sixel_->Render(frame, size, out);
        return;
    }
    if (kitty_) {
        kitty_->Render(frame, size, out);
        return;
    }
    size.columns = std::max(size.columns, 1);
    size.rows = std::max(size.rows, 1);
    if (size.columns != size_.columns || size.rows != size_.rows) {
        Resize(size);
    }
    Sample(frame);
    const size_t start = BeginFrame(out, options_.synchronized_output);
    if (!cursor_hidden_) {
        out += kHideCursor;
        cursor_hidden_ = true;
    }
    for (int row = 0; row < size_.rows; ++row) {
        RenderRow(row, out);
    }
    EndFrame(out, start, options_.synchronized_output);
    repaint_ = false;
}

} // namespace host::terminal
