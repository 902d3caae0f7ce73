// Moving the bar. A move of n entries is worked out at once rather than one entry at a time:
// the bar goes as far as the window lets it and the rest scrolls the list, so that PgDn, End
// and type-to-jump cost the same in a directory of 100,000 names as in one of ten. A redraw
// repaints the names only when the list scrolled, else just the two bar rows.
#include <algorithm>

#include "browser/browser_steps.h"
#include "machine/bios.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"

namespace browser {
namespace {

constexpr char kDriveMark = '[';

// The bar's place counted from listTop, and the last place it can take.
size_t BarIndex(const FileBrowser& browser) {
    return static_cast<size_t>(BarRow(browser) - browser.listTop);
}
size_t LastPlace(const FileBrowser& browser) {
    return static_cast<size_t>(browser.listBottom - browser.listTop);
}

void SetBarIndex(FileBrowser& browser, size_t index) {
    browser.barOffset = RowOffset(browser.listTop + static_cast<int>(index));
}

// Moves the selection by n entries, stopping at either end, without drawing.
void Step(FileBrowser& browser, int64_t n) {
    size_t bar = BarIndex(browser);
    if (n < 0) {
        const size_t k = std::min(static_cast<size_t>(-n), browser.selectedEntry);
        const size_t up = std::min(k, bar);
        browser.selectedEntry -= k;
        browser.firstShown -= k - up;
        bar -= up;
    } else if (n > 0) {
        const size_t last = browser.entries.size() - 1;
        const size_t k = std::min(static_cast<size_t>(n), last - browser.selectedEntry);
        const size_t down = std::min(k, LastPlace(browser) - bar);
        browser.selectedEntry += k;
        browser.firstShown += k - down;
        bar += down;
    }
    SetBarIndex(browser, bar);
}

void Home(FileBrowser& browser) {
    browser.selectedEntry = 0;
    browser.firstShown = 0;
    SetBarIndex(browser, 0);
}

void End(FileBrowser& browser) {
    const size_t last = browser.entries.size() - 1;
    const size_t steps = std::min(last, LastPlace(browser));
    browser.firstShown = last - steps;
    browser.selectedEntry = last;
    SetBarIndex(browser, steps);
}

int FirstCharacter(const BrowserEntry& entry) {
    return ui::UpperKey(static_cast<uint8_t>(entry.name.front()));
}

// The first entry whose name begins with `key` or a later character, else the last entry. The
// names before the drives are in case-blind order, so their first characters rise; the drives
// all begin with "[".
size_t JumpTarget(const FileBrowser& browser, ui::KeyCode key) {
    const auto& entries = browser.entries;
    const auto drives = std::partition_point(
        entries.begin(), entries.end(), [](const auto& e) { return e.kind != EntryKind::Drive; });
    const auto found = std::partition_point(
        entries.begin(), drives, [key](const auto& e) { return FirstCharacter(e) < key; });
    if (found != drives) {
        return static_cast<size_t>(found - entries.begin());
    }
    if (drives != entries.end() && kDriveMark >= key) {
        return static_cast<size_t>(drives - entries.begin());
    }
    return entries.size() - 1;
}

void Redraw(const FileBrowser& browser, size_t old_first, int16_t old_bar) {
    if (browser.firstShown == old_first && browser.barOffset == old_bar) {
        return;
    }
    ui::MouseHide();
    if (browser.firstShown != old_first) {
        DrawEntries(browser);
    }
    if (browser.barOffset != old_bar) {
        PaintBarRow(browser, old_bar / static_cast<int>(machine::kRowBytes) + 1, browser.listAttr);
        PaintBarRow(browser, BarRow(browser), browser.barAttr);
    }
    ui::MouseShow();
}

} // namespace

void MoveBrowserBar(FileBrowser& browser, int64_t n) {
    if (browser.entries.empty()) {
        return;
    }
    const size_t old_first = browser.firstShown;
    const int16_t old_bar = browser.barOffset;
    Step(browser, n);
    Redraw(browser, old_first, old_bar);
}

void JumpBrowserBar(FileBrowser& browser, ui::KeyCode key) {
    if (browser.entries.empty()) {
        return;
    }
    const size_t old_first = browser.firstShown;
    const int16_t old_bar = browser.barOffset;
    if (key == ui::kKeyEnd) {
        End(browser);
    } else {
        Home(browser);
        if (key != ui::kKeyHome) {
            Step(browser, static_cast<int64_t>(JumpTarget(browser, ui::UpperKey(key))));
        }
    }
    Redraw(browser, old_first, old_bar);
}

} // namespace browser
