// The main screen: the frame, the title bar with the centred title, the message box with its
// lines (or three lines and today's date), the panel of four buttons with their click regions,
// the separator and the 21 commands.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "machine/dos/dos.h"
#include "main_screen/main_screen.h"
#include "ui/boxes.h"
#include "ui/mouse.h"
#include "ui/regions.h"
#include "ui/screen_cells.h"

namespace shell {
namespace {

constexpr int kTitleRow = 2;
constexpr int kTitleBarCells = 78;
constexpr int kTitleCentre = 41;
constexpr int kPanelLabelColumn = 62;
constexpr int kPanelFirstRow = 4;
constexpr int kSeparatorRow = 9;
constexpr uint8_t kSeparatorChar = 0xC4; // ─

// The message lines' console window, inside the message box.
constexpr int kMessageLeft = 5;
constexpr int kMessageTop = 4;
constexpr int kMessageRight = 56;
constexpr int kMessageBottom = 8;
constexpr int kMessageWidth = kMessageRight - kMessageLeft + 1;

constexpr std::array<const char*, 4> kPanelLabels = {"~Configure", "~DOS shell", "~Help", "~Quit"};
constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonths = {"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};

bool IsConsoleControl(char ch) { return ch == '\a' || ch == '\b' || ch == '\n' || ch == '\r'; }

// Writes a message line at the cursor of the message window. A line holds up to 53 characters
// but the window is 52 wide: the console would wrap the last one into the next row (for the
// fourth line, onto the box's bottom border) and the clear would then wipe that row. So the line
// is cut at the window's width, and a full row is not cleared after. A control character that
// the console would act on (bell, backspace, line feed, return) is shown as its glyph instead.
void WriteMessageLine(machine::Console& con, std::string_view line) {
    const std::string_view shown = line.substr(0, static_cast<size_t>(kMessageWidth));
    for (const char ch : shown) {
        if (IsConsoleControl(ch)) {
            const int column = con.WhereX();
            const int row = con.WhereY();
            ui::VideoPokeCell(
                ui::CellOffset(kMessageLeft + column - 1, kMessageTop + row - 1),
                static_cast<uint16_t>(con.TextAttr() << 8 | static_cast<uint8_t>(ch)));
            con.GotoXY(column + 1, row);
        } else {
            con.Write(std::string_view(&ch, 1));
        }
    }
    if (shown.size() < static_cast<size_t>(kMessageWidth)) {
        con.ClrEol();
    }
}

void DrawTitle(const MenuState& state) {
    const ScreenColours& colours = state.menu.screenColours;
    for (int k = 0; k < kTitleBarCells; ++k) {
        ui::VideoPokeCell(ui::CellOffset(2 + k, kTitleRow),
                          static_cast<uint16_t>(colours.titleBarColour << 8));
    }
    // A damaged title without its zero is cut to the bar, so that it stays inside the frame.
    const std::string title(state.menu.title.View().substr(0, kTitleBarCells));
    const int length = static_cast<int>(title.size());
    ui::Tk().machine.Con().GotoXY(kTitleCentre - length / 2, kTitleRow);
    ui::PutHotText(title.c_str(), -1);
}

void DrawMessages(const MenuState& state) {
    machine::Machine& pc = ui::Tk().machine;
    machine::Console& con = pc.Con();
    const MenuBlock& menu = state.menu;
    const auto& colours = menu.screenColours.messageColours;
    con.Window(kMessageLeft, kMessageTop, kMessageRight, kMessageBottom);
    const int lines = menu.messageLines[3].Empty() ? 3 : 4;
    for (int k = 0; k < lines; ++k) {
        const auto index = static_cast<size_t>(k);
        con.GotoXY(1, k + 1);
        con.SetTextAttr(colours[index]);
        WriteMessageLine(con, menu.messageLines[index].View());
    }
    if (lines == 3) {
        const machine::DosDate date = pc.DosServices().GetDate();
        con.SetTextAttr(colours[3]);
        con.GotoXY(1, 4);
        con.Printf(" %s, %s %d, %d.", kWeekdays[std::min<size_t>(date.weekday, 6)],
                   kMonths[std::clamp<size_t>(date.month, 1, 12) - 1], date.day, date.year);
        con.ClrEol();
    }
    con.Window(1, 1, 80, 25);
}

void DrawPanel(MenuState& state) {
    const ScreenColours& colours = state.menu.screenColours;
    machine::Console& con = ui::Tk().machine.Con();
    ui::Tk().HotkeyColour = colours.panelLetterColour;
    for (size_t k = 0; k < kPanelLabels.size(); ++k) {
        const auto row = static_cast<uint8_t>(kPanelFirstRow + static_cast<int>(k));
        con.GotoXY(kPanelLabelColumn, row);
        ui::PutHotText(kPanelLabels[k], colours.panelTextColour);
        ui::RegionInit(state.panelButtons[k], row, row, 61, 76, ui::REGION_HIGHLIGHT,
                       colours.panelSelectionBar.Get());
    }
}

} // namespace

void DrawMainScreen(MenuState& state) {
    machine::Machine& pc = ui::Tk().machine;
    const ScreenColours& colours = state.menu.screenColours;
    ui::MouseHide();
    pc.Con().TextMode(3);
    ui::DrawBox(1, 25, 1, 80, colours.frameColour, ui::BOX_DOUBLE);
    DrawTitle(state);
    pc.BiosScrollUp(0, colours.backgroundColour, 2, 1, 23, 78);
    ui::DrawBox(3, 8, 4, 57, colours.messageFrameColour, ui::BOX_DOUBLE);
    ui::DrawBox(3, 8, 60, 77, colours.panelFrameColour, ui::BOX_DOUBLE);
    DrawMessages(state);
    DrawPanel(state);
    pc.Con().GotoXY(2, kSeparatorRow);
    ui::PutHotText(ui::FillString(kSeparatorChar, kTitleBarCells), colours.separatorColour);
    for (int i = 0; i < kCommandCount; ++i) {
        DrawCommand(state, i);
    }
    state.selected = 0;
    state.selectionShown = 0;
    pc.Con().SetCursorMode(machine::CursorMode::Hidden);
    ui::MouseShowTimes(100);
}

} // namespace shell
