// The graphics library the saver draws through: start and stop graphics mode, error codes and
// their messages, and the drawing operations (lines, pixels, circles, arcs, boxes, filled bars
// and polygons) on the machine's 640x480 16-colour framebuffer. Every operation clips to the
// screen; coordinates may lie far outside it. The state (colours, fill style, the last arc, the
// error code) belongs to the running program and lives in a GraphicsScope.
#pragma once

#include <cstdint>

namespace gfx {

// Driver and mode numbers.
inline constexpr int kDetect = 0; // initgraph: find the adapter itself
inline constexpr int kVgaDriver = 9;
inline constexpr int kVgaHiMode = 2; // 640x480, 16 colours

// Error codes of graphresult: 0 is success, failures are negative.
inline constexpr int kGrOk = 0;
inline constexpr int kGrNoInitGraph = -1;
inline constexpr int kGrNotDetected = -2;
inline constexpr int kGrFileNotFound = -3;
inline constexpr int kGrInvalidDriver = -4;
inline constexpr int kGrInvalidMode = -10;
inline constexpr int kGrError = -11;

// Fill patterns of setfillstyle.
inline constexpr int kEmptyFill = 0;
inline constexpr int kSolidFill = 1;
inline constexpr int kLineFill = 2;
inline constexpr int kLightSlashFill = 3;
inline constexpr int kSlashFill = 4;
inline constexpr int kBackslashFill = 5;
inline constexpr int kLightBackslashFill = 6;
inline constexpr int kHatchFill = 7;
inline constexpr int kCrossHatchFill = 8;
inline constexpr int kInterleaveFill = 9;

// A driver built into the program, made known with registerbgidriver.
struct GraphicsDriver {
    const char* name;
};
// The EGA/VGA driver linked into the program.
extern const GraphicsDriver kEgaVgaDriver;

// The centre, start and end points of the last arc drawn.
struct ArcCoords {
    int x = 0;
    int y = 0;
    int xstart = 0;
    int ystart = 0;
    int xend = 0;
    int yend = 0;
};

// The library's state for the calling thread's program, for the lifetime of the scope. The
// machine of the thread (machine::Pc()) is the one drawn on.
class GraphicsScope {
public:
    GraphicsScope();
    ~GraphicsScope();
    GraphicsScope(const GraphicsScope&) = delete;
    GraphicsScope& operator=(const GraphicsScope&) = delete;

private:
    struct State;
    State* state_;
    State* previous_;
    friend State& Current();
};

// --- Start and stop ---
// Answers the driver's number (0 or more), or a negative error code.
int registerbgidriver(const GraphicsDriver& driver);
// The adapter and its best mode; *driver is a negative error code when none is found.
void detectgraph(int* driver, int* mode);
// Enters graphics mode: the whole screen is the drawing area, clipping on, colour 0 black and
// the default palette, drawing colour the largest colour, solid fill in it. `path` is where a
// driver not built in would be looked for. The outcome is in graphresult.
void initgraph(int* driver, int* mode, const char* path);
// The error code of the last operation that can fail, set back to kGrOk by reading it.
int graphresult();
// The text of an error code.
const char* grapherrormsg(int code);
// Leaves graphics mode: the text mode from before initgraph is back.
void closegraph();

// --- Screen ---
int getmaxx();
int getmaxy();
int getmaxcolor();
void setcolor(int colour);
int getcolor();
// Background colour 0..15 (palette register 0 shows it); a larger number changes nothing.
void setbkcolor(int colour);
int getbkcolor();
// Clears the screen to the background colour.
void cleardevice();

// --- Drawing ---
void line(int x1, int y1, int x2, int y2);
void putpixel(int x, int y, int colour);
int getpixel(int x, int y);
// Radius 0 gives one dot.
void circle(int x, int y, int radius);
// Angles in degrees, counter-clockwise from the 3 o'clock direction.
void arc(int x, int y, int start_angle, int end_angle, int radius);
void getarccoords(ArcCoords* coords);
void rectangle(int left, int top, int right, int bottom);
void setfillstyle(int pattern, int colour);
// A filled box without outline, in the fill pattern and colour.
void bar(int left, int top, int right, int bottom);
// A polygon of `count` vertices (x, y pairs in `points`), closed back to its first vertex,
// filled in the fill pattern and colour and outlined in the drawing colour.
void fillpoly(int count, const int* points);

} // namespace gfx
