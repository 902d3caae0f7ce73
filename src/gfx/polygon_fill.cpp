// Filled polygons: a scanline fill by the even-odd rule, then the outline. Pixels are the
// integer points, as for the lines of the outline. Each row is cut with the edges (an edge owns
// the rows from its upper end up to, not including, its lower end, so a vertex between two
// edges counts once), the crossings are sorted and the pixels from each odd crossing up to,
// not including, the next one are filled. Self-crossing and self-touching outlines therefore
// fill the parts enclosed an odd number of times. A filled pixel lies inside the exact outline,
// and the drawn outline is the exact one rounded to the nearest pixel, so the fill does not
// stick out past the drawn outline. Each edge finds its crossing with its first row on the
// screen exactly in 128 bits, then steps from row to row by a whole and a remainder in 64
// bits, so vertices anywhere in the int range are fine and each row costs a few additions per
// edge; only the rows and columns on the screen are visited.
#include <algorithm>

#include "gfx/edge_walk.h"
#include "gfx/graphics.h"
#include "gfx/graphics_context.h"
#include "gfx/raster.h"
#include "gfx/wide_math.h"

namespace gfx {
namespace {

struct Vertex {
    int64_t x = 0;
    int64_t y = 0;
};

Vertex VertexAt(const int* points, int index) {
    const int* point = points + 2 * static_cast<ptrdiff_t>(index);
    return {point[0], point[1]};
}

// The edges that own rows from first_row to last_row, each set up at its first of them.
void WalkEdges(int count, const int* points, int64_t first_row, int64_t last_row,
               std::vector<EdgeWalk>& edges) {
    edges.clear();
    for (int i = 0; i < count; ++i) {
        Vertex a = VertexAt(points, i);
        Vertex b = VertexAt(points, (i + 1) % count);
        if (a.y == b.y) {
            continue;
        }
        if (a.y > b.y) {
            std::swap(a, b);
        }
        EdgeWalk edge;
        edge.first_row = std::max(a.y, first_row);
        edge.end_row = std::min(b.y, last_row + 1);
        if (edge.first_row >= edge.end_row) {
            continue;
        }
        // The crossing with row y lies at a.x + (b.x - a.x)(y - a.y) / dy.
        edge.dy = b.y - a.y;
        const int64_t dx = b.x - a.x;
        const Int128 num = Int128{a.x} * edge.dy + Int128{dx} * (edge.first_row - a.y);
        const Int128 column = CeilDiv(num, edge.dy);
        edge.column = static_cast<int64_t>(column);
        edge.rest = static_cast<int64_t>(column * edge.dy - num);
        edge.whole_step = static_cast<int64_t>(FloorDiv(dx, edge.dy));
        edge.rest_step = dx - edge.whole_step * edge.dy;
        edges.push_back(edge);
    }
}

// Fills the inside of the polygon on the screen; true when any pixel was written.
bool FillInside(GraphicsContext& context, uint8_t* pixels, int count, const int* points) {
    int64_t top = VertexAt(points, 0).y;
    int64_t bottom = top;
    for (int i = 1; i < count; ++i) {
        top = std::min(top, VertexAt(points, i).y);
        bottom = std::max(bottom, VertexAt(points, i).y);
    }
    const int64_t first_row = std::max<int64_t>(top, 0);
    const int64_t last_row = std::min<int64_t>(bottom - 1, kMaxY);
    if (first_row > last_row) {
        return false;
    }
    std::vector<EdgeWalk>& edges = context.edges;
    WalkEdges(count, points, first_row, last_row, edges);
    const FillPattern& pattern = PatternOf(context.fill_pattern);
    std::vector<int64_t>& crossings = context.scratch;
    bool drawn = false;
    for (int64_t y = first_row; y <= last_row; ++y) {
        crossings.clear();
        for (EdgeWalk& edge : edges) {
            if (y < edge.first_row || y >= edge.end_row) {
                continue;
            }
            crossings.push_back(Clamp64(edge.column, 0, kMaxX + 1));
            edge.NextRow();
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
            const int64_t x_first = crossings[k];
            const int64_t x_last = crossings[k + 1] - 1;
            if (x_first <= x_last) {
                FillSpan(pixels, static_cast<int>(y), static_cast<int>(x_first),
                         static_cast<int>(x_last), pattern, context.fill_colour);
                drawn = true;
            }
        }
    }
    return drawn;
}

} // namespace

// Fewer than three vertices enclose nothing: one gives a dot, two a line, both in the drawing
// colour and without fill.
void fillpoly(int count, const int* points) {
    GraphicsContext* context = DrawingContext();
    if (context == nullptr || count <= 0 || points == nullptr) {
        return;
    }
    uint8_t* pixels = Framebuffer();
    bool drawn = count >= 3 && FillInside(*context, pixels, count, points);
    const int edges = count >= 3 ? count : count - 1;
    if (edges == 0) {
        const Vertex v = VertexAt(points, 0);
        drawn = RasterPixel(pixels, v.x, v.y, context->colour) || drawn;
    }
    for (int i = 0; i < edges; ++i) {
        const Vertex a = VertexAt(points, i);
        const Vertex b = VertexAt(points, (i + 1) % count);
        drawn = RasterLine(pixels, a.x, a.y, b.x, b.y, context->colour) || drawn;
    }
    if (drawn) {
        MarkDrawn();
    }
}

} // namespace gfx
