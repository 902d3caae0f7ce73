// The entries of the index page: every topic's title and every @entry, in the order that the
// viewer's type-ahead search expects.
#pragma once

#include <string>
#include <vector>

#include "helpc/help_source.h"

namespace helpc {

// The index holds at most 254 entries: the viewer counts them, plus one, in 8 bits.
inline constexpr size_t kMaxIndexEntries = 254;

struct IndexEntry {
    std::string name; // code page 437
    int topic = 0;
};

// Sorted alphabetically with the letters a to z compared as capitals (the search compares in
// upper case), then by the exact name, then by topic; an entry given twice is kept once.
std::vector<IndexEntry> IndexEntries(const HelpSource& source);

} // namespace helpc
