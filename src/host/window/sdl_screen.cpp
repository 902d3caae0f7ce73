/*
 * Shows a canvas of ARGB pixels in an SDL window, enlarged by a whole factor and centred on black.
 * Upload copies a changed rectangle into a streaming texture, Draw puts that texture on the
 * renderer, and Present does so only while dirty_ is set. Place works out the position anew for
 * each drawing, and ToCanvas applies it backwards to turn a window position into a canvas pixel.
 * The texture has the size held in canvas_, so SetCanvasSize has to come before an Upload of
 * another size.
 */
#include "host/window/sdl_screen.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

namespace host::window {
namespace {

// What a window's title bar and frame take from the usable part of the display.
constexpr int kFrameAllowance = 48;

} // namespace

// Goes from the largest scale down, so the first fit is the answer; 1 is returned untested, even
// when it does not fit. With 640x480 per unit of scale and a room of 1920x1032, 3 needs 1440 rows
// and fails, 2 needs 960 and is taken.
int LargestFittingScale(const std::function<PixelSize(int)>& canvas_at, PixelSize room) {
    for (int scale = kMaxScale; scale > 1; --scale) {
        const PixelSize size = canvas_at(scale);
        if (size.width <= room.width && size.height <= room.height) {
            return scale;
        }
    }
    return 1;
}

// A picture larger than the output gets negative offsets and is cut equally on both sides: 640
// wide at zoom 2 in an output of 800 gives x = -240.
Placement CentreIn(PixelSize output, PixelSize picture, int zoom) {
    return {.x = (output.width - picture.width * zoom) / 2,
            .y = (output.height - picture.height * zoom) / 2,
            .zoom = zoom};
}

// The column comes from a division, taking all cells to be as wide as the first, the row from a
// search. A pixel outside the grid gives the nearest edge cell, an empty grid the default
// position.
CellPosition CellAtPixel(int rows, int cols, const std::function<CellRect(int, int)>& cell_area,
                         int x, int y) {
    if (rows <= 0 || cols <= 0) {
        return {};
    }
    const int cell_width = std::max(1, cell_area(0, 0).w);
    const int col = std::clamp(x < 0 ? -1 : x / cell_width, 0, cols - 1);
    // Rows may differ in height; the first row whose bottom lies below the pixel holds it.
    int row = rows - 1;
    for (int r = 0; r < rows; ++r) {
        const CellRect area = cell_area(r, 0);
        if (y < area.y + area.h) {
            row = r;
            break;
        }
    }
    return {.row = row, .col = col};
}

// Each failure sets error and returns null; the destructor then releases just what had been made
// so far.
std::unique_ptr<SdlScreen> SdlScreen::Open(PixelSize canvas, bool fullscreen, std::string& error) {
    std::unique_ptr<SdlScreen> screen(new SdlScreen);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    screen->video_started_ = true;
    // With no display SDL falls back to drawing into memory: a window nobody sees, with the
    // menu running in it. That is for tests, and only when asked for by name.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") &&
        (asked == nullptr || std::string_view(asked) != driver)) {
        error = "cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not set)";
        return nullptr;
    }
    // Has to precede the SetCanvasSize below: SDL fixes a texture's scaling when the texture is
    // created.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // A desktop program, not a game: the desktop's own screen saver and compositor stay on.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Hidden until its renderer is made: an OpenGL renderer has SDL make the window again, which
    // a shown window would do before the user's eyes (it appears, goes, and comes back).
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
    if (fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    // Full screen, the window is made the display's size from the start, so that it covers the
    // display even where no window manager carries out the request.
    SDL_Rect size{0, 0, canvas.width, canvas.height};
    if (fullscreen && SDL_GetDisplayBounds(0, &size) != 0) {
        size = {0, 0, canvas.width, canvas.height};
    }
    screen->window_ = SDL_CreateWindow("Ombrelin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       size.w, size.h, flags);
    if (screen->window_ == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    screen->fullscreen_ = fullscreen;
    screen->renderer_ = SDL_CreateRenderer(screen->window_, -1, SDL_RENDERER_ACCELERATED);
    if (screen->renderer_ == nullptr) {
        screen->renderer_ = SDL_CreateRenderer(screen->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (screen->renderer_ == nullptr) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    if (!screen->SetCanvasSize(canvas, true)) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_ShowWindow(screen->window_);
    // The programs draw their own pointer in the cells.
    SDL_ShowCursor(SDL_DISABLE);
    return screen;
}

// The texture goes before its renderer, because destroying a renderer frees its textures too. The
// checks also serve a screen that Open gave up halfway.
SdlScreen::~SdlScreen() {
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    if (video_started_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

PixelSize SdlScreen::Room() const {
    // SDL gives a negative index on failure, taken here as display 0; when the bounds cannot be
    // read, the canvas's own size stands in.
    return RoomOnDisplay(std::max(0, SDL_GetWindowDisplayIndex(window_)), fullscreen_)
        .value_or(canvas_);
}

std::optional<PixelSize> SdlScreen::RoomOnDisplay(int display, bool fullscreen) {
    SDL_Rect bounds{};
    if (fullscreen) {
        if (SDL_GetDisplayBounds(display, &bounds) != 0) {
            return std::nullopt;
        }
        return PixelSize{bounds.w, bounds.h};
    }
    if (SDL_GetDisplayUsableBounds(display, &bounds) != 0) {
        return std::nullopt;
    }
    // Only the height is reduced: a usable area of 1920x1040 leaves 1920x992.
    return PixelSize{bounds.w, std::max(0, bounds.h - kFrameAllowance)};
}

PixelSize SdlScreen::Output() const {
    PixelSize size;
    if (SDL_GetRendererOutputSize(renderer_, &size.width, &size.height) != 0) {
        return canvas_;
    }
    return size;
}

uint32_t SdlScreen::WindowId() const { return SDL_GetWindowID(window_); }

// The new texture is made before the old one is destroyed, so a failure leaves the old canvas in
// use. A new texture's contents are undefined until uploaded, so the caller has to upload the
// whole canvas after a change of size.
bool SdlScreen::SetCanvasSize(PixelSize canvas, bool keep_window_size) {
    if (texture_ != nullptr && canvas == canvas_) {
        return true;
    }
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                          canvas.width, canvas.height);
    if (texture == nullptr) {
        return false;
    }
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    texture_ = texture;
    canvas_ = canvas;
    if (!keep_window_size && !fullscreen_) {
        SDL_SetWindowSize(window_, canvas.width * zoom_, canvas.height * zoom_);
    }
    dirty_ = true;
    return true;
}

void SdlScreen::ResizeWindow(PixelSize size) {
    if (fullscreen_ || size.width <= 0 || size.height <= 0) {
        return;
    }
    SDL_SetWindowSize(window_, size.width, size.height);
    dirty_ = true;
}

PixelSize SdlScreen::WindowSize() const {
    PixelSize size;
    SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

// Leaves the window's size alone. The lower bound of 1 matters to ToCanvas, which divides by the
// zoom.
void SdlScreen::SetZoom(int zoom) {
    zoom_ = std::max(1, zoom);
    dirty_ = true;
}

void SdlScreen::SetFullscreen(bool fullscreen) {
    if (fullscreen == fullscreen_) {
        return;
    }
    SDL_SetWindowFullscreen(window_,
                            fullscreen ? Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP} : Uint32{0});
    fullscreen_ = fullscreen;
    dirty_ = true;
}

// A canvas whose size differs from the texture's is ignored. Both corners are clamped, so x = -5
// with w = 20 uploads columns 0 to 14.
void SdlScreen::Upload(const Canvas& canvas, CellRect rect) {
    if (canvas.width != canvas_.width || canvas.height != canvas_.height) {
        return;
    }
    const int x0 = std::clamp(rect.x, 0, canvas.width);
    const int y0 = std::clamp(rect.y, 0, canvas.height);
    const int x1 = std::clamp(rect.x + rect.w, 0, canvas.width);
    const int y1 = std::clamp(rect.y + rect.h, 0, canvas.height);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    const SDL_Rect area{x0, y0, x1 - x0, y1 - y0};
    // The source starts at the rectangle's first pixel but steps by whole canvas rows: in a canvas
    // 640 wide, (8, 16) is index 10248.
    const size_t first =
        static_cast<size_t>(y0) * static_cast<size_t>(canvas.width) + static_cast<size_t>(x0);
    SDL_UpdateTexture(texture_, &area, canvas.pixels.data() + first,
                      canvas.width * static_cast<int>(sizeof(uint32_t)));
    dirty_ = true;
}

Placement SdlScreen::Place() const { return CentreIn(Output(), canvas_, zoom_); }

void SdlScreen::Draw() {
    const Placement place = Place();
    const SDL_Rect target{place.x, place.y, canvas_.width * place.zoom,
                          canvas_.height * place.zoom};
    // The clear paints the margins around the picture and replaces what the last present left
    // undefined.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
}

bool SdlScreen::Present() {
    if (!dirty_) {
        return false;
    }
    Draw();
    SDL_RenderPresent(renderer_);
    dirty_ = false;
    return true;
}

PixelPoint SdlScreen::ToCanvas(int window_x, int window_y) const {
    // Window coordinates and renderer pixels differ on a display that scales windows.
    int window_width = 0;
    int window_height = 0;
    SDL_GetWindowSize(window_, &window_width, &window_height);
    const PixelSize output = Output();
    // Multiplied before dividing, to keep precision: 101 in a window 800 wide with an output of
    // 1200 gives 151.
    const int x = window_width > 0 ? window_x * output.width / window_width : window_x;
    const int y = window_height > 0 ? window_y * output.height / window_height : window_y;
    const Placement place = Place();
    // Plain division rounds towards zero and would count pixels just left of or above the picture
    // as canvas pixel 0. At zoom 2, -1 gives -1 here. The result may lie outside the canvas.
    const auto floor_div = [](int a, int b) { return a / b - (a % b < 0 ? 1 : 0); };
    return {.x = floor_div(x - place.x, place.zoom), .y = floor_div(y - place.y, place.zoom)};
}

// Gives the whole output, black margins included, row by row. It draws first because the back
// buffer is undefined after a present, and it presents nothing itself, so dirty_ makes the next
// Present draw again.
std::vector<uint32_t> SdlScreen::ReadPixels() {
    Draw();
    const PixelSize output = Output();
    std::vector<uint32_t> pixels(static_cast<size_t>(output.width) *
                                 static_cast<size_t>(output.height));
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                         output.width * static_cast<int>(sizeof(uint32_t)));
    dirty_ = true;
    return pixels;
}

} // namespace host::window
