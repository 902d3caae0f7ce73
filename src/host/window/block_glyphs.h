// The block elements (U+2580 to U+259F: halves, eighths, quadrants and the three shades) drawn as
// geometry at the cell's own pixel size rather than scaled from a font, so that a half-block
// shadow meets its neighbours without a gap at every scale and at every row height.
#pragma once

namespace host::window {

bool IsBlockElement(char32_t ch);

// Whether pixel (x, y) of a `width` x `height` cell showing the block element `ch` is in the
// foreground. `scale` is the size of one font pixel on the canvas, the grain of the shades.
bool BlockPixel(char32_t ch, int x, int y, int width, int height, int scale);

} // namespace host::window
