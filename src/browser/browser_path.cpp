// The path field under the list. A path too long for it loses leading directory names (shown as
// "...\"), and a last name longer than the field itself shows its end, so that nothing is ever
// written past the field's pathWidth + 1 cells.
#include "browser/browser_steps.h"
#include "ui/screen_cells.h"

namespace browser {
namespace {

constexpr std::string_view kElided = "...\\";
constexpr size_t kDrivePrefix = 3; // "D:\"
// Below this many free cells the drive is left out before the "...\".
constexpr size_t kRoomForDrive = 6;

} // namespace

std::string ShownPath(std::string_view path, int width) {
    const auto field = static_cast<size_t>(width);
    if (path.size() <= field) {
        return std::string(path);
    }
    const size_t keep = field - kElided.size();
    std::string_view rest = path.substr(kDrivePrefix);
    while (rest.size() > keep) {
        const size_t slash = rest.find('\\');
        if (slash == std::string_view::npos) {
            rest.remove_prefix(rest.size() - keep); // the end of a last name too long to show
            break;
        }
        rest.remove_prefix(slash + 1);
    }
    std::string shown;
    if (field - rest.size() > kRoomForDrive) {
        shown = path.substr(0, kDrivePrefix);
    }
    shown += kElided;
    shown += rest;
    return shown;
}

void ShowPath(const FileBrowser& browser) {
    std::string shown = ShownPath(browser.currentPath, browser.pathWidth);
    if (shown.size() > kDrivePrefix) {
        shown += '\\';
    }
    const auto cells = static_cast<size_t>(browser.pathWidth) + 1;
    shown.resize(cells, ' ');
    for (size_t k = 0; k < cells; ++k) {
        ui::VideoPokeByte(ui::CellOffset(browser.pathColumn + static_cast<int>(k), browser.pathRow),
                          static_cast<uint8_t>(shown[k]));
    }
}

} // namespace browser
