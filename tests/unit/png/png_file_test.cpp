// PNG files of the framebuffer: what is written reads back as the picture shown (palette
// included), a file is replaced only by a whole new one, and damaged files read as nothing, with
// the reason. Pictures are compared as decoded colours, never as PNG bytes.
#include "host/png/png_file.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace host::png {
namespace {

namespace fs = std::filesystem;

class PngFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "png_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
    }
    void TearDown() override { fs::remove_all(directory_); }

    std::string PathOf(const std::string& name) const { return (directory_ / name).string(); }
    std::string Read(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }
    size_t FileCount() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(directory_), {}));
    }

    fs::path directory_;
};

// Every index in stripes and a diagonal, with two palette registers changed.
machine::GraphicsAdapter Picture() {
    machine::GraphicsAdapter adapter;
    uint8_t* pixels = adapter.Pixels();
    for (int y = 0; y < machine::kVgaHeight; ++y) {
        for (int x = 0; x < machine::kVgaWidth; ++x) {
            pixels[y * machine::kVgaWidth + x] = static_cast<uint8_t>(x == y ? 15 : x / 40 % 16);
        }
    }
    adapter.SetPalette(1, 14);
    adapter.SetPalette(0, 1);
    return adapter;
}

TEST_F(PngFileTest, WrittenPictureReadsBackAsShownThroughThePalette) {
    const machine::GraphicsAdapter adapter = Picture();
    const RgbImage shown = CaptureScreen(adapter);
    ASSERT_EQ(shown.width, 640);
    ASSERT_EQ(shown.height, 480);
    EXPECT_EQ(shown.pixels[0 * 640 + 1], 0x0000AAu);  // index 0 shows blue
    EXPECT_EQ(shown.pixels[0 * 640 + 45], 0xFFFF55u); // index 1 shows yellow
    EXPECT_EQ(shown.pixels[5 * 640 + 5], 0xFFFFFFu);

    ASSERT_TRUE(WritePng(PathOf("shot.png"), adapter));
    const std::optional<RgbImage> read = ReadPng(PathOf("shot.png"));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, shown);
    EXPECT_EQ(FileCount(), 1u) << "no temporary file is left";
}

TEST_F(PngFileTest, ReplacesAFileOnlyWithAWholeNewOne) {
    Write("shot.png", "old picture");
    ASSERT_TRUE(WritePng(PathOf("shot.png"), Picture()));
    EXPECT_EQ(ReadPng(PathOf("shot.png")), CaptureScreen(Picture()));

    // A write that cannot end in place (the name is a directory; the folder is missing) fails,
    // leaves what was there and no temporary file.
    fs::create_directory(PathOf("taken"));
    EXPECT_FALSE(WritePng(PathOf("taken"), Picture()));
    EXPECT_TRUE(fs::is_directory(PathOf("taken")));
    std::string error;
    EXPECT_FALSE(WritePng(PathOf("missing/shot.png"), Picture(), &error));
    EXPECT_EQ(error, "No such file or directory");
    EXPECT_EQ(FileCount(), 2u);
}

TEST_F(PngFileTest, ReadsAnyColourTypeAsColours) {
    // A 2x1 RGBA picture: an opaque orange pixel and a transparent one (laid over black).
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = PNG_FORMAT_RGBA;
    const png_byte pixels[] = {0xFF, 0x80, 0x00, 0xFF, 0x12, 0x34, 0x56, 0x00};
    ASSERT_NE(png_image_write_to_file(&image, PathOf("rgba.png").c_str(), 0, pixels, 0, nullptr),
              0);
    const std::optional<RgbImage> read = ReadPng(PathOf("rgba.png"));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->width, 2);
    EXPECT_EQ(read->height, 1);
    EXPECT_EQ(read->pixels, (std::vector<uint32_t>{0xFF8000, 0x000000}));
}

TEST_F(PngFileTest, DamagedOrMissingFilesReadAsNothing) {
    ASSERT_TRUE(WritePng(PathOf("good.png"), Picture()));
    const std::string good = Read("good.png");
    ASSERT_GT(good.size(), 200u);
    std::string flipped = good;
    flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x5A);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"flipped byte", flipped},
        {"header only", good.substr(0, 8)},
        {"not a PNG", "GIF89a and nothing else"},
        {"empty", ""},
    };
    for (const auto& damaged : cases) {
        SCOPED_TRACE(damaged.name);
        Write("bad.png", damaged.bytes);
        std::string error;
        EXPECT_EQ(ReadPng(PathOf("bad.png"), &error), std::nullopt);
        EXPECT_NE(error, "") << "a reason is given";
    }
    std::string error;
    EXPECT_EQ(ReadPng(PathOf("missing.png"), &error), std::nullopt);
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

} // namespace
} // namespace host::png
