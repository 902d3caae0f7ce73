// Shows the graphics mode's picture in real pixels on a terminal that speaks the kitty graphics
// protocol: one image, scaled to fit the terminal's pixel area (picture_scale.h) on black, sent
// whole at first (24-bit RGB, deflated) and placed at its cell without moving the cursor. After
// it, each band of a cell's height replaces the runs of cells that show changed pixels in the
// image's frame.
// Leaving deletes the image.
#pragma once

#include <string>
#include <vector>

#include "host/terminal/picture_changes.h"
#include "host/terminal/picture_scale.h"
#include "host/terminal/tty.h"
#include "machine/host.h"

namespace host::terminal {

struct PixelGeometry;

class KittyPresenter {
public:
    explicit KittyPresenter(const PixelGeometry& geometry);

    // Appends the bytes that bring a terminal of `size` from the last picture to `frame`;
    // nothing when no pixel changed. A new size sends all of it again.
    void Render(const machine::GraphicsFrame& frame, TerminalSize size, std::string& out);
    // The terminal's picture is lost: the next Render sends all of it.
    void Invalidate() {
        repaint_ = true;
        changes_.Forget();
    }
    // Takes the picture off the screen.
    static void AppendRemove(std::string& out);

private:
    void Resize(TerminalSize size);
    // Image columns `columns` of the image rows [first, end) as RGB, deflated, in chunks
    // after `control`.
    void AppendRows(const machine::GraphicsFrame& frame, PictureChanges::Span columns, int first,
                    int end, const std::string& control, std::string& out);

    int cell_width_;
    int cell_height_;
    TerminalSize size_{};
    PictureLayout layout_{};
    std::vector<int> source_x_;
    PictureChanges changes_;
    std::vector<uint8_t> rgb_;
    bool repaint_ = true;
};

} // namespace host::terminal
