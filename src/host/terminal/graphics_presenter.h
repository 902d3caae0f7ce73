// Shows the graphics mode's 640x480 picture on a terminal of any size, filling all of it: each
// cell is two picture areas, the upper half block U+2580 in the top one's colour over the bottom
// one's. An area takes the most frequent colour among its pixels other than the background's
// (the colour index 0 shows), and the background only when all of them show it, so that lines
// one pixel thin stay visible in their own colour where an average would fade them into the
// background.
//
// Like the text renderer, the presenter remembers what it sent: a frame costs only the cells
// whose colours changed, in runs placed with absolute cursor moves, each with the fewest SGR
// changes it can (a cell may be written as the lower half block, a blank or a full block where
// that keeps the pen). Colours go out as the text renderer sends them at the terminal's depth. On
// 16 colours the bright colour of a cell goes in the foreground, because the Linux console has
// no bright backgrounds. The cursor is hidden while the picture is shown.
//
// Given pixel geometry and a terminal that shows sixel or kitty graphics, the picture goes out in
// real pixels instead (sixel_presenter.h, kitty_presenter.h).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/terminal/colours.h"
#include "host/terminal/graphics_caps.h"
#include "host/terminal/kitty_presenter.h"
#include "host/terminal/picture_changes.h"
#include "host/terminal/renderer.h"
#include "host/terminal/sixel_presenter.h"
#include "host/terminal/tty.h"
#include "machine/host.h"

namespace host::terminal {

class GraphicsPresenter {
public:
    explicit GraphicsPresenter(RenderOptions options);
    // Shows pictures in `mode`, in pixels with `geometry`'s cells.
    GraphicsPresenter(RenderOptions options, GraphicsMode mode, PixelGeometry geometry);

    // Appends what takes the picture off the screen before text is shown over it: the kitty
    // image deleted (cells and sixel pixels are written over).
    void AppendLeave(std::string& out) const;

    // Appends the bytes that bring a terminal of `size` from the last picture rendered to
    // `frame`; nothing when no cell changed. A new size repaints every cell.
    void Render(const machine::GraphicsFrame& frame, TerminalSize size, std::string& out);
    // The terminal's picture is lost (cleared, resized, text shown): the next Render paints
    // every cell and sets the pen and the cursor afresh.
    void Invalidate();

private:
    // A cell's two areas as VGA colours (0-15).
    struct Cell {
        uint8_t top = 0;
        uint8_t bottom = 0;

        bool operator==(const Cell&) const = default;
    };
    // One way to write a cell: its glyph and the pen it needs.
    struct Choice {
        const char* glyph = nullptr;
        CellLook look{};
    };

    void Resize(TerminalSize size);
    void Sample(const machine::GraphicsFrame& frame);
    Choice Choose(Cell cell) const;
    // Changes to the pen that writing `choice` needs (0 to 2).
    int PenChanges(const Choice& choice) const;
    void RenderRow(int row, std::string& out);
    void Put(const Choice& choice, std::string& out);
    void MoveTo(int row, int column, std::string& out);

    RenderOptions options_;
    // Pictures in pixels, when the terminal shows them.
    std::unique_ptr<SixelPresenter> sixel_;
    std::unique_ptr<KittyPresenter> kitty_;
    TerminalSize size_{};
    // The first pixel column of each cell column and the first pixel row of each area row, with
    // one more entry at the end for the edge of the picture.
    std::vector<int> column_edges_;
    std::vector<int> area_edges_;
    std::vector<Cell> shown_; // what the terminal shows
    std::vector<Cell> next_;  // the picture being rendered
    PictureChanges changes_;  // which picture rows Sample must look at again
    bool repaint_ = true;     // shown_ does not describe the terminal
    std::optional<CellLook> pen_;
    int row_ = -1; // the cursor's row, when known
    bool cursor_hidden_ = false;
};

} // namespace host::terminal
