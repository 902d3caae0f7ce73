#include "machine/dos/find_files.h"

#include <algorithm>
#include <iterator>

#include "machine/dos/dos_attributes.h"
#include "machine/dos/dos_path.h"

namespace machine {
namespace {

constexpr std::string_view kSelf = ".";
constexpr std::string_view kParent = "..";

// '*' matches any run of characters, '?' any one; letters compare without case.
bool Glob(std::string_view pattern, std::string_view name) {
    size_t p = 0;
    size_t n = 0;
    size_t star = std::string_view::npos;
    size_t star_n = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // Remembers the star and lets it match nothing at first; each mismatch later gives it
            // one more character. With "*AB" and "AAB" the first try fails at the second A, so the
            // star takes one A and "AB" matches the rest.
            star = p++;
            star_n = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || UpperCp437(static_cast<uint8_t>(pattern[p])) ==
                                             UpperCp437(static_cast<uint8_t>(name[n])))) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++star_n;
        } else {
            return false;
        }
    }
    // Stars left over at the end match the empty run, so "AB*" matches "AB".
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

bool OnlyDots(std::string_view text) {
    return text.find_first_not_of('.') == std::string_view::npos;
}

} // namespace

bool MatchesPattern(std::string_view pattern, std::string_view dos_name) {
    if (pattern.empty()) {
        return false;
    }
    if (Glob(pattern, dos_name)) {
        return true;
    }
    // Patterns of dots alone match only literally, so "." finds just the directory's own entry.
    if (OnlyDots(pattern)) {
        return false;
    }
    // As on DOS, "NAME.*" also finds NAME, and "NAME." finds only names without a dot.
    if (pattern.ends_with(".*")) {
        // "READ*.*" fails on "README" for want of a dot, and is tried again as "READ*".
        return Glob(pattern.substr(0, pattern.size() - 2), dos_name);
    }
    if (pattern.ends_with('.')) {
        return dos_name.find('.') == std::string_view::npos &&
               Glob(pattern.substr(0, pattern.size() - 1), dos_name);
    }
    return false;
}

bool PassesMask(uint8_t attribute, uint8_t mask) {
    if (mask == kAttrVolumeLabel) {
        return false;
    }
    constexpr uint8_t kNeedMask = kAttrHidden | kAttrSystem | kAttrDirectory;
    // Keeps the bits that need permission and were not given it. A hidden directory (12h) with
    // mask 10h leaves 02h and is passed over, so every such bit must be in the mask.
    return (attribute & kNeedMask & ~mask) == 0;
}

DosError FindFirstEntry(HostFileSystem& files, const std::string& directory,
                        const std::string& parent, std::string_view pattern, uint8_t mask,
                        FindDetail detail, FindRecord& record) {
    record = FindRecord{};
    const bool details = detail == FindDetail::Full;
    std::vector<HostListedEntry> listed;
    const HostStatus status = files.ListEntries(
        directory, [&](std::string_view name) { return MatchesPattern(pattern, DosNameOf(name)); },
        details, listed);
    if (status != HostStatus::Ok) {
        return status == HostStatus::AccessDenied ? kDosAccessDenied : kDosPathNotFound;
    }
    std::sort(listed.begin(), listed.end(),
              [](const HostListedEntry& a, const HostListedEntry& b) { return a.name < b.name; });
    FindRecord::Search& search = record.search;
    search.mask = mask;
    search.detail = detail;
    if (!parent.empty()) {
        for (std::string_view dots : {kSelf, kParent}) {
            const std::string& path = dots == kSelf ? directory : parent;
            HostListedEntry entry;
            if (MatchesPattern(pattern, dots) && files.Stat(path, entry.info) == HostStatus::Ok) {
                entry.name = dots;
                entry.stored = files.GetStoredAttributes(path);
                search.entries.push_back(std::move(entry));
            }
        }
    }
    std::move(listed.begin(), listed.end(), std::back_inserter(search.entries));
    return FindNextEntry(files, record);
}

DosError FindNextEntry(HostFileSystem& /*files*/, FindRecord& record) {
    FindRecord::Search& search = record.search;
    while (search.next < search.entries.size()) {
        const HostListedEntry& entry = search.entries[search.next++];
        const uint8_t attribute = AttributesOf(entry.info, entry.name, entry.stored);
        if (!PassesMask(attribute, search.mask)) {
            continue;
        }
        record.name = DosNameOf(entry.name);
        if (search.detail == FindDetail::NamesAndKinds) {
            record.attribute = static_cast<uint8_t>(attribute & ~kAttrReadOnly);
            record.time = 0;
            record.date = 0;
            record.size = 0;
            return kDosOk;
        }
        record.attribute = attribute;
        record.time = DosTimeWord(entry.info.modified);
        record.date = DosDateWord(entry.info.modified);
        record.size = static_cast<uint32_t>(std::min<uint64_t>(entry.info.size, UINT32_MAX));
        return kDosOk;
    }
    return kDosNoMoreFiles;
}

} // namespace machine
