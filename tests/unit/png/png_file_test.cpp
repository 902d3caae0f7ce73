// PNG files of the framebuffer: what is written reads back as the picture shown (palette
// included), a file is replaced only by a whole new one, and damaged files read as nothing, with
// the reason. Pictures are compared as decoded colours, never as PNG bytes.
#include "host/png/png_file.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "support/temp_dir.h"

namespace host::png {
namespace {

namespace fs = std::filesystem;

// Runs the PNG writer and reader against real files in a directory of the fixture's own, which
// googletest builds anew for each test. Picture() supplies the screen; CaptureScreen() gives the
// expected colours, and ReadPng() must return the same from what WritePng() left on disk. Read()
// and Write() handle raw bytes, to plant old or damaged contents and to check that a neighbouring
// file is untouched. FileCount() shows leftovers, so its expected values depend on everything a
// test has created before.
class PngFileTest : public ::testing::Test {
protected:
    std::string PathOf(const std::string& name) const { return (directory_ / name).string(); }
    std::string Read(const std::string& name) const {
        std::ifstream in(PathOf(name), std::ios::binary);
        // The stream buffer iterators copy every byte, whitespace included; a file that cannot be
        // opened gives an empty string.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Write(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of the statement, so the bytes are written out
        // before the caller goes on. Existing contents are replaced.
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }
    size_t FileCount() const {
        // Counts direct entries of any kind, so directories, links and sockets count too, but not
        // what lies inside a subdirectory.
        return static_cast<size_t>(std::distance(fs::directory_iterator(directory_), {}));
    }

    // Must stay declared before directory_, which is initialised from it: members are built in the
    // order of declaration.
    test_support::TempDir temp_{"ombrelin-png"};
    const fs::path directory_ = temp_.Path();
};

// Every index in stripes and a diagonal, with two palette registers changed.
machine::GraphicsAdapter Picture() {
    machine::GraphicsAdapter adapter;
    uint8_t* pixels = adapter.Pixels();
    for (int y = 0; y < machine::kVgaHeight; ++y) {
        for (int x = 0; x < machine::kVgaWidth; ++x) {
            // Stripes are 40 pixels wide, so 640 columns give indices 0 to 15 once each. The
            // diagonal overrides them: (5, 5) lies in stripe 0 but holds 15.
            pixels[y * machine::kVgaWidth + x] = static_cast<uint8_t>(x == y ? 15 : x / 40 % 16);
        }
    }
    // Without these two changes, a writer that ignored the palette registers would still pass.
    adapter.SetPalette(1, 14);
    adapter.SetPalette(0, 1);
    return adapter;
}

TEST_F(PngFileTest, WrittenPictureReadsBackAsShownThroughThePalette) {
    const machine::GraphicsAdapter adapter = Picture();
    const RgbImage shown = CaptureScreen(adapter);
    ASSERT_EQ(shown.width, 640);
    ASSERT_EQ(shown.height, 480);
    // Column 1, since (0, 0) is on the diagonal. Column 45 below falls in the second stripe: 45 /
    // 40 = 1.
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
    // The two entries are shot.png and the directory "taken".
    EXPECT_EQ(FileCount(), 2u);
}

// Binds a Unix socket at `path`; the descriptor, kept open while the node is looked at.
int BindSocket(const std::string& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The structure starts zeroed and its last byte is left alone, so the path stays terminated; a
    // longer one would be cut.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function returning
    // void.
    EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    return fd;
}

TEST_F(PngFileTest, WritesOnlyWhereNothingIsOrARegularFile) {
    Write("target.png", "the file the link names");
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* reason;
    };
    // A fatal failure inside one of these lambdas leaves only the lambda; the lstat check after
    // the call then stops the test if no node was made.
    const Case cases[] = {
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); },
         "it is a FIFO"},
        {"a directory", [](const std::string& path) { fs::create_directory(path); },
         "it is a directory"},
        {"a link to a file",
         [this](const std::string& path) { fs::create_symlink(PathOf("target.png"), path); },
         "it is a symbolic link"},
        {"a link to nothing",
         [this](const std::string& path) { fs::create_symlink(PathOf("nowhere.png"), path); },
         "it is a symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = PathOf("shot.png");
        c.make(path);
        struct stat before {};
        // lstat looks at the link itself. stat would follow it, and would fail on the link to
        // nothing.
        ASSERT_EQ(lstat(path.c_str(), &before), 0);
        std::string error;
        EXPECT_FALSE(WritePng(path, Picture(), &error));
        EXPECT_EQ(error, c.reason);
        struct stat after {};
        ASSERT_EQ(lstat(path.c_str(), &after), 0);
        // A rename over the node would bring another inode, even if the new file had the same
        // name.
        EXPECT_EQ(after.st_ino, before.st_ino) << "the node was replaced";
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(Read("target.png"), "the file the link names");
        EXPECT_FALSE(fs::exists(PathOf("nowhere.png")));
        // The entries are target.png and the node under test.
        EXPECT_EQ(FileCount(), 2u) << "no temporary file is left";
        // Every case uses the same path, so the node must go before the next one is made. Removing
        // a link leaves its target.
        fs::remove(path);
    }
    // A socket, bound while it is looked at.
    const std::string path = PathOf("shot.png");
    const int fd = BindSocket(path);
    std::string error;
    EXPECT_FALSE(WritePng(path, Picture(), &error));
    EXPECT_EQ(error, "it is a socket");
    EXPECT_TRUE(fs::is_socket(path));
    close(fd);
}

TEST_F(PngFileTest, ReadsAnyColourTypeAsColours) {
    // A 2x1 RGBA picture: an opaque orange pixel and a transparent one (laid over black).
    png_image image;
    // libpng's simplified API expects a zeroed structure with the version set before the first
    // call.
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
    // The second pixel stores 0x123456 with alpha 0, so over black nothing of its colour remains.
    EXPECT_EQ(read->pixels, (std::vector<uint32_t>{0xFF8000, 0x000000}));
}

TEST_F(PngFileTest, DamagedOrMissingFilesReadAsNothing) {
    ASSERT_TRUE(WritePng(PathOf("good.png"), Picture()));
    const std::string good = Read("good.png");
    // Makes sure that half the file reaches beyond the signature and header chunk, 8 + 25 = 33
    // bytes, so the truncated case differs from the header-only one.
    ASSERT_GT(good.size(), 200u);
    std::string flipped = good;
    // XOR with a non-zero value is certain to change the byte.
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
        // Declared inside the loop so that a reason left by the previous case cannot satisfy the
        // check.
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
