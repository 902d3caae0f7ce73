/*
 * Runs a directory list in a window until a file is chosen or Esc ends it. OpenBrowser lays out
 * the box and probes the drives but reads no directory; RunBrowser reads one if the list is empty,
 * then turns keys and mouse hits into bar moves, directory changes or a result. Everything passes
 * through one FileBrowser, whose entries outlive RunBrowser so that the selection can still be
 * asked for. CloseBrowser comes last, as it empties the list.
 */
#include "browser/file_browser.h"

#include <algorithm>
#include <optional>

#include "browser/browser_steps.h"
#include "machine/bios.h"
#include "machine/dos/dos.h"
#include "machine/machine.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"

namespace browser {
namespace {

// Left button, hit at the press and on every pass while it is held, the press begun inside.
constexpr uint16_t kBrowserRegionFlags = 0x340;
// Holding the button on a border scrolls one entry per this many milliseconds.
constexpr uint32_t kArrowPaceMs = 15;
// ShownPath subtracts the four characters of "...\" from the width in unsigned arithmetic, so a
// width below 4 would wrap round; this minimum keeps clear of that.
constexpr int kMinPathWidth = 15;
constexpr uint8_t kCtrlHeld = 0x04; // bit 2 of the BIOS shift flags
constexpr const char* kTitle = " Browse ";

machine::Dos& DosServices() { return machine::Pc().DosServices(); }

// Selects each drive and asks which one is current: a drive exists if the selection took. The
// starting drive is restored afterwards, since the first read lists whatever drive is current.
void FindDrives(FileBrowser& browser) {
    machine::Dos& dos = DosServices();
    const uint8_t start = dos.GetCurrentDrive();
    for (uint8_t drive = 0; drive < machine::kDriveCount; ++drive) {
        dos.SetCurrentDrive(drive);
        browser.driveExists[drive] = dos.GetCurrentDrive() == drive ? 1 : 0;
    }
    dos.SetCurrentDrive(start);
}

// Moves into a directory of the list, relative to the current one. A directory that cannot be
// searched (no permission to list it) is left again at once, as a failed change: the list is
// read from the unchanged directory instead of showing an empty one with no way back but the
// drives.
void EnterDirectory(FileBrowser& browser, const std::string& name) {
    // A copy, because ReadDirectory overwrites currentPath even when the search then fails.
    const std::string previous = browser.currentPath;
    DosServices().ChangeDirectory(name); // a failed change leaves the directory as it was
    if (!ReadDirectory(browser)) {
        DosServices().ChangeDirectory(previous);
        ReadDirectory(browser);
    }
}

void Choose(FileBrowser& browser, std::optional<ui::KeyCode>& result) {
    if (browser.entries.empty()) {
        return;
    }
    // This reference dies as soon as a directory or drive is read, because ReadDirectory frees the
    // entries. Both calls below therefore pass copies: "SUB\" goes on as "SUB", and "[C:]" as the
    // letter C.
    const BrowserEntry& entry = browser.entries[browser.selectedEntry];
    switch (entry.kind) {
    case EntryKind::Directory: {
        EnterDirectory(browser, entry.name.substr(0, entry.name.size() - 1));
        break;
    }
    case EntryKind::Drive:
        SelectDrive(browser, entry.name[1]);
        break;
    case EntryKind::File:
        result = ui::kKeyEnter;
        break;
    }
}

// The pointer's row counted from 1, as BarRow counts, so the two can be subtracted: y = 0 is row
// 1.
int PointerRow() {
    uint16_t buttons = 0;
    int16_t x = 0;
    int16_t y = 0;
    ui::MouseCurrent(buttons, x, y);
    return y / machine::kMousePixelsPerCell + 1;
}

// What the mouse makes of this pass, given the key read.
ui::KeyCode MouseKey(FileBrowser& browser, ui::KeyCode key) {
    if (ui::WindowClickedOutside(browser.browserWindow) != 0) {
        key = ui::kKeyEsc;
    }
    if ((browser.flags & kArrowRegions) != 0) {
        if (ui::RegionClick(browser.upRegion) != 0) {
            key = ui::kKeyUp;
        }
        if (ui::RegionClick(browser.downRegion) != 0) {
            key = ui::kKeyDown;
        }
        if (key == ui::kKeyUp || key == ui::kKeyDown) {
            machine::Pc().Delay(kArrowPaceMs);
        }
    }
    if (ui::RegionClick(browser.listRegion) != 0) {
        // With the bar on row 5 and the pointer on row 8 this moves by 3. Below the end of a short
        // list the bar stops at the last entry, so a double click counts only if the bar reached
        // the pointer's row.
        MoveBrowserBar(browser, PointerRow() - BarRow(browser));
        if (ui::Tk().MouseState.doubleClick != 0 && PointerRow() == BarRow(browser)) {
            key = ui::kKeyEnter;
            // the release of the double click is not a press on whatever comes next
            ui::WaitForRelease();
        }
    }
    return key;
}

void ActOnKey(FileBrowser& browser, ui::KeyCode key, std::optional<ui::KeyCode>& result) {
    // One less than the rows shown, so a full page scroll keeps one entry in view: rows 4 to 18
    // show 15 names and a page is 14.
    const int page = browser.listBottom - browser.listTop;
    switch (key) {
    case ui::kKeyEnter:
        Choose(browser, result);
        return;
    case ui::kKeyEsc:
        result = ui::kKeyEsc;
        return;
    case ui::kKeyF1:
        if (browser.browserHelpTopic != -1) {
            ui::OpenHelpPage(browser.browserHelpTopic);
        }
        return;
    case ui::kKeyUp:
        MoveBrowserBar(browser, -1);
        return;
    case ui::kKeyDown:
        MoveBrowserBar(browser, 1);
        return;
    case ui::kKeyPgUp:
        MoveBrowserBar(browser, -page);
        return;
    case ui::kKeyPgDn:
        MoveBrowserBar(browser, page);
        return;
    case ui::kKeyHome:
    case ui::kKeyEnd:
        JumpBrowserBar(browser, key);
        return;
    default:
        break;
    }
    // Control codes 1 to 26 become letters by adding 64, so 3 gives 67, "C". Ctrl must really be
    // down because keys such as Tab share these codes.
    if (key >= 1 && key <= 26 && (ui::ShiftFlags() & kCtrlHeld) != 0) {
        SelectDrive(browser, static_cast<char>(key + 64));
    } else if (key >= 32 && key <= 128) {
        JumpBrowserBar(browser, key);
    }
}

} // namespace

void OpenBrowser(FileBrowser& browser, int top, int bottom, int left, int right,
                 ui::TextAttr frameAttr, ui::TextAttr innerAttr, ui::TextAttr barAttr,
                 int16_t helpTopic) {
    browser.listAttr = innerAttr;
    browser.barAttr = barAttr;
    browser.browserHelpTopic = helpTopic;
    browser.flags = 0;
    browser.listTop = static_cast<uint8_t>(top + 1);
    browser.listBottom = static_cast<uint8_t>(bottom - 2);
    browser.listLeft = static_cast<uint8_t>(left + 3);
    browser.listRight = static_cast<uint8_t>(right - 3);
    // Must name a list row before the first read, since ReadDirectory starts by repainting the row
    // that BarRow derives from this offset.
    browser.barOffset = RowOffset(browser.listTop);
    ui::RegionInit(browser.listRegion, browser.listTop, browser.listBottom,
                   static_cast<uint8_t>(browser.listLeft - 1),
                   static_cast<uint8_t>(browser.listRight + 1), kBrowserRegionFlags, 0);
    browser.fileMask = "*.*";
    browser.pathColumn = static_cast<uint8_t>(left + 3);
    browser.pathRow = static_cast<uint8_t>(bottom - 1);
    // With left 10 and right 40 the width is 25; ShowPath writes one cell more, columns 13 to 38.
    browser.pathWidth = static_cast<uint8_t>(std::max(right - left - 5, kMinPathWidth));
    ui::DialogWindowOpen(browser.browserWindow, top, bottom, left, right, frameAttr, innerAttr,
                         kTitle);
    const auto arrow_left = static_cast<uint8_t>(left + 2);
    const auto arrow_right = static_cast<uint8_t>(right - 2);
    ui::RegionInit(browser.upRegion, static_cast<uint8_t>(top), static_cast<uint8_t>(top),
                   arrow_left, arrow_right, kBrowserRegionFlags, 0);
    ui::RegionInit(browser.downRegion, static_cast<uint8_t>(bottom), static_cast<uint8_t>(bottom),
                   arrow_left, arrow_right, kBrowserRegionFlags, 0);
    browser.flags |= kArrowRegions;
    FindDrives(browser);
    // Leaves the list empty, which is what makes RunBrowser read the current directory.
    FreeEntries(browser);
}

void SelectDrive(FileBrowser& browser, char letter) {
    // Checked before the letter becomes an index: "C" gives 2, while a lower-case letter is
    // ignored.
    if (letter < 'A' || letter > 'Z') {
        return;
    }
    const auto drive = static_cast<uint8_t>(letter - 'A');
    if (browser.driveExists[drive] == 0) {
        return;
    }
    machine::Dos& dos = DosServices();
    dos.SetCurrentDrive(drive);
    if (dos.GetCurrentDrive() == drive) {
        ReadDirectory(browser);
    }
}

ui::KeyCode RunBrowser(FileBrowser& browser) {
    if (browser.entries.empty()) {
        ReadDirectory(browser);
    }
    std::optional<ui::KeyCode> result;
    while (!result) {
        ui::KeyCode key = ui::PollKey();
        if (ui::MouseButtons() != 0) {
            key = MouseKey(browser, key);
        }
        if (key != ui::KEY_NONE) {
            ActOnKey(browser, key, result);
        }
    }
    ui::WindowClose(browser.browserWindow);
    return *result;
}

const std::string& BrowserPath(const FileBrowser& browser) { return browser.currentPath; }

// The name as listed: a directory keeps its backslash and a drive its brackets. Empty when there
// are no entries.
std::string BrowserSelection(const FileBrowser& browser) {
    if (browser.entries.empty()) {
        return {};
    }
    return browser.entries[browser.selectedEntry].name;
}

std::string BrowserHostPath(const FileBrowser& browser) {
    if (browser.entries.empty() || browser.entries[browser.selectedEntry].kind != EntryKind::File) {
        return {};
    }
    std::string dos_path = browser.currentPath;
    // A root path such as "C:\" already ends in a backslash; "C:\SUB" needs one before the name.
    if (!dos_path.ends_with('\\')) {
        dos_path += '\\';
    }
    dos_path += browser.entries[browser.selectedEntry].name;
    std::string host_path;
    if (DosServices().HostPathOf(dos_path, host_path) != machine::kDosOk) {
        return {};
    }
    return host_path;
}

void CloseBrowser(FileBrowser& browser) {
    FreeEntries(browser);
    ui::WindowFree(&browser.browserWindow, 0);
    ui::RegionFree(browser.listRegion);
    ui::RegionFree(browser.upRegion);
    ui::RegionFree(browser.downRegion);
}

} // namespace browser
