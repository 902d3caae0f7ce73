// Sixel decoding: each part of the data as a table, a round trip through the terminal host's
// encoder, and the bounds that keep hostile input small.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "host/terminal/sixel_encoder.h"
#include "host/window/sixel_decoder.h"

namespace {

using host::window::DecodeSixel;
using host::window::kMaxSixelSide;

// Pixels are 0xAARRGGBB with full alpha, so an unset pixel, which decodes to 0, differs from every
// drawn colour, black included.
constexpr uint32_t kRed = 0xFFFF0000U;
constexpr uint32_t kBlue = 0xFF0000FFU;

// Each string is what stands between ESC P and the terminator: parameters, "q", then data. A data
// character carries its code less 0x3F as six bits, lowest bit on top, so "@" (0x40) gives 1, the
// top pixel alone, and "?" gives 0, nothing set. A second parameter of 1 leaves unset pixels
// transparent.
TEST(SixelDecoderTest, DecodesEachPartOfTheData) {
    const struct {
        const char* name;
        const char* dcs;
        int width;
        int height;
        std::vector<uint32_t> pixels; // the first row
    } cases[] = {
        {"one sixel, top pixel", "0;1;0q\"1;1#1;2;100;0;0@", 1, 1, {kRed}},
        {"repeat", "0;1;0q\"1;1#1;2;100;0;0!3@", 3, 1, {kRed, kRed, kRed}},
        {"carriage return overlays",
         "0;1;0q\"1;1#1;2;100;0;0@@$#2;2;0;0;100@",
         2,
         1,
         {kBlue, kRed}},
        {"HLS: DEC hue 120 is red", "0;1;0q\"1;1#1;1;120;50;100@", 1, 1, {kRed}},
        {"HLS: DEC hue 0 is blue", "0;1;0q\"1;1#1;1;0;50;100@", 1, 1, {kBlue}},
        {"unset pixels transparent", "0;1;0q\"1;1#1;2;100;0;0@?@", 3, 1, {kRed, 0, kRed}},
        {"unset pixels background",
         "0;0;0q\"1;1#0;2;0;0;100#1;2;100;0;0@?@",
         3,
         1,
         {kRed, kBlue, kRed}},
        {"raster size fills the background", "q\"1;1;2;1#0;2;0;0;100", 2, 1, {kBlue, kBlue}},
    };
    for (const auto& c : cases) {
        const auto picture = DecodeSixel(c.dcs);
        ASSERT_TRUE(picture) << c.name;
        EXPECT_EQ(picture->width, c.width) << c.name;
        EXPECT_EQ(picture->height, c.height) << c.name;
        const std::vector<uint32_t> row(picture->pixels.begin(),
                                        picture->pixels.begin() + picture->width);
        EXPECT_EQ(row, c.pixels) << c.name;
    }
}

TEST(SixelDecoderTest, NewLineAndAspectMoveDown) {
    // "-" starts the next band of six rows; P1 0 draws each sixel row two pixels high.
    const auto flat = DecodeSixel("0;1;0q\"1;1#1;2;100;0;0@-@");
    ASSERT_TRUE(flat);
    // The first "@" sets row 0 and "-" moves six rows down, so the second sets row 6. The picture
    // ends at its last drawn row, and being one pixel wide, its pixel index is its row.
    EXPECT_EQ(flat->height, 7);
    EXPECT_EQ(flat->pixels[6], kRed);
    const auto tall = DecodeSixel("0;1;0q#1;2;100;0;0A");
    ASSERT_TRUE(tall);
    // "A" is 0x41 - 0x3F = 2, the second sixel row. Two pixels high, it covers rows 2 and 3.
    EXPECT_EQ(tall->height, 4);
    EXPECT_EQ(tall->pixels[3], kRed);
}

// The last two have a proper header but set no pixel, which counts as no picture too.
TEST(SixelDecoderTest, OtherStringsAreNoPicture) {
    for (const char* dcs : {"$qm", "+q544e", "1;2|abc", "0;1;0q", "q????"}) {
        EXPECT_FALSE(DecodeSixel(dcs)) << dcs;
    }
}

TEST(SixelDecoderTest, RoundTripThroughOurEncoder) {
    const int width = 37;
    const int height = 23;
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height));
    for (size_t i = 0; i < pixels.size(); ++i) {
        // 7 and 16 share no factor, so sixteen neighbours in a row use all sixteen colours, and
        // the row number shifts the pattern on each line. The height of 23 leaves a last band of
        // five rows instead of six.
        pixels[i] = static_cast<uint8_t>((i * 7 + i / width) % 16);
    }
    std::array<uint32_t, 16> rgb{};
    // Colours of the VGA's DAC (64 levels a channel) survive the trip exactly, the graphics
    // mode's sixteen among them.
    const auto level = [](uint32_t dac) { return (dac * 255 + 31) / 63; };
    for (uint32_t i = 0; i < 16; ++i) {
        // The three formulas stay within 0 to 63 for each i: at 15 they give 61, 18 and 225 % 64 =
        // 33.
        rgb[i] = level(i * 4 + 1) << 16 | level(63 - i * 3) << 8 | level(i * i % 64);
    }
    // Also made of DAC levels: 21, 42 and 63 give 0x55, 0xAA and 0xFF.
    rgb[15] = 0x55AAFF;
    std::string out;
    host::terminal::AppendSixel(pixels.data(), width, height, rgb, out);
    ASSERT_TRUE(out.starts_with("\x1bP") && out.ends_with("\x1b\\"));
    const auto picture = DecodeSixel(std::string_view(out).substr(2, out.size() - 4));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, width);
    ASSERT_EQ(picture->height, height);
    for (size_t i = 0; i < pixels.size(); ++i) {
        ASSERT_EQ(picture->pixels[i], 0xFF000000U | rgb[pixels[i]]) << i;
    }
}

TEST(SixelDecoderTest, HugeSizesAreCut) {
    // At one pixel a row, 682 line breaks move down 4092 rows; 2000 breaks at the default two
    // pixels a row move down 24000.
    const struct {
        const char* name;
        std::string dcs;
        bool drawn; // false: all it draws lies beyond the bounds
    } cases[] = {
        {"overflowing repeat", "0;1;0q#1!99999999999999999999~", true},
        {"declared size", "0;0;0q\"1;1;99999999;99999999#1~", true},
        {"new lines to the bound", "0;1;0q\"1;1#1" + std::string(682, '-') + "~", true},
        {"new lines past the bound", "0;1;0q#1" + std::string(2000, '-') + "~", false},
        {"large aspect", "0;1;0q\"99999;1#1~", true},
    };
    for (const auto& c : cases) {
        const auto picture = DecodeSixel(c.dcs);
        ASSERT_EQ(picture.has_value(), c.drawn) << c.name;
        if (!picture) {
            continue;
        }
        EXPECT_LE(picture->width, kMaxSixelSide) << c.name;
        EXPECT_LE(picture->height, kMaxSixelSide) << c.name;
        // The buffer must shrink with the reported size, or a reader indexing by width and height
        // would run off it.
        EXPECT_EQ(picture->pixels.size(),
                  static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height));
    }
}

} // namespace
