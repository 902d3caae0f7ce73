#include "host/window/sixel_decoder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace host::window {
namespace {

constexpr int kRegisters = 256;
constexpr int kBand = 6;
constexpr uint32_t kOpaque = 0xFF000000U;
// Numbers are held here: larger ones mean nothing to a picture at most kMaxSixelSide wide.
constexpr int kLargestNumber = 1 << 20;
// The aspect ratio (pixel height) of P1 0..9, the VT340's table.
constexpr std::array<int, 10> kAspect = {2, 2, 5, 3, 3, 2, 2, 1, 1, 1};
constexpr int kLargestAspect = 16;

// The VT340's colour registers at start; the others start black.
constexpr std::array<uint32_t, 16> kDefaultRegisters = {
    0x000000, 0x3333CC, 0xCC2121, 0x33CC33, 0xCC33CC, 0x33CCCC, 0xCCCC33, 0x878787,
    0x424242, 0x545499, 0x994242, 0x549954, 0x995499, 0x549999, 0x999954, 0xCCCCCC};

// A channel in percent as the window's DAC shows it: the VGA's 64 levels (0, 4, 8, ... 255).
// A percent cannot carry 256 levels, but it tells the 64 apart, so colours that came from the
// DAC (every colour of the graphics mode) come back exactly: 85 is sent as 33% and shows as 85.
uint32_t Channel(int percent) {
    const int level = (std::clamp(percent, 0, 100) * 63 + 50) / 100;
    return static_cast<uint32_t>((level * 255 + 31) / 63);
}

uint32_t FromRgbPercent(int r, int g, int b) {
    return Channel(r) << 16 | Channel(g) << 8 | Channel(b);
}

// DEC's hue puts blue at 0 degrees, red at 120 and green at 240.
uint32_t FromHls(int dec_hue, int lightness, int saturation) {
    const double h = std::fmod((std::clamp(dec_hue, 0, 360) + 240) % 360, 360.0) / 60.0;
    const double l = std::clamp(lightness, 0, 100) / 100.0;
    const double s = std::clamp(saturation, 0, 100) / 100.0;
    const double chroma = (1.0 - std::fabs(2.0 * l - 1.0)) * s;
    const double second = chroma * (1.0 - std::fabs(std::fmod(h, 2.0) - 1.0));
    double r = 0;
    double g = 0;
    double b = 0;
    switch (static_cast<int>(h)) {
    case 0:
        r = chroma, g = second;
        break;
    case 1:
        r = second, g = chroma;
        break;
    case 2:
        g = chroma, b = second;
        break;
    case 3:
        g = second, b = chroma;
        break;
    case 4:
        r = second, b = chroma;
        break;
    default:
        r = chroma, b = second;
        break;
    }
    const double m = l - chroma / 2.0;
    const auto to_byte = [m](double v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v + m, 0.0, 1.0) * 255.0));
    };
    return to_byte(r) << 16 | to_byte(g) << 8 | to_byte(b);
}

// The picture as it grows: pixels are kept in rows of `stride_`, which widen as the data goes
// further right.
class Canvas {
public:
    void Set(int x, int y, int height, uint32_t argb) {
        if (x >= kMaxSixelSide || y >= kMaxSixelSide) {
            return;
        }
        const int bottom = std::min(y + height, kMaxSixelSide);
        Grow(x + 1, bottom);
        for (int row = y; row < bottom; ++row) {
            pixels_[static_cast<size_t>(row) * static_cast<size_t>(stride_) +
                    static_cast<size_t>(x)] = argb;
        }
        width_ = std::max(width_, x + 1);
        height_ = std::max(height_, bottom);
    }

    // Widens the drawn area to at least w x h (the raster attributes), without pixels.
    void Extend(int w, int h) {
        width_ = std::max(width_, std::min(w, kMaxSixelSide));
        height_ = std::max(height_, std::min(h, kMaxSixelSide));
    }

    Picture Take(bool fill, uint32_t background) const {
        Picture picture;
        picture.width = width_;
        picture.height = height_;
        picture.pixels.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_),
                              fill ? kOpaque | background : 0U);
        for (int y = 0; y < std::min(height_, rows_); ++y) {
            for (int x = 0; x < std::min(width_, stride_); ++x) {
                const uint32_t pixel =
                    pixels_[static_cast<size_t>(y) * static_cast<size_t>(stride_) +
                            static_cast<size_t>(x)];
                if (pixel != 0) {
                    picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(width_) +
                                   static_cast<size_t>(x)] = pixel;
                }
            }
        }
        return picture;
    }

    bool Empty() const { return width_ == 0 || height_ == 0; }

private:
    void Grow(int w, int h) {
        if (w <= stride_ && h <= rows_) {
            return;
        }
        const int stride =
            w <= stride_ ? stride_ : std::min(std::max(w, stride_ * 2), kMaxSixelSide);
        const int rows = h <= rows_ ? rows_ : std::min(std::max(h, rows_ * 2), kMaxSixelSide);
        std::vector<uint32_t> grown(static_cast<size_t>(stride) * static_cast<size_t>(rows), 0);
        for (int y = 0; y < rows_; ++y) {
            std::copy_n(pixels_.begin() + static_cast<ptrdiff_t>(y) * stride_, stride_,
                        grown.begin() + static_cast<ptrdiff_t>(y) * stride);
        }
        pixels_ = std::move(grown);
        stride_ = stride;
        rows_ = rows;
    }

    std::vector<uint32_t> pixels_;
    int stride_ = 0;
    int rows_ = 0;
    int width_ = 0;
    int height_ = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads numbers separated by ';' from `text` at `at`, each held at kLargestNumber; a missing
