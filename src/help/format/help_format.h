// The layout of OMBRELIN.HLP, shared by the help viewer that reads it and the help compiler
// that writes it: the header with its checksum and identifier, the topic table, the scrambling
// of records and the markup codes of topic text. Header only, with no dependencies, so that the
// compiler under tools/ uses the very same numbers.
//
// File layout (little-endian):
//   0   .. 73   header text, ended by a byte 26 (Ctrl-Z) before offset 74, no byte 0 before it
//   74  .. 77   header checksum: HeaderChecksum(header) + kHelpChecksumAddend
//   78  .. 81   file identifier, kHelpFileIdentifier
//   84  .. 85   offset of the index record (topic 255), 0 = none
//   88 + 2t     offset of the record of topic t (0..254), 0 = no such topic
//   598 ..      the records, each beginning within the first 65,535 bytes
#pragma once

#include <cstddef>
#include <cstdint>

namespace help {

// The value that OMBRELIN.HLP holds at the header offset: it tells our help file from others.
inline constexpr uint32_t kHelpFileIdentifier = 0x4C48424F; // "OBHL"
// Where the identifier stands in the header.
inline constexpr uint8_t kHelpHeaderSize = 78;
// Added to the weighted sum of the header's words to make the checksum field.
inline constexpr uint32_t kHelpChecksumAddend = 0x1F3D5B79;

// The byte that ends the header text; it must lie before kHelpHeaderSize - 4.
inline constexpr uint8_t kHeaderEnd = 26;
inline constexpr size_t kIndexOffsetField = kHelpHeaderSize + 6;              // 84
inline constexpr size_t kTopicTableOffset = kHelpHeaderSize + 10;             // 88
inline constexpr size_t kTopicCount = 255;                                    // topics 0..254
inline constexpr size_t kRecordsOffset = kTopicTableOffset + 2 * kTopicCount; // 598
inline constexpr uint8_t kIndexTopic = 255;

// Markup codes of topic text, after unscrambling.
inline constexpr uint8_t kCodeBlanks = '#';   // n: n blanks
inline constexpr uint8_t kCodeRun = '|';      // n, c: n copies of c
inline constexpr uint8_t kCodeColour = '@';   // a, b: colour (page AND a) OR b; 0, 0 resets
inline constexpr uint8_t kCodeLiteral = '^';  // c: c itself; "g"/"G" t: include topic t
inline constexpr uint8_t kCodeKeyword = '~';  // n, t, name: a link of width n to topic t
inline constexpr uint8_t kCodeLineEnd = '%';  // ends the line
inline constexpr uint8_t kCodeTopicEnd = '$'; // ends the topic
inline constexpr uint8_t kIncludeGoOn = 'g';  // include, then go on with this record
inline constexpr uint8_t kIncludeEnd = 'G';   // include, and the topic ends there

// The weighted sum of the header's 16-bit words up to the Ctrl-Z: word i (at offset 2i) counts
// i times, for i below z / 2 where z is the Ctrl-Z's offset. Answers false when there is no
// Ctrl-Z before offset kHelpHeaderSize - 4 or a byte 0 comes before it; such a header is
// refused.
inline bool HeaderChecksum(const uint8_t* header, size_t size, uint32_t& sum) {
    const size_t limit = kHelpHeaderSize - 4 < size ? kHelpHeaderSize - 4 : size;
    size_t z = 0;
    while (z < limit && header[z] != kHeaderEnd) {
        if (header[z] == 0) {
            return false;
        }
        ++z;
    }
    if (z == limit) {
        return false;
    }
    sum = 0;
    for (size_t i = 0; i < z / 2; ++i) {
        const uint32_t word = header[2 * i] | static_cast<uint32_t>(header[2 * i + 1]) << 8;
        sum += static_cast<uint32_t>(i) * word;
    }
    return true;
}

// A record's bytes after its key K are stored as K - p and read back as K - s (modulo 256).
constexpr uint8_t ScrambleByte(uint8_t key, uint8_t plain) {
    return static_cast<uint8_t>(key - plain);
}
constexpr uint8_t UnscrambleByte(uint8_t key, uint8_t stored) {
    return static_cast<uint8_t>(key - stored);
}

} // namespace help
