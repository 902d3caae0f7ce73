#include "host/terminal/sixel_encoder.h"

#include <algorithm>
#include <vector>

namespace host::terminal {
namespace {

constexpr int kColours = 16;
constexpr int kBand = 6; // pixel rows in one line of sixels
// DCS with a 1:1 pixel aspect (P1 9) and pixels left unset kept as they are (P2 1), then the
// raster attributes' aspect 1:1 again for terminals that take it only from there.
constexpr const char* kStart = "\x1bP9;1;0q\"1;1";
constexpr const char* kEnd = "\x1b\\";
// A run this long or longer is sent as a repeat (!count char).
constexpr int kShortestRepeat = 4;

// A channel 0..255 as the nearest percent 0..100.
int Percent(uint32_t channel) { return static_cast<int>((channel * 100 + 127) / 255); }

void AppendNumber(int value, std::string& out) { out += std::to_string(value); }

void AppendRun(char sixel, int count, std::string& out) {
    if (count >= kShortestRepeat) {
        out += '!';
        AppendNumber(count, out);
        out += sixel;
    } else {
        out.append(static_cast<size_t>(count), sixel);
    }
}

} // namespace

void AppendSixel(const uint8_t* pixels, int width, int height, const std::array<uint32_t, 16>& rgb,
                 std::string& out) {
    if (width <= 0 || height <= 0) {
        return;
    }
    const auto columns = static_cast<size_t>(width);
    std::array<bool, kColours> used{};
    for (size_t i = 0; i < columns * static_cast<size_t>(height); ++i) {
        used[pixels[i] & 0x0Fu] = true;
    }
    out += kStart;
    for (int colour = 0; colour < kColours; ++colour) {
        if (!used[static_cast<size_t>(colour)]) {
            continue;
        }
        const uint32_t value = rgb[static_cast<size_t>(colour)];
        out += '#';
        AppendNumber(colour, out);
        out += ";2;";
        AppendNumber(Percent(value >> 16 & 0xFF), out);
        out += ';';
        AppendNumber(Percent(value >> 8 & 0xFF), out);
        out += ';';
        AppendNumber(Percent(value & 0xFF), out);
    }
    // bits[colour * width + x]: which of the band's six rows show `colour` at column x.
    std::vector<uint8_t> bits(columns * kColours);
    for (int band = 0; band < height; band += kBand) {
        std::fill(bits.begin(), bits.end(), uint8_t{0});
        std::array<int, kColours> last{}; // one past the last column that shows each colour
        const int rows = std::min(kBand, height - band);
        for (int row = 0; row < rows; ++row) {
            const uint8_t* line = pixels + static_cast<size_t>(band + row) * columns;
            const auto bit = static_cast<uint8_t>(1u << row);
            for (int x = 0; x < width; ++x) {
                const size_t colour = line[x] & 0x0Fu;
                bits[colour * columns + static_cast<size_t>(x)] |= bit;
                last[colour] = std::max(last[colour], x + 1);
            }
        }
        if (band > 0) {
            out += '-';
        }
        bool first = true;
        for (int colour = 0; colour < kColours; ++colour) {
            const int end = last[static_cast<size_t>(colour)];
            if (end == 0) {
                continue;
            }
            if (!first) {
                out += '$'; // back to the band's first column for the next colour
            }
            first = false;
            out += '#';
            AppendNumber(colour, out);
            const uint8_t* row_bits = bits.data() + static_cast<size_t>(colour) * columns;
            int x = 0;
            while (x < end) {
                const uint8_t value = row_bits[x];
                int run = 1;
                while (x + run < end && row_bits[x + run] == value) {
                    ++run;
                }
                AppendRun(static_cast<char>('?' + value), run, out);
                x += run;
            }
        }
    }
    out += kEnd;
}

} // namespace host::terminal