// number reads as 0.
int ReadNumbers(std::string_view text, size_t& at, std::array<int, 5>& numbers) {
    numbers.fill(0);
    int count = 0;
    bool any = false;
    while (at < text.size()) {
        const char c = text[at];
        if (IsDigit(c)) {
            any = true;
            if (count < static_cast<int>(numbers.size())) {
                int& value = numbers[static_cast<size_t>(count)];
                value = std::min(value * 10 + (c - '0'), kLargestNumber);
            }
        } else if (c == ';') {
            any = true;
            ++count;
        } else {
            break;
        }
        ++at;
    }
    return any ? std::min(count + 1, static_cast<int>(numbers.size())) : 0;
}

} // namespace

bool IsSixel(std::string_view dcs) {
    for (const char c : dcs) {
        if (c == 'q') {
            return true;
        }
        if (!IsDigit(c) && c != ';') {
            return false;
        }
    }
    return false;
}

std::optional<Picture> DecodeSixel(std::string_view dcs) {
    if (!IsSixel(dcs)) {
        return std::nullopt;
    }
    size_t at = 0;
    std::array<int, 5> numbers{};
    const int parameters = ReadNumbers(dcs, at, numbers);
    ++at; // the 'q'
    const int p1 = parameters >= 1 ? numbers[0] : 0;
    const bool transparent = parameters >= 2 && numbers[1] == 1;
    int aspect =
        p1 >= 0 && p1 < static_cast<int>(kAspect.size()) ? kAspect[static_cast<size_t>(p1)] : 2;

    std::array<uint32_t, kRegisters> registers{};
    std::copy(kDefaultRegisters.begin(), kDefaultRegisters.end(), registers.begin());
    Canvas canvas;
    int colour = 0;
    int x = 0;
    int band_top = 0;
    bool raster_allowed = true;
    while (at < dcs.size()) {
        const char c = dcs[at++];
        if (c >= '?' && c <= '~') {
            raster_allowed = false;
            const int bits = c - '?';
            if (bits != 0 && x < kMaxSixelSide) {
                for (int bit = 0; bit < kBand; ++bit) {
                    if ((bits >> bit & 1) != 0) {
                        canvas.Set(x, band_top + bit * aspect, aspect,
                                   kOpaque | registers[static_cast<size_t>(colour)]);
                    }
                }
            }
            x = std::min(x + 1, kMaxSixelSide);
        } else if (c == '!') {
            raster_allowed = false;
            const int count_numbers = ReadNumbers(dcs, at, numbers);
            const int count = count_numbers > 0 ? std::max(numbers[0], 1) : 1;
            if (at >= dcs.size()) {
                break;
            }
            const char sixel = dcs[at];
            if (sixel < '?' || sixel > '~') {
                continue; // a repeat of nothing: the next byte is read as itself
            }
            ++at;
            const int bits = sixel - '?';
            const int end = std::min(x + count, kMaxSixelSide);
            if (bits != 0) {
                for (int column = x; column < end; ++column) {
                    for (int bit = 0; bit < kBand; ++bit) {
                        if ((bits >> bit & 1) != 0) {
                            canvas.Set(column, band_top + bit * aspect, aspect,
                                       kOpaque | registers[static_cast<size_t>(colour)]);
                        }
                    }
                }
            }
            x = end;
        } else if (c == '#') {
            const int count = ReadNumbers(dcs, at, numbers);
            if (count == 0) {
                continue;
            }
            const int index = numbers[0] % kRegisters;
            if (count >= 5 && numbers[1] == 2) {
                registers[static_cast<size_t>(index)] =
                    FromRgbPercent(numbers[2], numbers[3], numbers[4]);
            } else if (count >= 5 && numbers[1] == 1) {
                registers[static_cast<size_t>(index)] = FromHls(numbers[2], numbers[3], numbers[4]);
            }
            colour = index;
        } else if (c == '"') {
            const int count = ReadNumbers(dcs, at, numbers);
            if (!raster_allowed) {
                continue;
            }
            if (count >= 2 && numbers[0] > 0 && numbers[1] > 0) {
                aspect = std::clamp((numbers[0] + numbers[1] / 2) / numbers[1], 1, kLargestAspect);
            }
            // The declared size counts only where its unset pixels show the background: a
            // transparent picture is as large as what it draws.
            if (count >= 4 && !transparent) {
                canvas.Extend(numbers[2], numbers[3]);
            }
        } else if (c == '$') {
            x = 0;
        } else if (c == '-') {
            x = 0;
            band_top = std::min(band_top + kBand * aspect, kMaxSixelSide);
        }
        // Anything else (line breaks a program wraps long data with) is skipped.
    }
    if (canvas.Empty()) {
        return std::nullopt;
    }
    return canvas.Take(!transparent, registers[0]);
}

} // namespace host::window
