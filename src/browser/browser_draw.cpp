// Drawing the list: the names of the rows shown (character bytes only, the cells keep the
// list's colours) and the bar (attribute bytes only).
#include "browser/browser_steps.h"
#include "machine/bios.h"
#include "ui/screen_cells.h"

namespace browser {
namespace {

constexpr char kContinuation = static_cast<char>(0xAF); // », in the last cell of a cut name

} // namespace

std::string NameCells(const BrowserEntry& entry) {
    std::string cells = entry.name;
    if (cells.size() > kNameCells) {
        const bool keeps_backslash = entry.kind == EntryKind::Directory;
        cells.resize(kNameCells);
        if (keeps_backslash) {
            cells[kNameCells - 2] = kContinuation;
            cells[kNameCells - 1] = '\\';
        } else {
            cells[kNameCells - 1] = kContinuation;
        }
    }
    cells.resize(kNameCells, '\0');
    return cells;
}

void DrawEntries(const FileBrowser& browser) {
    size_t index = browser.firstShown;
    for (int row = browser.listTop; row <= browser.listBottom && index < browser.entries.size();
         ++row, ++index) {
        const std::string cells = NameCells(browser.entries[index]);
        for (int k = 0; k < kNameCells; ++k) {
            ui::VideoPokeByte(ui::CellOffset(browser.listLeft + 1 + k, row),
                              static_cast<uint8_t>(cells[static_cast<size_t>(k)]));
        }
    }
}

int BarRow(const FileBrowser& browser) {
    return browser.barOffset / static_cast<int>(machine::kRowBytes) + 1;
}

int16_t RowOffset(int row) {
    return static_cast<int16_t>((row - 1) * static_cast<int>(machine::kRowBytes));
}

void PaintBarRow(const FileBrowser& browser, int row, ui::TextAttr attr) {
    for (int column = browser.listLeft; column <= browser.listRight; ++column) {
        ui::VideoPokeByte(ui::AttrOffset(column, row), attr);
    }
}

} // namespace browser
