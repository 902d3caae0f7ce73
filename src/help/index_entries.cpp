/*
 * Finds the entries and the title in the loaded index text. Names vary in length, so entry n has
 * no computable offset: counting and lookup both walk from offset 0, following next from entry to
 * entry.
 */
#include "help/index_entries.h"

#include <algorithm>

namespace help {

std::optional<IndexEntry> EntryAt(const HelpViewer& hv, size_t offset) {
    const size_t length = std::min<size_t>(hv.textLength, hv.textBuffer.size());
    size_t end = offset;
    while (end < length && hv.textBuffer[end] != 0) {
        ++end;
    }
    // The name's 0 and the topic byte must both lie in the body.
    if (end + 1 >= length) {
        return std::nullopt;
    }
    // For the name "Go" at offset 0, its 0 is at 2, the topic at 3 and the next entry at 4, so
    // length must be at least 4.
    return IndexEntry{offset, end - offset, hv.textBuffer[end + 1], end + 2};
}

int IndexEntryCount(const HelpViewer& hv) {
    int count = 0;
    size_t offset = 0;
    while (count < hv.lineCount - 1) {
        const std::optional<IndexEntry> entry = EntryAt(hv, offset);
        if (!entry) {
            break;
        }
        ++count;
        offset = entry->next;
    }
    return count;
}

std::optional<IndexEntry> IndexEntryNumber(const HelpViewer& hv, int number) {
    if (number < 0 || number >= hv.lineCount - 1) {
        return std::nullopt;
    }
    size_t offset = 0;
    for (int i = 0;; ++i) {
        const std::optional<IndexEntry> entry = EntryAt(hv, offset);
        // A missing entry ends the walk too, so a number past the last whole entry gives nothing.
        if (!entry || i == number) {
            return entry;
        }
        offset = entry->next;
    }
}

IndexTitle TitleOf(const HelpViewer& hv) {
    const size_t start = std::min<size_t>(hv.textLength, hv.textBuffer.size());
    size_t end = start;
    // Bounded by the buffer and not by textLength, because the title lies beyond the counted text.
    while (end < hv.textBuffer.size() && hv.textBuffer[end] != 0) {
        ++end;
    }
    return {start, end - start};
}

} // namespace help
