/*
 * Answers the graphics interface without drawing or keeping any state: drawing calls do nothing
 * and queries give fixed values. A start sequence still runs through, because detectgraph names
 * the VGA driver and mode, initgraph leaves both untouched and graphresult reports kGrOk.
 */
#include "gfx/graphics.h"

namespace gfx {

const GraphicsDriver kEgaVgaDriver{"EGAVGA"};
struct GraphicsScope::State {};
// Both pointers stay null, so the defaulted destructor has nothing to release.
GraphicsScope::GraphicsScope() : state_(nullptr), previous_(nullptr) {}
GraphicsScope::~GraphicsScope() = default;
int registerbgidriver(const GraphicsDriver& /*driver*/) { return 0; }
// Writes through both pointers unchecked, so neither may be null.
void detectgraph(int* driver, int* mode) {
    *driver = kVgaDriver;
    *mode = kVgaHiMode;
}
void initgraph(int* /*driver*/, int* /*mode*/, const char* /*path*/) {}
int graphresult() { return kGrOk; }
const char* grapherrormsg(int /*code*/) { return ""; }
void closegraph() {}
int getmaxx() { return 639; }
int getmaxy() { return 479; }
int getmaxcolor() { return 15; }
void setcolor(int /*colour*/) {}
int getcolor() { return 15; }
void setbkcolor(int /*colour*/) {}
int getbkcolor() { return 0; }
void cleardevice() {}
void line(int, int, int, int) {}
void putpixel(int, int, int) {}
int getpixel(int, int) { return 0; }
void circle(int, int, int) {}
void arc(int, int, int, int, int) {}
void getarccoords(ArcCoords* coords) { *coords = {}; }
void rectangle(int, int, int, int) {}
void setfillstyle(int, int) {}
void bar(int, int, int, int) {}
void fillpoly(int, const int*) {}

} // namespace gfx
