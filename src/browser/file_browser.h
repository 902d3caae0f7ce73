// The file browser: a modal " Browse " window listing the current directory's entries (the
// parent "..", sub-directories and files, in one case-blind order) and then one entry per
// existing drive, with a selection bar, the current path under the list, keyboard and mouse
// navigation and type-to-jump. Choosing a directory or a drive moves into it, choosing a file
// ends the browser. It works on the process's current drive and directory and leaves them where
// the user went.
//
// Names keep the host's exact spelling and length; the list shows what fits in its columns.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/dos/drive_table.h"
#include "ui/regions.h"
#include "ui/toolkit.h"
#include "ui/window.h"

namespace browser {

// The help page every caller gives the browser.
inline constexpr int16_t kBrowserHelpTopic = 46;

enum class EntryKind : uint8_t { File = 0, Directory = 1, Drive = 2 };

struct BrowserEntry {
    // Code page 437 as the host spells it, full length. A directory ends in a backslash; a
    // drive is "[D:]".
    std::string name;
    EntryKind kind = EntryKind::File;
};

// Flag bits.
inline constexpr uint8_t kArrowRegions = 0x02; // the top and bottom borders scroll the list

struct FileBrowser {
    uint8_t listTop = 0; // 1-based rows and columns
    uint8_t listBottom = 0;
    uint8_t listLeft = 0; // the selection bar's columns; names start one column in
    uint8_t listRight = 0;
    ui::TextAttr listAttr = 0;
    ui::TextAttr barAttr = 0;
    uint8_t pathColumn = 0;
    uint8_t pathRow = 0;
    uint8_t pathWidth = 15; // the path field covers pathWidth + 1 cells
    uint8_t flags = 0;
    std::string fileMask = "*.*";
    // "D:\" and the current directory of that drive, as the host spells it.
    std::string currentPath;
    std::array<uint8_t, machine::kDriveCount> driveExists{};
    int16_t barOffset = 0; // (bar row - 1) * 160
    int16_t browserHelpTopic = -1;
    // The list in its order; an entry's previous and next are its neighbours here, so that a
    // directory of 100,000 names is sorted once instead of inserted name by name.
    std::vector<BrowserEntry> entries;
    size_t selectedEntry = 0; // index of the entry under the bar
    size_t firstShown = 0;    // index of the entry on row listTop
    size_t entryBytes = 0;    // what the entries hold of the far heap
    ui::ScreenRegion listRegion;
    ui::ScreenRegion upRegion;
    ui::ScreenRegion downRegion;
    ui::Window browserWindow;
};

// Opens the window and finds the drives that exist; the list is read by the first RunBrowser.
void OpenBrowser(FileBrowser& browser, int top, int bottom, int left, int right,
                 ui::TextAttr frameAttr, ui::TextAttr innerAttr, ui::TextAttr barAttr,
                 int16_t helpTopic);
// Runs until a file is chosen (13) or the user leaves (27); the window is closed on return.
ui::KeyCode RunBrowser(FileBrowser& browser);
// The current path: "D:\DOS", or "D:\" for a root.
const std::string& BrowserPath(const FileBrowser& browser);
// The name of the entry under the bar: after 13, the chosen file's name.
std::string BrowserSelection(const FileBrowser& browser);
// The host path of the chosen file (UTF-8, exactly as the host spells it); empty when the
// entry under the bar is not a file or can no longer be found.
std::string BrowserHostPath(const FileBrowser& browser);
// Frees the list, the window's saved screen and the regions.
void CloseBrowser(FileBrowser& browser);

} // namespace browser
