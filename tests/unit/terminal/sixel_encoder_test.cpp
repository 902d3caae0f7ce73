// The sixel encoder and the picture's place in the terminal's pixels: an image decodes to its
// own pixels in every colour, at any height (also one that ends inside a band of six), and
// colours go out as the nearest percents; the picture takes the largest 4:3 size that fits.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "host/terminal/picture_scale.h"
#include "host/terminal/sixel_encoder.h"
#include "machine/graphics_adapter.h"
#include "sixel_canvas.h"

namespace host::terminal {
namespace {

// The colour a register shows after its percents are read back.
uint32_t ThroughPercents(uint32_t rgb) {
    uint32_t out = 0;
    for (const int shift : {16, 8, 0}) {
        const uint32_t percent = ((rgb >> shift & 0xFF) * 100 + 127) / 255;
        out |= (percent * 255 + 50) / 100 << shift;
    }
    return out;
}

TEST(SixelEncoderTest, AnImageDecodesToItsPixels) {
    std::mt19937 random(7);
    for (const auto& [width, height] :
         std::vector<std::pair<int, int>>{{1, 1}, {37, 13}, {64, 6}, {640, 12}, {5, 1}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        std::vector<uint8_t> pixels(static_cast<size_t>(width * height));
        for (size_t i = 0; i < pixels.size(); ++i) {
            // Runs of one colour, so that repeats are used too.
            pixels[i] =
                i > 0 && random() % 4 != 0 ? pixels[i - 1] : static_cast<uint8_t>(random() % 16);
        }
        std::string out;
        AppendSixel(pixels.data(), width, height, machine::kVgaRgb, out);
        test::SixelCanvas canvas(width, height + 6, 8, 16);
        canvas.Feed(out);
        ASSERT_FALSE(canvas.Malformed());
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                ASSERT_EQ(
                    canvas.At(x, y),
                    ThroughPercents(machine::kVgaRgb[pixels[static_cast<size_t>(y * width + x)]]))
                    << x << "," << y;
            }
        }
        EXPECT_EQ(canvas.EndRow(), height) << "nothing drawn below the image";
    }
}

TEST(SixelEncoderTest, RegistersAreTheNearestPercents) {
    const std::vector<uint8_t> pixels = {6, 15, 0};
    std::string out;
    AppendSixel(pixels.data(), 3, 1, machine::kVgaRgb, out);
    EXPECT_NE(out.find("#6;2;67;33;0"), std::string::npos) << "brown, AA5500";
    EXPECT_NE(out.find("#15;2;100;100;100"), std::string::npos);
    EXPECT_NE(out.find("#0;2;0;0;0"), std::string::npos);
    EXPECT_EQ(out.find("#1;2"), std::string::npos) << "only the registers used";
}

TEST(PictureScaleTest, TheLargestFourByThreeThatFits) {
    struct Case {
        int area_width, area_height, cell_width, cell_height;
        PictureLayout expected;
    };
    const std::vector<Case> cases = {
        {640, 480, 8, 16, {640, 480, 0, 0}},
        {1200, 780, 6, 13, {640, 480, 46, 11}},  // 200x60 xterm cells: one to one, centred
        {480, 325, 6, 13, {433, 324, 3, 0}},     // 80x25 xterm cells: nearest neighbour
        {1300, 960, 8, 16, {1280, 960, 1, 0}},   // twice
        {1920, 1080, 8, 16, {1280, 960, 40, 3}}, // twice, never a fraction above
        {100, 1000, 10, 10, {100, 75, 0, 46}},
        {0, 0, 8, 16, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const PictureLayout got =
            FitPicture(c.area_width, c.area_height, c.cell_width, c.cell_height);
        EXPECT_EQ(got.width, c.expected.width) << c.area_width << "x" << c.area_height;
        EXPECT_EQ(got.height, c.expected.height) << c.area_width << "x" << c.area_height;
        EXPECT_EQ(got.column, c.expected.column) << c.area_width << "x" << c.area_height;
        EXPECT_EQ(got.row, c.expected.row) << c.area_width << "x" << c.area_height;
    }
}

} // namespace
} // namespace host::terminal
