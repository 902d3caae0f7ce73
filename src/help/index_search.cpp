#include "help/index_search.h"

#include <optional>

#include "help/help_page.h"
#include "help/index_entries.h"
#include "ui/keyboard.h"

namespace help {
namespace {

uint8_t Upper(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 32) : c; }

uint8_t NameChar(const HelpViewer& hv, const IndexEntry& entry, size_t i) {
    return i < entry.length ? hv.textBuffer[entry.name + i] : 0;
}

// The search text against the entry's first (search length) characters, ignoring case; a
// shorter name compares as ending in a 0.
int Compare(const HelpViewer& hv, const SearchText& search, const IndexEntry& entry) {
    for (size_t i = 0; i < search.length; ++i) {
        const int a = Upper(search.text[i]);
        const int b = Upper(NameChar(hv, entry, i));
        if (a != b) {
            return a - b;
        }
    }
    return 0;
}

int MatchingLength(const HelpViewer& hv, const SearchText& search, const IndexEntry& entry) {
    int count = 0;
    while (count < search.length && Upper(search.text[static_cast<size_t>(count)]) ==
                                        Upper(NameChar(hv, entry, static_cast<size_t>(count)))) {
        ++count;
    }
    return count;
}

} // namespace

int IndexEntryRow(const HelpViewer& hv, int number) {
    // The first page has the title and an empty row above the entries, the second page an
    // empty row; from the third on the page begins with entry topLine - 1.
    const int offset = hv.topLine <= 1 ? 1 : 0;
    return number - hv.topLine + offset + hv.textTop + 1;
}

void TypeAhead(ui::KeyCode key, SearchText& search) {
    if (search.length >= SearchText::kMaxLength) {
        return;
    }
    if (key == ui::kKeyBackspace) {
        if (search.length != 0) {
            --search.length;
        }
    } else {
        search.text[search.length++] = static_cast<uint8_t>(key);
    }
    search.text[search.length] = 0;

    HelpViewer& hv = Hv();
    int number = 0;
    size_t offset = 0;
    std::optional<IndexEntry> entry;
    for (; number < hv.lineCount - 1; ++number) {
        entry = EntryAt(hv, offset);
        if (!entry || Compare(hv, search, *entry) <= 0) {
            break;
        }
        offset = entry->next;
        entry.reset();
    }
    const int row = IndexEntryRow(hv, number);
    if (row <= hv.textTop || row >= hv.textBottom) {
        RenderPage(number);
    }
    hv.cursorRow = static_cast<uint8_t>(IndexEntryRow(hv, number));
    const int matched = entry ? MatchingLength(hv, search, *entry) : 0;
    hv.cursorColumn = static_cast<uint8_t>(hv.textLeft + 1 + matched);
}

} // namespace help
