// The entries of the loaded index: its body is a run of names, each ended by a byte 0 and
// followed by the topic it leads to. A body cut short ends at its last whole entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "help/help_viewer.h"

namespace help {

struct IndexEntry {
    size_t name = 0; // offset of the name in textBuffer
    size_t length = 0;
    uint8_t topic = 0;
    size_t next = 0; // offset of the entry after it
};

// The entry that begins at `offset`, or nothing when the body has no whole entry there.
std::optional<IndexEntry> EntryAt(const HelpViewer& hv, size_t offset);

// The number of entries the index has, at most lineCount - 1.
int IndexEntryCount(const HelpViewer& hv);

// Entry `number` (from 0), or nothing past the last one.
std::optional<IndexEntry> IndexEntryNumber(const HelpViewer& hv, int number);

// The index's title: it lies after the counted text and ends with a byte 0.
struct IndexTitle {
    size_t start = 0;
    size_t length = 0;
};
IndexTitle TitleOf(const HelpViewer& hv);

} // namespace help
