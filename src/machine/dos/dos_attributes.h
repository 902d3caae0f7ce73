// DOS file attributes and the packed time and date words of a directory entry, and how they
// are made from what the host knows of a file.
//
// On the host: read-only is the write permission; hidden, system and archive are kept beside
// the file by the host where its file system can (HostFileSystem::GetStoredAttributes); a name
// that begins with a dot is hidden whatever is stored; the directory bit comes from the entry's
// type, and entries that are neither files nor directories (devices, pipes, sockets) are system
// entries, so that ordinary searches pass over them. A file with nothing stored has the archive
// bit, as DOS gives every file it writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "machine/host_files.h"

namespace machine {

inline constexpr uint8_t kAttrReadOnly = 0x01;
inline constexpr uint8_t kAttrHidden = 0x02;
inline constexpr uint8_t kAttrSystem = 0x04;
inline constexpr uint8_t kAttrVolumeLabel = 0x08;
inline constexpr uint8_t kAttrDirectory = 0x10;
inline constexpr uint8_t kAttrArchive = 0x20;
// The bits a program may give to create and set-attributes.
inline constexpr uint8_t kAttrSettable = kAttrReadOnly | kAttrHidden | kAttrSystem | kAttrArchive;
// The bits the host keeps beside a file.
inline constexpr uint8_t kAttrStored = kAttrHidden | kAttrSystem | kAttrArchive;

// The attribute byte of a host entry named `host_name`, with the bits stored beside it.
uint8_t AttributesOf(const HostFileInfo& info, std::string_view host_name,
                     std::optional<uint8_t> stored);

// What to store beside an entry of `type` so that it reads back as `attributes`: nothing when
// the entry has those bits without anything stored.
std::optional<uint8_t> StoredAttributesFor(HostEntryType type, uint8_t attributes);

// Whether a host name counts as hidden by itself (a dot-file; "." and ".." are not).
bool IsHiddenName(std::string_view host_name);

// The DOS time word: hours << 11 | minutes << 5 | seconds / 2.
uint16_t DosTimeWord(const HostDateTime& time);
// The DOS date word: (year - 1980) << 9 | month << 5 | day.
// Times outside 1980-2107, which the words cannot hold, are clamped to the nearest end.
uint16_t DosDateWord(const HostDateTime& time);

} // namespace machine
