// Reads a built help file back for the compiler's tests: the header fields, one record's
// plain text, and the index.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "help/format/help_format.h"
#include "helpc/source_lines.h"

namespace helpc_test {

// Folds the bytes in from the highest offset down, so the lowest one ends up least significant:
// the bytes 34 12 (hex) read with size 2 give 0x1234. The at() call throws past the end, so a file
// cut short fails the test instead of reading stray memory.
inline uint32_t Field(const std::vector<uint8_t>& file, size_t offset, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | file.at(offset + static_cast<size_t>(i));
    }
    return value;
}

// The index has a header field of its own; any other topic has a two-byte slot in the table, topic
// 3's being 6 bytes in. An offset of 0 means there is no record.
inline size_t RecordOffset(const std::vector<uint8_t>& file, int topic) {
    return Field(file,
                 topic == help::kIndexTopic
                     ? help::kIndexOffsetField
                     : help::kTopicTableOffset + 2 * static_cast<size_t>(topic),
                 2);
}

// The unscrambled text of a topic's record, read code by code up to and including the "$"
// or the "^G" t that ends it. Nothing when the table has no record or its topic byte differs.
inline std::optional<std::string> RecordText(const std::vector<uint8_t>& file, int topic) {
    size_t pos = RecordOffset(file, topic);
    if (pos == 0) {
        return std::nullopt;
    }
    // The key is stored plain as the record's first byte; the bytes after it are unscrambled with
    // it.
    const uint8_t key = file.at(pos++);
    const auto next = [&] { return static_cast<char>(help::UnscrambleByte(key, file.at(pos++))); };
    if (static_cast<uint8_t>(next()) != topic) {
        return std::nullopt;
    }
    std::string text;
    // Copies operand bytes without looking at them, so that one equal to "$" or another code
    // neither ends the record nor starts a new code.
    const auto take = [&](size_t count) {
        for (size_t i = 0; i < count; ++i) {
            text += next();
        }
    };
    for (;;) {
        const char c = next();
        text += c;
        switch (static_cast<uint8_t>(c)) {
        case help::kCodeTopicEnd:
            return text;
        case help::kCodeBlanks:
            take(1);
            break;
        case help::kCodeColour:
        case help::kCodeRun:
            take(2);
            break;
        // A width byte, a target topic byte and the shown name follow: after "~", 09 02 and "Two
        // words" make 1 + 1 + 9 bytes. The cast keeps a width above 127 from turning negative.
        case help::kCodeKeyword: {
            take(1);
            const auto width = static_cast<uint8_t>(text.back());
            take(1u + width);
            break;
        }
        // An escaped "$" is taken here as half of a pair and so does not end the text. Only the
        // two include codes carry a further topic byte.
        case help::kCodeLiteral:
            take(1);
            if (static_cast<uint8_t>(text.back()) == help::kIncludeEnd) {
                take(1);
                return text;
            }
            if (static_cast<uint8_t>(text.back()) == help::kIncludeGoOn) {
                take(1);
            }
            break;
        default:
            break;
        }
    }
}

struct DecodedIndex {
    std::string title;
    std::vector<std::pair<std::string, int>> entries;
    int entry_count = 0; // the record's count field
};

// The file must have an index record, since an offset of 0 is not checked for here.
inline DecodedIndex ReadIndex(const std::vector<uint8_t>& file) {
    size_t pos = RecordOffset(file, help::kIndexTopic);
    const uint8_t key = file.at(pos++);
    const auto next = [&] { return help::UnscrambleByte(key, file.at(pos++)); };
    DecodedIndex index;
    const uint8_t title_length = next();
    for (int i = 0; i < title_length; ++i) {
        index.title += static_cast<char>(next());
    }
    // The low byte is read in a statement of its own because C++ does not fix the order of two
    // next() calls joined by "|".
    const uint8_t low = next();
    const size_t body_length = low | static_cast<size_t>(next()) << 8;
    index.entry_count = next();
    std::string name;
    for (size_t i = 0; i < body_length; ++i) {
        const uint8_t c = next();
        if (c != 0) {
            name += static_cast<char>(c);
            continue;
        }
        // The byte after a name's zero is its topic, read here so that topic 0 is not taken for
        // another end of name. It counts in the body length, hence the extra step of i: "beta"
        // with topic 3 uses 6 bytes.
        index.entries.emplace_back(name, next());
        ++i;
        name.clear();
    }
    return index;
}

// Sources held in memory, by path.
inline helpc::FileReader MemoryFiles(std::map<std::string, std::string> files) {
    return [files = std::move(files)](const std::string& path) -> std::optional<std::string> {
        const auto found = files.find(path);
        if (found == files.end()) {
            return std::nullopt;
        }
        return found->second;
    };
}

} // namespace helpc_test
