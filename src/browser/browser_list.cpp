// Reading a directory into the list. The names are read with find first and find next, then put
// in order with one sort of prepared keys (a directory of 100,000 names must read fast), and the
// drives are appended. Every entry is charged to the far heap as a record of its own, so a heap
// that runs out stops the reading as it would on the PC.
#include <algorithm>
#include <string>
#include <vector>

#include "browser/browser_steps.h"
#include "machine/dos/dos.h"
#include "machine/machine.h"
#include "ui/message_box.h"
#include "ui/mouse.h"
#include "ui/screen_cells.h"

namespace browser {
namespace {

// Held while a directory is read, so that a large one always leaves this much free.
constexpr size_t kReserveBytes = 4096;
// An entry's record: 13 name bytes, the kind and two far pointers. A name longer than the
// record's 13 bytes costs its extra bytes too.
constexpr size_t kEntryRecordBytes = 22;
constexpr int kMouseShowCount = 5;
constexpr const char* kOutOfMemory = "Out of Memory!";

uint8_t FoldedByte(char ch) {
    const auto byte = static_cast<uint8_t>(ch);
    return byte >= 'a' && byte <= 'z' ? static_cast<uint8_t>(byte - ('a' - 'A')) : byte;
}

size_t EntryBytes(const BrowserEntry& entry) {
    const size_t name_bytes = entry.name.size();
    return kEntryRecordBytes + (name_bytes > kNameCells ? name_bytes - kNameCells : 0);
}

// Takes the entry's bytes from the far heap; false when there is no room.
bool Charge(FileBrowser& browser, const BrowserEntry& entry) {
    const size_t bytes = EntryBytes(entry);
    if (!machine::Pc().Far().Reserve(bytes)) {
        return false;
    }
    browser.entryBytes += bytes;
    return true;
}

void BlankNames(const FileBrowser& browser) {
    const auto blank = static_cast<uint16_t>(browser.listAttr << 8);
    for (int row = browser.listTop; row <= browser.listBottom; ++row) {
        for (int k = 0; k < kNameCells; ++k) {
            ui::VideoPokeCell(ui::CellOffset(browser.listLeft + 1 + k, row), blank);
        }
    }
}

std::string CurrentPath(machine::Dos& dos) {
    const uint8_t drive = dos.GetCurrentDrive();
    std::string directory;
    dos.GetCurrentDirectory(0, directory);
    std::string path{static_cast<char>('A' + drive), ':', '\\'};
    return path + directory;
}

struct SearchResult {
    bool searched = true;       // the directory could be listed
    bool out_of_memory = false; // the heap ran out before the end
};

// The entries of the current directory in find order, "." left out.
SearchResult Search(FileBrowser& browser, std::vector<BrowserEntry>& found) {
    machine::Dos& dos = machine::Pc().DosServices();
    machine::FindRecord record;
    machine::DosError error = dos.FindFirst(browser.fileMask, kBrowserSearchMask, record,
                                            machine::FindDetail::NamesAndKinds);
    SearchResult result;
    result.searched = error == machine::kDosOk || error == machine::kDosNoMoreFiles;
    for (; error == machine::kDosOk; error = dos.FindNext(record)) {
        if (record.name == ".") {
            continue;
        }
        BrowserEntry entry;
        if ((record.attribute & machine::kAttrDirectory) != 0) {
            entry.kind = EntryKind::Directory;
            entry.name = record.name + '\\';
        } else {
            entry.name = std::move(record.name);
        }
        if (!Charge(browser, entry)) {
            result.out_of_memory = true;
            break;
        }
        found.push_back(std::move(entry));
    }
    return result;
}

// The entries in CompareNames order, of equal names the one found later first. Each name's
// case-folded key is made once, so the sort compares plain bytes.
std::vector<BrowserEntry> InOrder(std::vector<BrowserEntry> found) {
    struct Key {
        std::string folded;
        size_t index = 0;
    };
    std::vector<Key> keys(found.size());
    for (size_t i = 0; i < found.size(); ++i) {
        keys[i].index = i;
        keys[i].folded.resize(found[i].name.size());
        std::transform(found[i].name.begin(), found[i].name.end(), keys[i].folded.begin(),
                       [](char ch) { return static_cast<char>(FoldedByte(ch)); });
    }
    // std::string compares its bytes as unsigned, as CompareNames does.
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        if (const int order = a.folded.compare(b.folded); order != 0) {
            return order < 0;
        }
        return a.index > b.index;
    });
    std::vector<BrowserEntry> ordered;
    ordered.reserve(found.size());
    for (const Key& key : keys) {
        ordered.push_back(std::move(found[key.index]));
    }
    return ordered;
}

} // namespace

int CompareNames(std::string_view a, std::string_view b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const uint8_t x = FoldedByte(a[i]);
        const uint8_t y = FoldedByte(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

void FreeEntries(FileBrowser& browser) {
    machine::Pc().Far().Release(browser.entryBytes);
    browser.entryBytes = 0;
    std::vector<BrowserEntry>().swap(browser.entries);
    browser.selectedEntry = 0;
    browser.firstShown = 0;
}

bool ReadDirectory(FileBrowser& browser) {
    ui::MouseHide();
    PaintBarRow(browser, BarRow(browser), browser.listAttr);
    BlankNames(browser);
    FreeEntries(browser);

    machine::FarHeap& heap = machine::Pc().Far();
    if (!heap.Reserve(kReserveBytes)) {
        ui::MessageBox(kOutOfMemory, ui::kBoxError, ui::kNoHelp);
        ui::MouseShowTimes(kMouseShowCount);
        return true;
    }
    browser.currentPath = CurrentPath(machine::Pc().DosServices());
    ShowPath(browser);

    std::vector<BrowserEntry> found;
    const SearchResult result = Search(browser, found);
    browser.entries = InOrder(std::move(found));

    heap.Release(kReserveBytes);
    if (result.out_of_memory) {
        ui::MessageBox(kOutOfMemory, ui::kBoxError, ui::kNoHelp);
    }
    for (int drive = 0; drive < machine::kDriveCount; ++drive) {
        if (browser.driveExists[static_cast<size_t>(drive)] == 0) {
            continue;
        }
        BrowserEntry entry{std::string{'[', static_cast<char>('A' + drive), ':', ']'},
                           EntryKind::Drive};
        if (Charge(browser, entry)) {
            browser.entries.push_back(std::move(entry));
        }
    }

    browser.selectedEntry = 0;
    browser.firstShown = 0;
    browser.barOffset = RowOffset(browser.listTop);
    DrawEntries(browser);
    PaintBarRow(browser, BarRow(browser), browser.barAttr);
    ui::MouseShowTimes(kMouseShowCount);
    return result.searched;
}

} // namespace browser
