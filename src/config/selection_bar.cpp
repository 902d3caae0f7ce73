/*
 * Edits one 16-bit selection-bar word, a text colour in the low byte with a mode flag above it, in
 * a small modal window. The constructor splits the word into colour and mode and draws the fixed
 * parts. The loop then reads keys, and clicks turned into the same key codes, changes those two
 * working values and redraws them after a change. Only Ok joins them again and writes the caller's
 * word, so leaving by Esc has nothing to undo. The destructor closes the window on either way out.
 */
#include "config/selection_bar.h"

#include <array>
#include <cstdint>

#include "config/setting_values.h"
#include "machine/machine.h"
#include "ui/colour_picker.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/push_button.h"
#include "ui/regions.h"
#include "ui/screen_cells.h"
#include "ui/toolkit.h"
#include "ui/window.h"

namespace config {
namespace {

// How the colour is applied to a highlighted row.
enum Mode : uint8_t { kFullColour, kBackgroundOnly, kForegroundOnly, kModeCount };

// All three names are 15 characters long, so writing one over another leaves no old letters
// behind.
constexpr std::array<const char*, kModeCount> kModeNames = {"Full Color     ", "Background Only",
                                                            "Foreground Only"};

constexpr uint8_t kDiamond = 4;
constexpr int kSampleCells = 10;
constexpr int kOkWidth = 14;
constexpr int kDrawn = 2; // the button mode bit that draws it at once
constexpr uint16_t kRegionFlags = ui::REGION_LEFT | ui::REGION_HIGHLIGHT;
// These two indexes follow the order in which the constructor adds the regions, colour row first;
// ReadKey compares the clicked region with them.
constexpr int kColourRegion = 0;
constexpr int kOptionRegion = 1;
constexpr int kMouseShows = 100;
constexpr uint8_t kHelpTopic = 13;

// Both mode bits set (a damaged word) read as foreground only; Ok stores bit 8 alone.
Mode ModeOf(uint16_t word) {
    if ((word & ui::COLOUR_FOREGROUND) != 0) {
        return kForegroundOnly;
    }
    return (word & ui::COLOUR_BACKGROUND) != 0 ? kBackgroundOnly : kFullColour;
}

// Sets at most one mode bit, so ModeOf reads the same mode back from the stored word.
uint16_t WordOf(ui::TextAttr colour, Mode mode) {
    const uint16_t bits = mode == kBackgroundOnly   ? ui::COLOUR_BACKGROUND
                          : mode == kForegroundOnly ? ui::COLOUR_FOREGROUND
                                                    : 0;
    return static_cast<uint16_t>(colour | bits);
}

class SelectionBar {
public:
    SelectionBar(shell::MenuState& state, shell::Le16& word, int x, int y);
    ~SelectionBar();
    // A copy would close and free the same window and regions a second time in its destructor.
    SelectionBar(const SelectionBar&) = delete;
    SelectionBar& operator=(const SelectionBar&) = delete;

    void Run();

private:
    void DrawValues();
    ui::KeyCode ReadKey();

