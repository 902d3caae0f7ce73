/*
 * Pokes texts and colour samples straight into screen cells, picks the focus mark texts and reads
 * typed numbers. The functions share no changing state and do not check positions themselves.
 */
#include "config/setting_values.h"

#include <array>

#include "ui/screen_cells.h"

namespace config {
namespace {

constexpr uint8_t kDiamond = 4;
constexpr int kSampleCells = 4;

// Characters 16 and 17 are the triangles, 175 and 174 the guillemets.
constexpr std::array<const char*, 4> kMarks = {"None ", "\x10   \x11", "\xAF   \xAE", ">   <"};

} // namespace

void WriteValue(int column, int row, const char* text, ui::TextAttr colour) {
    for (int i = 0; text[i] != '\0'; ++i) {
        // Without the uint8_t cast a character such as 0xAF would be negative where char is
        // signed, and its sign bits would overwrite the colour.
        const auto cell = static_cast<uint16_t>(colour << 8 | static_cast<uint8_t>(text[i]));
        ui::VideoPokeCell(ui::CellOffset(column + i, row), cell);
    }
}

void ColourSample(int column, int row, ui::TextAttr colour) {
    for (int i = 0; i < kSampleCells; ++i) {
        ui::VideoPokeCell(ui::CellOffset(column + i, row),
                          static_cast<uint16_t>(colour << 8 | kDiamond));
    }
}

const char* FocusMarksText(uint8_t selectionChars) { return kMarks[selectionChars & 0x03]; }

uint16_t ParseTypedNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    uint32_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Masking at every digit keeps the product far below 32 bits: 70000 becomes 4464.
        value = (value * 10 + static_cast<uint32_t>(text[i] - '0')) & 0xFFFFu;
    }
    // A minus sign gives the two's complement: -5 becomes 65531, and the mask turns -0 into 0.
    return static_cast<uint16_t>(negative ? (0x10000u - value) & 0xFFFFu : value);
}

} // namespace config
