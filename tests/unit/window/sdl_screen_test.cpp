#include "host/window/sdl_screen.h"

#include <SDL.h>
#include <stdlib.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace host::window {
namespace {

// The cells of an 80x25 grid at the 4:3 look, scale 1: columns of 8 pixels, rows of 19 or 20
// pixel rows (25 rows make 480).
CellRect FourByThreeArea(int row, int col) {
    const int top = row * 480 / 25;
    const int bottom = (row + 1) * 480 / 25;
    return {col * 8, top, 8, bottom - top};
}

TEST(SdlScreenLayout, TheLargestWholeMultipleThatFits) {
    const auto vga = [](int k) { return PixelSize{640 * k, 480 * k}; };
    const std::vector<std::pair<PixelSize, int>> cases = {
        {{1920, 1032}, 2},
        {{1280, 960}, 2},
        {{1279, 960}, 1},
        {{3840, 2112}, 4},
        {{320, 200}, 1},
        {{0, 0}, 1},
        {{100000, 100000}, kMaxScale},
    };
    for (const auto& [room, scale] : cases) {
        EXPECT_EQ(LargestFittingScale(vga, room), scale) << room.width << "x" << room.height;
    }
}

TEST(SdlScreenLayout, CentresThePictureOnBlack) {
    EXPECT_EQ(CentreIn({640, 480}, {640, 480}, 1), (Placement{0, 0, 1}));
    EXPECT_EQ(CentreIn({1000, 700}, {640, 480}, 1), (Placement{180, 110, 1}));
    EXPECT_EQ(CentreIn({1300, 1000}, {640, 480}, 2), (Placement{10, 20, 2}));
    EXPECT_EQ(CentreIn({600, 480}, {640, 480}, 1), (Placement{-20, 0, 1}));
}

TEST(SdlScreenLayout, APixelFallsInTheCellUnderIt) {
    struct Case {
        int x, y;
        CellPosition cell;
    };
    const std::vector<Case> cases = {
        {0, 0, {0, 0}},
        {7, 18, {0, 0}},      // the last pixel of the first cell (its row is 19 high)
        {8, 19, {1, 1}},      // the first of the next row and column
        {639, 479, {24, 79}}, // the last pixel of the grid
        {320, 240, {12, 40}},
        {-5, -5, {0, 0}}, // off the grid: the nearest cell on its edge
        {700, 600, {24, 79}},
        {-1, 250, {13, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CellAtPixel(25, 80, FourByThreeArea, c.x, c.y), c.cell) << c.x << "," << c.y;
    }
}

class OffscreenScreen : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
    }
    void TearDown() override {
        screen_.reset();
        SDL_Quit();
    }

    // A window of `window` pixels showing a canvas of `canvas`. (The window is opened at its
    // size rather than resized: the offscreen driver's OpenGL surface keeps its first size.)
    void Open(PixelSize canvas, std::optional<PixelSize> window = std::nullopt) {
        std::string error;
        screen_ = SdlScreen::Open(window.value_or(canvas), false, error);
        ASSERT_NE(screen_, nullptr) << error;
        ASSERT_TRUE(screen_->SetCanvasSize(canvas, true));
    }

    // A picture in which every pixel differs from its neighbours.
    static Canvas Pattern(int width, int height, uint32_t seed) {
        Canvas canvas{width, height, {}};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const uint32_t v = static_cast<uint32_t>(x * 7 + y * 131) * 2654435761u + seed;
                canvas.pixels.push_back(0xFF000000u | (v >> 8));
            }
        }
        return canvas;
    }
    // The canvas drawn `zoom` times at (left, top) in an output of `output`, black around.
    static std::vector<uint32_t> Expected(const Canvas& canvas, PixelSize output, int zoom,
                                          int left, int top) {
        std::vector<uint32_t> pixels(static_cast<size_t>(output.width * output.height),
                                     0xFF000000u);
        for (int y = 0; y < output.height; ++y) {
            for (int x = 0; x < output.width; ++x) {
                const int cx = (x - left) / zoom;
                const int cy = (y - top) / zoom;
                if (x >= left && y >= top && cx < canvas.width && cy < canvas.height) {
                    pixels[static_cast<size_t>(y * output.width + x)] =
                        canvas.pixels[static_cast<size_t>(cy * canvas.width + cx)];
                }
            }
        }
        return pixels;
    }
    static int Differences(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        if (a.size() != b.size()) {
            return -1;
        }
        int count = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            count += (a[i] | 0xFF000000u) != (b[i] | 0xFF000000u) ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<SdlScreen> screen_;
};