    shell::MenuState& state_;
    // Held by reference, so the caller's word must outlive the dialog.
    shell::Le16& word_;
    int x_;
    int y_;
    ui::TextAttr colour_;
    Mode mode_;
    ui::HotkeyColourScope hotkey_colour_;
    ui::Window window_;
    ui::RegionList regions_;
    ui::PushButton ok_;
};

SelectionBar::SelectionBar(shell::MenuState& state, shell::Le16& word, int x, int y)
    : state_(state), word_(word), x_(x), y_(y), colour_(static_cast<ui::TextAttr>(word.Get())),
      mode_(ModeOf(word.Get())), hotkey_colour_(state.menu.windowColours.letterColour) {
    const shell::WindowColours& colours = state_.menu.windowColours;
    // Eight rows by 34 columns: Window Setup's corner (27, 13) gives rows 13 to 20 and columns 27
    // to 60.
    ui::DialogWindowOpen(window_, y_, y_ + 7, x_, x_ + 33, colours.borderColour,
                         colours.text1Colour, " Selection Bar ");
    machine::Console& con = machine::Pc().Con();
    con.GotoXY(x_ + 4, y_ + 2);
    ui::PutHotText("~Color:", -1);
    con.GotoXY(x_ + 4, y_ + 3);
    ui::PutHotText("O~ption:", -1);
    ui::RegionListInit(regions_);
    for (const int row : {y_ + 2, y_ + 3}) {
        ui::ScreenRegion region;
        // The colour 0 given here lasts only until the first DrawValues, which Run calls before it
        // reads any click.
        ui::RegionInit(region, static_cast<uint8_t>(row), static_cast<uint8_t>(row),
                       static_cast<uint8_t>(x_ + 3), static_cast<uint8_t>(x_ + 30), kRegionFlags,
                       0);
        ui::RegionListAdd(regions_, region);
    }
    ui::ButtonCreate(&ok_, x_ + 10, y_ + 5, kOkWidth, "~Ok", ui::Tk().ButtonLabelMode | kDrawn);
    ui::MouseShowTimes(kMouseShows);
}

SelectionBar::~SelectionBar() {
    ui::WindowClose(window_);
    ui::RegionListFree(regions_);
    ui::WindowFree(&window_, 0);
}

// Pressing on a row shows the bar as the word being built would draw it.
void SelectionBar::DrawValues() {
    ui::RegionListSetColour(regions_, WordOf(colour_, mode_));
    ui::MouseHide();
    // The colour goes into the high byte and the character into the low one: colour 0x1F gives the
    // cell 0x1F04. The sample shows the plain colour whichever mode is chosen.
    for (int i = 0; i < kSampleCells; ++i) {
        ui::VideoPokeCell(ui::CellOffset(x_ + 13 + i, y_ + 2),
                          static_cast<uint16_t>(colour_ << 8 | kDiamond));
    }
    WriteValue(x_ + 13, y_ + 3, kModeNames[mode_], state_.menu.windowColours.text2Colour);
    ui::MouseShow();
}

// A key, or a click as the key it stands for: the rows as their letters, the button as Enter
// and a click outside the window as Esc.
ui::KeyCode SelectionBar::ReadKey() {
    for (;;) {
        // Upper case lets a typed c or p match the cases in Run. A key goes before the mouse, and
        // a click that hits none of the targets below just polls again.
        const ui::KeyCode key = ui::UpperKey(ui::PollKey());
        if (key != ui::KEY_NONE) {
            return key;
        }
        if (ui::MouseButtons() == 0) {
            continue;
        }
        if (ui::ButtonClick(ok_) == 1) {
            return ui::kKeyEnter;
        }
        const int hit = ui::RegionListClick(regions_);
        if (hit == kColourRegion) {
            return 'C';
        }
        if (hit == kOptionRegion) {
            return 'P';
        }
        if (ui::WindowClickedOutside(window_) == 1) {
            return ui::kKeyEsc;
        }
    }
}

void SelectionBar::Run() {
    DrawValues();
    for (;;) {
        switch (ReadKey()) {
        case 'C':
        case ui::kKeyAltC:
            // The picker works on colour_ through the pointer; its result only decides whether the
            // row and the highlight are redrawn.
            if (ui::ColourPicker(&colour_, x_ + 13, y_ - 1) != 0) {
                DrawValues();
            }
            break;
        case 'P':
        case ui::kKeyAltP:
            // Steps through the modes and wraps from the last to the first: (2 + 1) % 3 = 0.
            mode_ = static_cast<Mode>((mode_ + 1) % kModeCount);
            DrawValues();
            break;
        case ui::kKeyEnter:
        case ui::kKeyAltO:
            word_.Set(WordOf(colour_, mode_));
            state_.menuModified = 1;
            return;
        case ui::kKeyEsc:
            return;
        case ui::kKeyF1:
            ui::OpenHelpPage(kHelpTopic);
            break;
        default:
            break;
        }
    }
}

} // namespace

void SelectionBarDialog(shell::MenuState& state, shell::Le16& word, int x, int y) {
    SelectionBar dialog(state, word, x, y);
    dialog.Run();
}

} // namespace config
