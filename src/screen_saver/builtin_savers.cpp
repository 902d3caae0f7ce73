#include "screen_saver/builtin_savers.h"

#include <algorithm>

#include "machine/machine.h"
#include "ui/screen_cells.h"

namespace shell {
namespace {

constexpr int kScreenCells = 2000;
constexpr int kScreenBytes = 4000;
constexpr int kBlanksPerPass = 5;
// Any character, foreground 0..15, background black.
constexpr int kAsciiCellValues = 4095;
// The wait after each Ascii pass. On the host an unpaced pass would repeat millions of times a
// second; a millisecond keeps the look of a twinkling screen and the keys and mouse still end
// the saver at once.
constexpr uint32_t kAsciiPassMs = 1;

constexpr int kColumns = 80;
constexpr int kTitleRows = 24; // the second title goes on the row below the first
// The longest title that still leaves column 1 or more for its start.
constexpr int kWidestPlacement = kColumns - 2;
constexpr int kForegrounds = 15; // 1..15: never black on black
constexpr int kBackgrounds = 8;
constexpr int kBackgroundOdds = 3; // one pass in three on a coloured background
constexpr uint32_t kStringShowMs = 700;

void PlaceCursor(int column, int row) {
    machine::Pc().BiosSetCursorPosition(static_cast<uint8_t>(row - 1),
                                        static_cast<uint8_t>(column - 1));
}

void PutAt(int column, int row, const char* text, int16_t attr) {
    PlaceCursor(column, row);
    ui::PutHotText(text, attr);
}

} // namespace

void AsciiPass(RandomGenerator& random) {
    const auto cell = static_cast<uint16_t>(random.Random(kAsciiCellValues));
    const auto at = static_cast<uint16_t>(random.Random(kScreenCells) * 2);
    ui::VideoPokeCell(at, cell);
    for (int i = 0; i < kBlanksPerPass; ++i) {
        ui::VideoPokeCell(static_cast<uint16_t>(random.Random(kScreenBytes)), 0);
    }
    machine::Pc().Delay(kAsciiPassMs);
}

void StringPass(RandomGenerator& random, const std::string& first, const std::string& second,
                int width) {
    const int reach = std::min(width, kWidestPlacement);
    int column = 0;
    do {
        column = random.Random(kColumns) - reach;
    } while (column < 1);
    const int row = random.Random(kTitleRows) + 1;
    const int foreground = random.Random(kForegrounds) + 1;
    int background = 0;
    if (random.Random(kBackgroundOdds) == 0) {
        do {
            background = random.Random(kBackgrounds);
        } while (background == foreground);
    }
    const auto colour = static_cast<int16_t>(background << 4 | foreground);
    PutAt(column, row, first.c_str(), colour);
    PutAt(column, row + 1, second.c_str(), colour);
    machine::Pc().Delay(kStringShowMs);
    PutAt(column, row + 1, ui::FillString(' ', width), 0);
    PutAt(column, row, ui::FillString(' ', width), 0);
}

} // namespace shell
