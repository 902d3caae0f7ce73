// A terminal's pixels as far as sixel draws them: reads cursor moves (CSI row ; column H) and
// sixel images from a terminal's input and paints each image's pixels, as colour registers
// resolved to 0xRRGGBB, at its cursor cell. Everything else is skipped. For tests only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host::terminal::test {

// Decodes a byte stream into a pixel grid that tests can query. Feed hands each CSI sequence to
// Csi, which may move the cursor cell, and each DCS sequence to Dcs, which decodes an image from
// that cell and draws through Paint. Pixels, cursor, image count and painted bounds carry over
// from one Feed to the next, but a sequence has to be complete within one call, as no partly read
// state is kept.
class SixelCanvas {
public:
    // The top byte is set, so no 0xRRGGBB colour can equal it, not even black.
    static constexpr uint32_t kUnpainted = 0xFF000000;

    SixelCanvas(int width, int height, int cell_width, int cell_height)
        : width_(width), height_(height), cell_width_(cell_width), cell_height_(cell_height),
          pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), kUnpainted) {}

    // Paints what `bytes` draw.
    void Feed(std::string_view bytes) {
        size_t i = 0;
        while (i < bytes.size()) {
            if (bytes.substr(i, 2) == "\x1b[") {
                i = Csi(bytes, i + 2);
            } else if (bytes.substr(i, 2) == "\x1bP") {
                i = Dcs(bytes, i + 2);
            } else {
                ++i;
            }
        }
    }

    // Not range-checked: x and y must lie inside the width and height given to the constructor.
    uint32_t At(int x, int y) const {
        return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) +
                       static_cast<size_t>(x)];
    }
    int Images() const { return images_; }
    // The pixel rows painted by the images fed so far, lowest and one past the highest.
    int FirstRow() const { return first_row_; }
    int EndRow() const { return end_row_; }
    int FirstColumn() const { return first_column_; }
    int EndColumn() const { return end_column_; }
    // Starts the painted rows and columns afresh.
    void ForgetRows() {
        first_row_ = height_;
        end_row_ = 0;
        first_column_ = width_;
        end_column_ = 0;
    }
    bool Malformed() const { return malformed_; }

private:
    // Takes the index after the introducer and returns the one after the final byte. Only H has an
    // effect.
    size_t Csi(std::string_view bytes, size_t i) {
        std::vector<int> values{0};
        while (i < bytes.size() &&
               ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';' || bytes[i] == '?')) {
            if (bytes[i] == ';') {
                values.push_back(0);
            } else if (bytes[i] != '?') {
                values.back() = values.back() * 10 + (bytes[i] - '0');
            }
            ++i;
        }
        if (i < bytes.size() && bytes[i] == 'H') {
            // Positions count from 1, and a missing or zero one means 1: "3;11H" gives row 2,
            // column 10, while a bare "H" gives 0, 0.
            row_ = std::max(values[0], 1) - 1;
            column_ = values.size() > 1 ? std::max(values[1], 1) - 1 : 0;
        }
        return i + 1;
    }

    size_t Dcs(std::string_view bytes, size_t i) {
        while (i < bytes.size() && bytes[i] != 'q' && bytes[i] != '\x1b') {
            ++i;
        }
        // No image starts here. An ESC is left unread so that Feed can take it as the start of the
        // next sequence.
        if (i >= bytes.size() || bytes[i] != 'q') {
            return i;
        }
        ++i;
        ++images_;
        // Registers last for one image only, so a colour selected without being defined in the
        // same image paints black.
        uint32_t registers[256] = {};
        int colour = 0;
        int x = 0;
        int band = 0;
        const int left = column_ * cell_width_;
        const int top = row_ * cell_height_;
        const auto number = [&](size_t& at) {
            int value = 0;
            while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9') {
                value = value * 10 + (bytes[at] - '0');
                ++at;
            }
            return value;
        };
        while (i < bytes.size()) {
            const char c = bytes[i];
            if (c == '\x1b') {
                // Skips the two bytes of the string terminator, ESC and a backslash.
                return i + 2;
            }
            if (c == '"') {
                ++i;
                while (i < bytes.size() &&
                       ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';')) {
                    ++i;
                }
            } else if (c == '#') {
                ++i;
                // A number alone selects the register; with parameters after it, as in
                // "#6;2;67;33;0", it is defined as well.
                colour = number(i) & 0xFF;
                if (i < bytes.size() && bytes[i] == ';') {
                    ++i;
                    const int kind = number(i);
                    int channel[3] = {};
                    for (int& value : channel) {
                        if (i < bytes.size() && bytes[i] == ';') {
                            ++i;
                            value = number(i);
                        }
                    }
                    // Kind 2 is RGB in percent, the only colour space read here.
                    if (kind != 2) {
                        malformed_ = true;
                    }
                    const auto byte = [](int percent) {
                        // Rounds to the nearest: 67 percent gives 17135 / 100 = 171, or 0xAB.
                        return static_cast<uint32_t>((percent * 255 + 50) / 100);
                    };
                    registers[colour] =
                        byte(channel[0]) << 16 | byte(channel[1]) << 8 | byte(channel[2]);
                }
            } else if (c == '$') {
                // Back to the left edge of the same band, so another colour can be laid over it.
                x = 0;
                ++i;
            } else if (c == '-') {
                x = 0;
                band += 6;
                ++i;
            } else if (c == '!') {
                ++i;
                const int count = number(i);
                if (i < bytes.size()) {
                    // "!5~" paints five full columns and moves x on by five.
                    Paint(left + x, top + band, bytes[i], count, registers[colour]);
                    x += count;
                    ++i;
                }
            } else if (c >= '?' && c <= '~') {
                Paint(left + x, top + band, c, 1, registers[colour]);
                ++x;
                ++i;
            } else {
                malformed_ = true;
                ++i;
            }
        }
        return i;
    }

    void Paint(int x, int y, char sixel, int count, uint32_t rgb) {
        // Bit 0 is the top pixel: '@' sets only that one, '~' all six, and '?' none, leaving what
        // was there.
        const int bits = sixel - '?';
        for (int dx = 0; dx < count; ++dx) {
            for (int bit = 0; bit < 6; ++bit) {
                if ((bits >> bit & 1) == 0) {
                    continue;
                }
                const int px = x + dx;
                const int py = y + bit;
                // Only set bits get here, so blank sixels may pass the edge without being marked
                // malformed.
                if (px < 0 || py < 0 || px >= width_ || py >= height_) {
                    malformed_ = true;
                    continue;
                }
                pixels_[static_cast<size_t>(py) * static_cast<size_t>(width_) +
                        static_cast<size_t>(px)] = rgb;
                first_row_ = std::min(first_row_, py);
                end_row_ = std::max(end_row_, py + 1);
                first_column_ = std::min(first_column_, px);
                end_column_ = std::max(end_column_, px + 1);
            }
        }
    }

    int width_;
    int height_;
    int cell_width_;
    int cell_height_;
    std::vector<uint32_t> pixels_;
    int row_ = 0;
    int column_ = 0;
    int images_ = 0;
    int first_row_ = 1 << 30;
    int end_row_ = 0;
    int first_column_ = 1 << 30;
    int end_column_ = 0;
    bool malformed_ = false;
};

} // namespace host::terminal::test
