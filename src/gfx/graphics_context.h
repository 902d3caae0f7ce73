// The library's state for one running program, and the pieces every drawing file shares: the
// screen size, the framebuffer of the thread's machine, and the rule that drawing only happens
// between initgraph and closegraph.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "gfx/edge_walk.h"
#include "gfx/graphics.h"
#include "machine/graphics_adapter.h"

namespace gfx {

inline constexpr int kMaxX = machine::kVgaWidth - 1;
inline constexpr int kMaxY = machine::kVgaHeight - 1;
inline constexpr int kMaxColour = machine::kVgaColours - 1;
inline constexpr int kPatternCount = 10;

// One 8x8 fill pattern: a byte per row, bit 7 the leftmost pixel.
using FillPattern = std::array<uint8_t, 8>;

struct GraphicsContext {
    uint8_t colour = kMaxColour;      // lines and outlines
    uint8_t background = 0;           // the colour palette register 0 shows
    int fill_pattern = kSolidFill;    // 0..9
    uint8_t fill_colour = kMaxColour; // the set bits of the fill pattern
    ArcCoords last_arc;
    int error = kGrOk;
    bool ega_vga_registered = false;
    bool active = false;          // between a successful initgraph and closegraph
    uint8_t text_mode_before = 3; // the video mode byte initgraph found
    std::vector<int64_t> scratch; // fillpoly's crossings of one row, kept between calls
    std::vector<EdgeWalk> edges;  // fillpoly's edges, kept between calls
};

// The state of the calling thread's program (a GraphicsScope must be alive).
GraphicsContext& Context();

// The context when graphics mode is on; otherwise nothing is drawn, the error code becomes
// kGrNoInitGraph and the answer is null.
GraphicsContext* DrawingContext();

// The framebuffer of the thread's machine, kVgaWidth bytes a row.
uint8_t* Framebuffer();
// Tells the machine that the picture changed.
void MarkDrawn();

// Colours are taken modulo 16, as the four planes of the adapter do.
inline uint8_t ColourIndex(int colour) { return static_cast<uint8_t>(colour & kMaxColour); }

} // namespace gfx
