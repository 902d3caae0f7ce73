// The window on the desktop: an SDL window and renderer showing the painted Canvas through a
// streaming texture of the canvas's size. Only the rectangles that changed are uploaded, and the
// picture is presented only after a change. The texture is drawn at a whole multiple of its size
// (nearest pixels), centred on black when the window is larger.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/window/screen_painter.h"
#include "host/window/window_options.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace host::window {

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// The largest scale from 1 to kMaxScale whose canvas (`canvas_at(scale)`) fits in `room`; 1 when
// none does.
int LargestFittingScale(const std::function<PixelSize(int)>& canvas_at, PixelSize room);

// Where a picture of `picture` pixels drawn `zoom` times lands when centred in `output`: its
// top-left corner (negative when it is larger than the output).
struct Placement {
    int x = 0;
    int y = 0;
    int zoom = 1;
    bool operator==(const Placement&) const = default;
};
Placement CentreIn(PixelSize output, PixelSize picture, int zoom);

struct PixelPoint {
    int x = 0;
    int y = 0;
    bool operator==(const PixelPoint&) const = default;
};

struct CellPosition {
    int row = 0;
    int col = 0;
    bool operator==(const CellPosition&) const = default;
};

// The cell under a canvas pixel, for a grid whose cells lie where `cell_area` says (the painter's
// CellArea: columns of one width, rows that may differ by a pixel). A pixel outside the grid
// gives the nearest cell on its edge, so that a drag leaving the window still ends on a cell.
CellPosition CellAtPixel(int rows, int cols, const std::function<CellRect(int, int)>& cell_area,
                         int x, int y);

class SdlScreen {
public:
    // Opens the window ("Ombrelin") for a canvas of `canvas` pixels, the window that size (or
    // the whole display with `fullscreen`), the system pointer hidden over it. nullptr, with
    // `error` a sentence for the user, when there is no display or SDL cannot draw.
    static std::unique_ptr<SdlScreen> Open(PixelSize canvas, bool fullscreen, std::string& error);
    ~SdlScreen();
    SdlScreen(const SdlScreen&) = delete;
    SdlScreen& operator=(const SdlScreen&) = delete;

    // The room for the window's picture: the usable part of the display (less a title bar) for
    // a window, the whole display when full screen.
    PixelSize Room() const;
    // The same before a window is open (SDL's video started), for the window's first size.
    static std::optional<PixelSize> RoomOnDisplay(int display, bool fullscreen);
    // The renderer's size in pixels now.
    PixelSize Output() const;
    uint32_t WindowId() const;

    // A canvas of another size (the scale or the grid changed): a new texture, and the window
    // resized to it unless full screen or `keep_window_size`.
    bool SetCanvasSize(PixelSize canvas, bool keep_window_size);
    PixelSize CanvasSize() const { return canvas_; }
    // Asks for the window to be `size` (in window coordinates); nothing when full screen.
    void ResizeWindow(PixelSize size);
    // The window's size now, in window coordinates.
    PixelSize WindowSize() const;
    // Draw the texture `zoom` times its size (1 normally: the painter draws at the scale).
    void SetZoom(int zoom);
    void SetFullscreen(bool fullscreen);
    bool Fullscreen() const { return fullscreen_; }

    // Copies `rect` of the canvas (which has the texture's size) into the texture.
    void Upload(const Canvas& canvas, CellRect rect);
    // Shows the texture when something was uploaded (or the window needs drawing again) since
    // the last time; false when nothing was done.
    bool Present();
    // The window must be drawn again (exposed, resized) although nothing was uploaded.
    void Invalidate() { dirty_ = true; }

    // The canvas pixel under a point of the window (in SDL's window coordinates); outside the
    // canvas when the point is on the black around the picture.
    PixelPoint ToCanvas(int window_x, int window_y) const;
    // Draws the picture once more and reads it back (0xFFRRGGBB, the renderer's size).
    std::vector<uint32_t> ReadPixels();

private:
    SdlScreen() = default;
    void Draw();
    Placement Place() const;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    PixelSize canvas_;
    int zoom_ = 1;
    bool fullscreen_ = false;
    bool dirty_ = true;
    bool video_started_ = false;
};

} // namespace host::window