TEST(SdlScreen, WithoutADisplayNoWindowIsOpened) {
    // SDL would fall back to a window in memory that nobody sees.
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
        unsetenv(name);
    }
    ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
    std::string error;
    EXPECT_EQ(SdlScreen::Open({640, 480}, false, error), nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    SDL_Quit();
}

TEST_F(OffscreenScreen, ShowsTheCanvasPixelForPixelAtScaleOneAndTwo) {
    const Canvas canvas = Pattern(64, 40, 1);
    for (const int zoom : {1, 2}) {
        Open({canvas.width, canvas.height}, PixelSize{canvas.width * zoom, canvas.height * zoom});
        screen_->SetZoom(zoom);
        screen_->Upload(canvas, {0, 0, canvas.width, canvas.height});
        ASSERT_EQ(screen_->Output(), (PixelSize{canvas.width * zoom, canvas.height * zoom}));
        EXPECT_EQ(
            Differences(screen_->ReadPixels(), Expected(canvas, screen_->Output(), zoom, 0, 0)), 0)
            << "zoom " << zoom;
        screen_.reset();
    }
}

TEST_F(OffscreenScreen, UploadsOnlyTheChangedRectangle) {
    const Canvas first = Pattern(48, 32, 1);
    Open({first.width, first.height});
    screen_->Upload(first, {0, 0, first.width, first.height});
    // A new picture everywhere, of which only a rectangle is uploaded: the rest must stay.
    const Canvas second = Pattern(48, 32, 99);
    const CellRect changed{8, 16, 16, 8};
    screen_->Upload(second, changed);
    Canvas expected = first;
    for (int y = changed.y; y < changed.y + changed.h; ++y) {
        for (int x = changed.x; x < changed.x + changed.w; ++x) {
            const size_t i = static_cast<size_t>(y * first.width + x);
            expected.pixels[i] = second.pixels[i];
        }
    }
    EXPECT_EQ(Differences(screen_->ReadPixels(), Expected(expected, screen_->Output(), 1, 0, 0)),
              0);
    // A rectangle reaching past the canvas is cut to it, not read beyond.
    screen_->Upload(second, {40, 24, 100, 100});
    screen_->Upload(second, {-10, -10, 5, 5});
}

TEST_F(OffscreenScreen, PresentsOnlyAfterAChange) {
    const Canvas canvas = Pattern(16, 16, 3);
    Open({canvas.width, canvas.height});
    EXPECT_TRUE(screen_->Present()); // the first picture
    EXPECT_FALSE(screen_->Present());
    screen_->Upload(canvas, {0, 0, 2, 2});
    EXPECT_TRUE(screen_->Present());
    EXPECT_FALSE(screen_->Present());
    screen_->Upload(canvas, {20, 20, 4, 4}); // outside: nothing changed
    EXPECT_FALSE(screen_->Present());
    screen_->Invalidate();
    EXPECT_TRUE(screen_->Present());
}

TEST_F(OffscreenScreen, ALargerWindowCentresThePictureAndMapsThePointer) {
    const Canvas canvas = Pattern(40, 20, 5);
    Open({canvas.width, canvas.height}, PixelSize{100, 60});
    screen_->Upload(canvas, {0, 0, canvas.width, canvas.height});
    ASSERT_EQ(screen_->Output(), (PixelSize{100, 60}));
    EXPECT_EQ(Differences(screen_->ReadPixels(), Expected(canvas, {100, 60}, 1, 30, 20)), 0);
    EXPECT_EQ(screen_->ToCanvas(30, 20), (PixelPoint{0, 0}));
    EXPECT_EQ(screen_->ToCanvas(69, 39), (PixelPoint{39, 19}));
    EXPECT_EQ(screen_->ToCanvas(29, 19), (PixelPoint{-1, -1}));
    screen_->SetZoom(2);
    EXPECT_EQ(screen_->ToCanvas(10, 10), (PixelPoint{0, 0}));
    EXPECT_EQ(screen_->ToCanvas(13, 11), (PixelPoint{1, 0}));
    EXPECT_EQ(screen_->ToCanvas(9, 10), (PixelPoint{-1, 0}));
}

} // namespace
} // namespace host::window
