/*
 * Builds the sorted index list by gathering names from all topics, ordering them with a case-blind
 * key first, and then dropping repeats.
 */
#include "helpc/help_index.h"

#include <algorithm>
#include <tuple>

namespace helpc {
namespace {

// Only a to z are changed; code page 437 letters above 127 keep their bytes and so their own
// places in the order.
std::string UpperKey(const std::string& name) {
    std::string key = name;
    for (char& c : key) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return key;
}

// Compares bytes as unsigned, so that code page 437 letters above 127 sort after ASCII.
bool ByteLess(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<uint8_t>(x) < static_cast<uint8_t>(y);
    });
}

} // namespace

std::vector<IndexEntry> IndexEntries(const HelpSource& source) {
    std::vector<IndexEntry> entries;
    for (const Topic& topic : source.topics) {
        entries.push_back(IndexEntry{topic.title, topic.number});
        for (const IndexName& extra : topic.entries) {
            entries.push_back(IndexEntry{extra.name, topic.number});
        }
    }
    // The exact name breaks ties between equal keys: "AB" and "ab" share the key "AB", and "AB"
    // comes first because its bytes are lower.
    const auto less = [](const IndexEntry& a, const IndexEntry& b) {
        const std::string ka = UpperKey(a.name);
        const std::string kb = UpperKey(b.name);
        if (ka != kb) {
            return ByteLess(ka, kb);
        }
        if (a.name != b.name) {
            return ByteLess(a.name, b.name);
        }
        return a.topic < b.topic;
    };
    std::sort(entries.begin(), entries.end(), less);
    // std::unique removes only neighbours, so the sort must come first. One name leading to two
    // topics stays as two entries.
    const auto same = [](const IndexEntry& a, const IndexEntry& b) {
        return std::tie(a.name, a.topic) == std::tie(b.name, b.topic);
    };
    entries.erase(std::unique(entries.begin(), entries.end(), same), entries.end());
    return entries;
}

} // namespace helpc
