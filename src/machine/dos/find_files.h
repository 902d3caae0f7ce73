// Find first and find next: the entries of a directory whose names match a pattern and whose
// attributes pass an attribute mask, one at a time.
//
// Normal, read-only and archive entries always pass; hidden, system and directory entries only
// when their bit is in the mask; the volume label (mask 08h exactly) is never found, as no
// drive here has one. Patterns use '*' and '?' and ignore case; a pattern ending in ".*" also
// matches names without a dot, so "*.*" matches every name. A directory other than a drive's
// root lists "." and ".." first; the other entries follow in the byte order of their host names.
// A search that needs only names and attributes can leave out the size, time, date and
// read-only bit: its directory is then read at the speed of listing it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "machine/dos/dos_errors.h"
#include "machine/host_files.h"

namespace machine {

enum class FindDetail : uint8_t {
    Full,          // every field of the record
    NamesAndKinds, // the name and the attribute byte without read-only; size, time and date 0
};

// The record that find first fills and find next refills (the disk transfer area of DOS).
struct FindRecord {
    uint8_t attribute = 0;
    uint16_t time = 0; // DOS time word of the last change
    uint16_t date = 0; // DOS date word
    uint32_t size = 0; // clamped to 32 bits
    std::string name;  // code page 437, as the host spells it, full length

    // Where the search stands; kept by the services between calls.
    struct Search {
        std::vector<HostListedEntry> entries; // the entries that match the pattern, in order
        size_t next = 0;
        uint8_t mask = 0;
        FindDetail detail = FindDetail::Full;
    } search;
};

// Whether a DOS name matches a pattern.
bool MatchesPattern(std::string_view pattern, std::string_view dos_name);

// Whether an entry with `attribute` passes the attribute mask.
bool PassesMask(uint8_t attribute, uint8_t mask);

// Starts a search of `directory` (`parent` empty at a drive's root) and finds its first entry;
// kDosNoMoreFiles when there is none.
DosError FindFirstEntry(HostFileSystem& files, const std::string& directory,
                        const std::string& parent, std::string_view pattern, uint8_t mask,
                        FindDetail detail, FindRecord& record);
// Finds the next entry of the search in `record`.
DosError FindNextEntry(HostFileSystem& files, FindRecord& record);

} // namespace machine
