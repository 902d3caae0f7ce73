// The screen's size and colours: drawing colour, background colour, clearing the screen.
#include <cstring>

#include "gfx/graphics.h"
#include "gfx/graphics_context.h"
#include "machine/machine.h"

namespace gfx {

int getmaxx() { return kMaxX; }
int getmaxy() { return kMaxY; }
int getmaxcolor() { return kMaxColour; }

void setcolor(int colour) { Context().colour = ColourIndex(colour); }
int getcolor() { return Context().colour; }

void setbkcolor(int colour) {
    if (colour < 0 || colour > kMaxColour) {
        return; // not a colour of the palette: the background stays as it is
    }
    GraphicsContext* context = DrawingContext();
    if (context == nullptr) {
        return;
    }
    // Pixels of index 0 are the background: palette register 0 shows the chosen colour.
    context->background = static_cast<uint8_t>(colour);
    machine::Pc().Graphics().SetPalette(0, static_cast<uint8_t>(colour));
}

int getbkcolor() { return Context().background; }

void cleardevice() {
    if (DrawingContext() == nullptr) {
        return;
    }
    std::memset(Framebuffer(), 0, static_cast<size_t>(machine::kVgaWidth) * machine::kVgaHeight);
    MarkDrawn();
}

} // namespace gfx
