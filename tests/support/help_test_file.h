// A small builder of help files for tests: a header with a valid checksum and identifier, the
// topic table, scrambled topic records and the index record, plus pieces of topic markup. Tests
// can spoil any part of it (the header text, the checksum, a record's bytes, a table entry).
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "help/format/help_format.h"

namespace help_test {

// Words of four letters ("aaaa bbbb ...") cut to fill `columns` exactly.
inline std::string Words(int columns) {
    std::string text;
    for (int i = 0; static_cast<int>(text.size()) < columns; ++i) {
        if (!text.empty()) {
            text += ' ';
        }
        text += std::string(4, static_cast<char>('a' + i % 26));
    }
    text.resize(static_cast<size_t>(columns));
    return text;
}

inline std::string Byte(int value) { return std::string(1, static_cast<char>(value)); }

// Markup pieces.
inline std::string Blanks(int n) { return "#" + Byte(n); }
inline std::string Run(int n, char c) { return "|" + Byte(n) + c; }
inline std::string Colour(int a, int b) { return "@" + Byte(a) + Byte(b); }
inline std::string Literal(char c) { return std::string("^") + c; }
inline std::string Include(int topic) { return "^g" + Byte(topic); }
inline std::string IncludeAndEnd(int topic) { return "^G" + Byte(topic); }
// A keyword of `width` cells to `topic`; a name shorter than the width ends with a byte 0.
inline std::string Keyword(int width, int topic, std::string_view name) {
    std::string code = "~" + Byte(width) + Byte(topic) + std::string(name);
    if (static_cast<int>(name.size()) < width) {
        code += Byte(0);
    }
    return code;
}

inline std::string Scramble(uint8_t key, std::string_view plain) {
    std::string stored;
    for (const char c : plain) {
        stored += static_cast<char>(help::ScrambleByte(key, static_cast<uint8_t>(c)));
    }
    return stored;
}

// A topic record: the key, the topic number and the text, scrambled.
inline std::string TopicRecord(uint8_t key, int number, std::string_view text) {
    return Byte(key) + Scramble(key, Byte(number) + std::string(text));
}

struct IndexEntrySource {
    std::string name;
    int topic = 0;
};

// The index record; `count` overrides the entry count stored.
inline std::string IndexRecord(uint8_t key, std::string_view title,
                               const std::vector<IndexEntrySource>& entries,
                               std::optional<int> count = std::nullopt) {
    std::string body;
    for (const IndexEntrySource& entry : entries) {
        body += entry.name + Byte(0) + Byte(entry.topic);
    }
    const auto n = body.size();
    const std::string plain = Byte(static_cast<int>(title.size())) + std::string(title) +
                              Byte(static_cast<int>(n & 0xFF)) +
                              Byte(static_cast<int>(n >> 8 & 0xFF)) +
                              Byte(count.value_or(static_cast<int>(entries.size()))) + body;
    return Byte(key) + Scramble(key, plain);
}

struct HelpFileBuilder {
    std::string headerText = "Ombrelin help\r\n"; // before the Ctrl-Z
    char headerFill = ' ';                        // the bytes after it, up to offset 73
    uint32_t identifier = help::kHelpFileIdentifier;
    int64_t checksumDelta = 0; // added to the right checksum
    // Record bytes by topic (255: the index), laid out after the table in this order.
    std::map<int, std::string> records;
    // Table entries set by hand, over the offsets the records would get.
    std::map<int, uint16_t> tableOverrides;

    HelpFileBuilder& Topic(int topic, std::string_view text, uint8_t key = 0x5A) {
        records[topic] = TopicRecord(key, topic, text);
        return *this;
    }
    HelpFileBuilder& Index(std::string_view title, const std::vector<IndexEntrySource>& entries,
                           uint8_t key = 0xA7) {
        records[help::kIndexTopic] = IndexRecord(key, title, entries);
        return *this;
    }

    std::string Header() const {
        std::string header = headerText + Byte(help::kHeaderEnd);
        header.resize(help::kHelpHeaderSize - 4, headerFill);
        uint32_t sum = 0;
        const auto* bytes = reinterpret_cast<const uint8_t*>(header.data());
        if (!help::HeaderChecksum(bytes, header.size(), sum)) {
            sum = 0; // a header the viewer refuses anyway
        }
        const auto checksum = static_cast<uint32_t>(sum + help::kHelpChecksumAddend +
                                                    static_cast<uint32_t>(checksumDelta));
        header += Dword(checksum) + Dword(identifier);
        header.resize(help::kRecordsOffset, '\0');
        return header;
    }

    std::string Build() const {
        std::string file = Header();
        std::map<int, uint16_t> offsets;
        for (const auto& [topic, bytes] : records) {
            if (file.size() > 0xFFFF) {
                std::fprintf(stderr, "help file: record %d past the first 64 KB\n", topic);
                std::abort();
            }
            offsets[topic] = static_cast<uint16_t>(file.size());
            file += bytes;
        }
        for (const auto& [topic, offset] : tableOverrides) {
            offsets[topic] = offset;
        }
        for (const auto& [topic, offset] : offsets) {
            const size_t at = topic == help::kIndexTopic
                                  ? help::kIndexOffsetField
                                  : help::kTopicTableOffset + 2 * static_cast<size_t>(topic);
            file[at] = static_cast<char>(offset & 0xFF);
            file[at + 1] = static_cast<char>(offset >> 8);
        }
        return file;
    }

private:
    static std::string Dword(uint32_t v) {
        return Byte(static_cast<int>(v & 0xFF)) + Byte(static_cast<int>(v >> 8 & 0xFF)) +
               Byte(static_cast<int>(v >> 16 & 0xFF)) + Byte(static_cast<int>(v >> 24 & 0xFF));
    }
};

} // namespace help_test
