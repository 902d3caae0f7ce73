#include "host/terminal/sixel_presenter.h"

#include <algorithm>

#include "host/terminal/sixel_encoder.h"

namespace host::terminal {
namespace {

using machine::kVgaHeight;
using machine::kVgaWidth;

constexpr const char* kHideCursor = "\x1b[?25l";
// Black blanks all over the screen, around the picture: written, since a terminal that does not
// erase in the current background (xterm as a VT340 does not) keeps its own around a clear.
constexpr const char* kBlackPen = "\x1b[0;40m";
constexpr const char* kPenReset = "\x1b[0m";

} // namespace

void AppendBlackScreen(TerminalSize size, std::string& out) {
    out += kHideCursor;
    out += kBlackPen;
    for (int row = 0; row < size.rows; ++row) {
        AppendPictureMove(row, 0, out);
        out.append(static_cast<size_t>(size.columns), ' ');
    }
    out += kPenReset;
}

SixelPresenter::SixelPresenter(PixelGeometry geometry) : geometry_(geometry) {
    geometry_.cell_width = std::max(geometry_.cell_width, 1);
    geometry_.cell_height = std::max(geometry_.cell_height, 1);
}

void SixelPresenter::Resize(TerminalSize size) {
    size_ = size;
    int area_width = size.columns * geometry_.cell_width;
    // The last row stays free: a sixel image that reaches it moves the cursor below the screen,
    // which scrolls the terminal's screen up.
    int area_height = std::max(size.rows - 1, 1) * geometry_.cell_height;
    if (geometry_.max_width > 0 && geometry_.max_height > 0) {
        area_width = std::min(area_width, geometry_.max_width);
        area_height = std::min(area_height, geometry_.max_height);
    }
    layout_ = FitPicture(area_width, area_height, geometry_.cell_width, geometry_.cell_height);
    source_x_ = SourceColumns(layout_.width);
    Invalidate();
}

void SixelPresenter::AppendCellRow(const machine::GraphicsFrame& frame, int cell_row, int left,
                                   int right, std::string& out) {
    const int top = cell_row * geometry_.cell_height;
    const int bottom = std::min(top + geometry_.cell_height, layout_.height);
    const auto width = static_cast<size_t>(right - left);
    scaled_.resize(width * static_cast<size_t>(bottom - top));
    for (int y = top; y < bottom; ++y) {
        const uint8_t* source =
            frame.pixels + static_cast<size_t>(y * kVgaHeight / layout_.height) * kVgaWidth;
        uint8_t* row = scaled_.data() + static_cast<size_t>(y - top) * width;
        for (size_t x = 0; x < width; ++x) {
            row[x] = source[source_x_[static_cast<size_t>(left) + x]];
        }
    }
    AppendPictureMove(layout_.row + cell_row, layout_.column + left / geometry_.cell_width, out);
    AppendSixel(scaled_.data(), right - left, bottom - top, frame.rgb, out);
}

void SixelPresenter::Render(const machine::GraphicsFrame& frame, TerminalSize size,
                            std::string& out) {
    size.columns = std::max(size.columns, 1);
    size.rows = std::max(size.rows, 1);
    if (size.columns != size_.columns || size.rows != size_.rows) {
        Resize(size);
    }
    if (repaint_) {
        AppendBlackScreen(size_, out);
    }
    PictureChanges::Rows changed{};
    if (!changes_.Take(frame, changed)) {
        return;
    }
    repaint_ = false;
    // Each cell row that shows changed pixels is drawn again where they are, in runs of cells,
    // each an image of its own.
    const int cell_rows = (layout_.height + geometry_.cell_height - 1) / geometry_.cell_height;
    for (int row = 0; row < cell_rows; ++row) {
        const int top = row * geometry_.cell_height;
        for (const PictureChanges::Span run :
             changes_.ChangedRuns(top, std::min(top + geometry_.cell_height, layout_.height),
                                  layout_.height, source_x_, geometry_.cell_width)) {
            AppendCellRow(frame, row, run.left, run.right, out);
        }
    }
}

} // namespace host::terminal
