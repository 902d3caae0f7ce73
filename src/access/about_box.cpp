// The " About " box: four lines kept scrambled in the program's data, shown at a first start and
// on Alt+A. It stays at least 20 ticks (about 1.1 seconds) for a key and at most 100 (about 5.5
// seconds); a mouse button closes it at once.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "access/option_screens.h"
#include "access/program_version.h"
#include "machine/scrambled_text.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/screen_cells.h"
#include "ui/timer.h"
#include "ui/window.h"

namespace access_control {
namespace {

using machine::Scramble;
using machine::UnscrambleText;

constexpr int kTop = 7;
constexpr int kBottom = 19;
constexpr int kLeft = 16;
constexpr int kRight = 64;

// Ticks after opening: keys before this are dropped; past the last the box closes itself.
constexpr uint32_t kKeysIgnoredTicks = 20;
constexpr uint32_t kLongestTicks = 100;

constexpr uint8_t kAboutKey = 0xD7;

struct AboutLine {
    int column;
    int row;
    const uint8_t* record;
};

// The lines are 8, 13, 33 and 18 characters long, each centred on the window.
constexpr auto kName = Scramble("Ombrelin", kAboutKey);
constexpr auto kVersion = Scramble("1.0 for Linux", kAboutKey);
constexpr auto kPurpose = Scramble("Your commands, one keystroke away", kAboutKey);
constexpr auto kHint = Scramble("Press F1 for help.", kAboutKey);
// A record is the key, the characters and a zero.
static_assert(kName.size() == 8 + 2 && kVersion.size() == 13 + 2 && kPurpose.size() == 33 + 2 &&
              kHint.size() == 18 + 2);

// Whether a record's text begins with `prefix`; at compile time, so that no plain copy of the
// text reaches the program.
template <size_t N>
consteval bool RecordBeginsWith(const std::array<uint8_t, N>& record, std::string_view prefix) {
    if (prefix.size() + 2 > N) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (static_cast<uint8_t>(record[0] - record[i + 1]) != static_cast<uint8_t>(prefix[i])) {
            return false;
        }
    }
    return true;
}
// The version line names the version the Information box shows.
static_assert(RecordBeginsWith(kVersion, kProgramVersion));

const std::array<AboutLine, 4> kLines = {{
    {37, 10, kName.data()},
    {34, 12, kVersion.data()},
    {24, 14, kPurpose.data()},
    {32, 16, kHint.data()},
}};

// Characters only: the lines take the window's inner colour.
void WriteLine(const AboutLine& line) {
    const std::string text = UnscrambleText(line.record);
    for (size_t i = 0; i < text.size(); ++i) {
        ui::VideoPokeByte(ui::CellOffset(line.column + static_cast<int>(i), line.row),
                          static_cast<uint8_t>(text[i]));
    }
}

// Counts the ticks since the box opened; the BIOS count going back (its midnight wrap) counts
// as one tick, so the box neither closes early nor stays for ever.
class TickCounter {
public:
    uint32_t Elapsed() {
        const uint32_t now = ui::ReadTicks();
        elapsed_ += now >= last_ ? now - last_ : 1;
        last_ = now;
        return elapsed_;
    }
    // The tick count at which Elapsed reaches `elapsed`, counting from the last read.
    uint32_t TickAt(uint32_t elapsed) const { return last_ + (elapsed - elapsed_); }

private:
    uint32_t last_ = ui::ReadTicks();
    uint32_t elapsed_ = 0;
};

} // namespace

void ShowAbout(shell::MenuState& state) {
    const shell::WindowColours& colours = state.menu.windowColours;
    ui::Window window;
    ui::DialogWindowOpen(window, kTop, kBottom, kLeft, kRight, colours.borderColour,
                         colours.text1Colour, " About ");
    ui::MouseHide();
    for (const AboutLine& line : kLines) {
        WriteLine(line);
    }
    ui::MouseShow();
    ui::MouseShowTimes(5);

    TickCounter ticks;
    for (;;) {
        const uint32_t elapsed = ticks.Elapsed();
        if (elapsed > kLongestTicks) {
            break;
        }
        ui::IdleUntilTick(ticks.TickAt(kLongestTicks + 1)); // keys and clicks come as input
        if (ui::PollKey() != ui::KEY_NONE && elapsed > kKeysIgnoredTicks) {
            break;
        }
        if (ui::MouseButtons() != 0) {
            break;
        }
    }

    ui::WindowClose(window);
    ui::WaitForRelease();
    ui::FlushKeys();
    ui::WindowFree(&window, 0);
}

} // namespace access_control
