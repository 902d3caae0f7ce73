// Lines, single pixels and box outlines in the drawing colour.
#include "gfx/graphics.h"
#include "gfx/graphics_context.h"
#include "gfx/raster.h"

namespace gfx {

void line(int x1, int y1, int x2, int y2) {
    GraphicsContext* context = DrawingContext();
    // The null test comes first, as it guards context->colour. RasterLine answers false when no
    // pixel lands on the screen, and the machine is then not notified.
    if (context != nullptr && RasterLine(Framebuffer(), x1, y1, x2, y2, context->colour)) {
        MarkDrawn();
    }
}

void putpixel(int x, int y, int colour) {
    if (DrawingContext() != nullptr && RasterPixel(Framebuffer(), x, y, ColourIndex(colour))) {
        MarkDrawn();
    }
}

int getpixel(int x, int y) {
    // Guards the index below: (639, 479) gives 479 * 640 + 639 = 307199, the last pixel. Reading
    // bypasses DrawingContext, so it leaves the error code alone.
    if (!OnScreen(x, y)) {
        return 0;
    }
    return Framebuffer()[y * machine::kVgaWidth + x];
}

void rectangle(int left, int top, int right, int bottom) {
    GraphicsContext* context = DrawingContext();
    if (context == nullptr) {
        return;
    }
    uint8_t* pixels = Framebuffer();
    const uint8_t colour = context->colour;
    bool drawn = RasterLine(pixels, left, top, right, top, colour);
    // The call stands left of || so that it runs even when an earlier side has drawn.
    drawn = RasterLine(pixels, right, top, right, bottom, colour) || drawn;
    drawn = RasterLine(pixels, right, bottom, left, bottom, colour) || drawn;
    drawn = RasterLine(pixels, left, bottom, left, top, colour) || drawn;
    if (drawn) {
        MarkDrawn();
    }
}

} // namespace gfx
