/*
 * Converts between what the host knows of an entry and DOS attribute bytes, and packs host times
 * into DOS words. AttributesOf and StoredAttributesFor are two halves of one rule and must agree
 * on what an entry with nothing stored reads as. Both word functions clamp first, so no field
 * spills into its neighbour's bits.
 */
#include "machine/dos/dos_attributes.h"

#include <algorithm>

namespace machine {
namespace {

constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2107; // 7 bits of years after 1980

// The time clamped into what the words can hold, each field in its range.
HostDateTime Clamped(const HostDateTime& time) {
    // The whole time is replaced, not just the year, which keeps order: the last day of 1979
    // becomes 1 January 1980, not 31 December 1980.
    if (time.year < kFirstYear) {
        return HostDateTime{kFirstYear, 1, 1, 0, 0, 0, 0, 2};
    }
    if (time.year > kLastYear) {
        return HostDateTime{kLastYear, 12, 31, 23, 59, 59, 0, 1};
    }
    HostDateTime out = time;
    out.month = std::clamp(time.month, 1, 12);
    out.day = std::clamp(time.day, 1, 31);
    out.hour = std::clamp(time.hour, 0, 23);
    out.minute = std::clamp(time.minute, 0, 59);
    out.second = std::clamp(time.second, 0, 59);
    return out;
}

} // namespace

bool IsHiddenName(std::string_view host_name) {
    return host_name.size() > 1 && host_name[0] == '.' && host_name != "..";
}

uint8_t AttributesOf(const HostFileInfo& info, std::string_view host_name,
                     std::optional<uint8_t> stored) {
    uint8_t attributes = 0;
    switch (info.type) {
    case HostEntryType::Directory:
        attributes = kAttrDirectory;
        break;
    case HostEntryType::File:
        // A stored value of zero differs from none: it records that the archive bit was cleared.
        attributes = stored ? uint8_t{0} : kAttrArchive;
        break;
    case HostEntryType::Other:
        attributes = kAttrSystem;
        break;
    }
    if (stored) {
        attributes = static_cast<uint8_t>(attributes | (*stored & kAttrStored));
    }
    if (info.read_only && info.type != HostEntryType::Directory) {
        attributes |= kAttrReadOnly;
    }
    if (IsHiddenName(host_name)) {
        attributes |= kAttrHidden;
    }
    return attributes;
}

std::optional<uint8_t> StoredAttributesFor(HostEntryType type, uint8_t attributes) {
    const auto bits = static_cast<uint8_t>(attributes & kAttrStored);
    // A file with just the archive bit needs no store, while a file with no bits stores 0.
    const uint8_t without_store = type == HostEntryType::File ? kAttrArchive : uint8_t{0};
    if (bits == without_store) {
        return std::nullopt;
    }
    return bits;
}

uint16_t DosTimeWord(const HostDateTime& time) {
    const HostDateTime t = Clamped(time);
    // Seconds lose their lowest bit: 13:45:59 packs as 13, 45 and 29, giving 0x6DBD.
    return static_cast<uint16_t>(t.hour << 11 | t.minute << 5 | t.second / 2);
}

uint16_t DosDateWord(const HostDateTime& time) {
    const HostDateTime t = Clamped(time);
    return static_cast<uint16_t>((t.year - kFirstYear) << 9 | t.month << 5 | t.day);
}

} // namespace machine
