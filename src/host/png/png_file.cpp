#include "host/png/png_file.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "host/posix/replace_rule.h"

namespace host::png {
namespace {

// A picture larger than this is refused when read, so that a damaged header cannot ask for an
// absurd amount of memory.
constexpr uint64_t kMaxReadPixels = uint64_t{1} << 24;

// A name beside `path` that no other writer uses: the process and a counter of this process.
std::string TemporaryName(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

void Report(std::string* error, const std::string& reason) {
    if (error != nullptr) {
        *error = reason;
    }
}

// Writes the adapter's picture as a 16-colour palette image to the open file `out`; libpng's
// message in `error` when it fails.
bool WriteImage(FILE* out, const machine::GraphicsAdapter& adapter, std::string* error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = machine::kVgaWidth;
    image.height = machine::kVgaHeight;
    image.format = PNG_FORMAT_RGB_COLORMAP;
    image.colormap_entries = machine::kVgaColours;
    std::array<png_byte, machine::kVgaColours * 3> colormap{};
    for (int index = 0; index < machine::kVgaColours; ++index) {
        const uint32_t rgb = adapter.Rgb(index);
        const auto at = static_cast<size_t>(index) * 3;
        colormap[at] = static_cast<png_byte>(rgb >> 16);
        colormap[at + 1] = static_cast<png_byte>(rgb >> 8);
        colormap[at + 2] = static_cast<png_byte>(rgb);
    }
    const int written = png_image_write_to_stdio(&image, out, 0, adapter.Pixels(),
                                                 machine::kVgaWidth, colormap.data());
    if (written == 0) {
        Report(error, image.message);
    }
    png_image_free(&image);
    return written != 0;
}

} // namespace

RgbImage CaptureScreen(const machine::GraphicsAdapter& adapter) {
    RgbImage image;
    image.width = machine::kVgaWidth;
    image.height = machine::kVgaHeight;
    image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
    const uint8_t* pixels = adapter.Pixels();
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        image.pixels[i] = adapter.Rgb(pixels[i]);
    }
    return image;
}

bool WritePng(const std::string& path, const machine::GraphicsAdapter& adapter,
              std::string* error) {
    if (const std::optional<std::string> refused = host::posix::WhyNotReplaceable(path)) {
        Report(error, *refused);
        return false;
    }
    // The picture goes to a file of its own first and replaces `path` only when it is whole, so
    // a failed write leaves whatever was there before.
    const std::string temporary = TemporaryName(path);
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        Report(error, std::strerror(errno));
        return false;
    }
    FILE* out = fdopen(fd, "wb");
    if (out == nullptr) {
        Report(error, std::strerror(errno));
        close(fd);
        unlink(temporary.c_str());
        return false;
    }
    bool ok = WriteImage(out, adapter, error);
    if (ok && (std::fflush(out) != 0 || fsync(fd) != 0)) {
        Report(error, std::strerror(errno));
        ok = false;
    }
    if (std::fclose(out) != 0 && ok) {
        Report(error, std::strerror(errno));
        ok = false;
    }
    // Looked at again just before the rename: a node made there meanwhile is left alone too.
    if (ok) {
        if (const std::optional<std::string> refused = host::posix::WhyNotReplaceable(path)) {
            Report(error, *refused);
            unlink(temporary.c_str());
            return false;
        }
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0) {
        return true;
    }
    if (ok) {
        Report(error, std::strerror(errno));
    }
    unlink(temporary.c_str());
    return false;
}

std::optional<RgbImage> ReadPng(const std::string& path, std::string* error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        Report(error, image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    if (uint64_t{image.width} * image.height > kMaxReadPixels) {
        Report(error, "picture too large: " + std::to_string(image.width) + "x" +
                          std::to_string(image.height));
        png_image_free(&image);
        return std::nullopt;
    }
    // Transparency is laid over black.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> buffer(PNG_IMAGE_SIZE(image), 0);
    if (png_image_finish_read(&image, nullptr, buffer.data(), 0, nullptr) == 0) {
        Report(error, image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    RgbImage result;
    result.width = static_cast<int>(image.width);
    result.height = static_cast<int>(image.height);
    result.pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (size_t i = 0; i < result.pixels.size(); ++i) {
        const png_byte* rgb = &buffer[i * 3];
        result.pixels[i] =
            static_cast<uint32_t>(rgb[0]) << 16 | static_cast<uint32_t>(rgb[1]) << 8 | rgb[2];
    }
    return result;
}

} // namespace host::png
