// Shows the graphics mode's picture in real pixels on a terminal that speaks sixel: scaled to
// fit the terminal's pixel area above its last row (picture_scale.h), on black. After the first
// picture, each cell row that shows changed pixels is sent again where they are, in runs of
// cells, each a sixel image of its own; the colour registers come from the palette with every
// image.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/terminal/picture_changes.h"
#include "host/terminal/picture_scale.h"
#include "host/terminal/tty.h"
#include "machine/host.h"

namespace host::terminal {

struct PixelGeometry {
    int cell_width = 0; // pixels of one cell
    int cell_height = 0;
    int max_width = 0; // the largest image the terminal takes; 0 unknown
    int max_height = 0;
};

// The cursor hidden and black blanks all over a screen of `size`, for the picture to go on.
void AppendBlackScreen(TerminalSize size, std::string& out);

class SixelPresenter {
public:
    explicit SixelPresenter(PixelGeometry geometry);

    // Appends the bytes that bring a terminal of `size` from the last picture to `frame`;
    // nothing when no pixel changed. A new size paints all of it on black again.
    void Render(const machine::GraphicsFrame& frame, TerminalSize size, std::string& out);
    // The terminal's picture is lost: the next Render paints all of it.
    void Invalidate() {
        repaint_ = true;
        changes_.Forget();
    }

private:
    void Resize(TerminalSize size);
    // Image columns [left, right) of a cell row, left on a cell's edge, as one sixel image.
    void AppendCellRow(const machine::GraphicsFrame& frame, int cell_row, int left, int right,
                       std::string& out);

    PixelGeometry geometry_;
    TerminalSize size_{};
    PictureLayout layout_{};
    std::vector<int> source_x_; // the picture column of each image column
    PictureChanges changes_;
    std::vector<uint8_t> scaled_; // image rows being encoded
    bool repaint_ = true;
};

} // namespace host::terminal
