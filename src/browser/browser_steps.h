// The steps the browser is made of, shared by its files: reading a directory into the list,
// showing the path, drawing the names and the bar, moving the bar and choosing a drive.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "browser/file_browser.h"

namespace browser {

// The search that lists a directory: read-only, hidden, directory and archive entries (system
// entries and the volume label stay out).
inline constexpr uint8_t kBrowserSearchMask = 0x33;
// Cells of a name in the list.
inline constexpr int kNameCells = 13;

// Case-blind order of two list names: byte by byte, a-z as A-Z, a name that ends first is the
// smaller. Negative, zero or positive.
int CompareNames(std::string_view a, std::string_view b);

// Reads the current directory into the list (in order, drives last), shows the path and the
// list with the bar on the first entry. False when the directory could not be searched.
bool ReadDirectory(FileBrowser& browser);
// Frees every entry and what it held of the far heap.
void FreeEntries(FileBrowser& browser);

// What the path field shows of `path` at `width` (without the backslash written after it).
std::string ShownPath(std::string_view path, int width);
void ShowPath(const FileBrowser& browser);

// The 13 cells of a name: what fits, a long name ending in the continuation mark (a directory
// keeps its backslash as the last cell), zero bytes after a short one.
std::string NameCells(const BrowserEntry& entry);
void DrawEntries(const FileBrowser& browser);
// The bar's row, 1-based, and the video-memory offset that barOffset keeps for a row.
int BarRow(const FileBrowser& browser);
int16_t RowOffset(int row);
// Sets the attribute bytes of the bar's columns on `row`.
void PaintBarRow(const FileBrowser& browser, int row, ui::TextAttr attr);

void MoveBrowserBar(FileBrowser& browser, int64_t n);
// Home, End, or a character key: the first entry at or after it.
void JumpBrowserBar(FileBrowser& browser, ui::KeyCode key);

// Makes drive `letter` current and reads it, when it exists and can be made current.
void SelectDrive(FileBrowser& browser, char letter);

} // namespace browser
