#include "helpc/help_writer.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "help/format/help_format.h"
#include "helpc/help_index.h"

namespace helpc {
namespace {

constexpr size_t kMaxRecordOffset = 0xFFFF;

struct Record {
    int topic = 0; // 255 for the index
    SourcePos where;
    std::vector<uint8_t> bytes; // key, then the scrambled bytes
};

// Overwrites `size` existing bytes with the low bytes of value, least significant first: 0x1234
// with size 2 becomes 34 12. The vector must already reach past offset + size - 1.
void PutWord(std::vector<uint8_t>& file, size_t offset, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        file[offset + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
    }
}

// Starts a record with its plain key; Add scrambles what follows.
struct RecordWriter {
    Record record;
    uint8_t key;

    RecordWriter(int topic, SourcePos where) : key(RecordKey(topic)) {
        record.topic = topic;
        record.where = where;
        record.bytes.push_back(key);
    }
    void Add(uint8_t plain) { record.bytes.push_back(help::ScrambleByte(key, plain)); }
    void Add(const std::string& plain) {
        for (char c : plain) {
            Add(static_cast<uint8_t>(c));
        }
    }
};

Record TopicRecord(const Topic& topic) {
    RecordWriter writer(topic.number, topic.where);
    writer.Add(static_cast<uint8_t>(topic.number));
    for (uint8_t byte : topic.text.bytes) {
        writer.Add(byte);
    }
    // An include that ends the topic stops the reading there, so an end code after it would never
    // be reached.
    if (!topic.ends_with_include) {
        writer.Add(help::kCodeTopicEnd);
    }
    // A member of a local is not moved implicitly on return; std::move spares a copy of the bytes.
    return std::move(writer.record);
}

Record IndexRecord(const HelpSource& source) {
    // The body is built first because its length and entry count precede it. An entry is name,
    // zero byte, topic number: "Files" for topic 3 takes 7 bytes.
    std::string body;
    const std::vector<IndexEntry> entries = IndexEntries(source);
    for (const IndexEntry& entry : entries) {
        body += entry.name;
        body += '\0';
        body += static_cast<char>(entry.topic);
    }
    // Dereferences source.index, so the source must have an index; CheckHelpSource reports one
    // that has none.
    RecordWriter writer(help::kIndexTopic, source.index->where);
    writer.Add(static_cast<uint8_t>(source.index->title.size()));
    writer.Add(source.index->title);
    writer.Add(static_cast<uint8_t>(body.size()));
    writer.Add(static_cast<uint8_t>(body.size() >> 8));
    writer.Add(static_cast<uint8_t>(entries.size()));
    writer.Add(body);
    return std::move(writer.record);
}

std::vector<uint8_t> Header() {
    std::vector<uint8_t> file(help::kRecordsOffset, 0);
    const size_t text = std::strlen(kHeaderText);
    std::memcpy(file.data(), kHeaderText, text);
    file[text] = help::kHeaderEnd;
    uint32_t sum = 0;
    help::HeaderChecksum(file.data(), file.size(), sum);
    // Stored only after the sum is taken: the checksum, identifier and offset fields are all still
    // zero while it runs.
    PutWord(file, help::kHelpHeaderSize - 4, sum + help::kHelpChecksumAddend, 4);
    PutWord(file, help::kHelpHeaderSize, help::kHelpFileIdentifier, 4);
    return file;
}

} // namespace

// Wraps modulo 256: topic 0 gets 0x5D, topic 3 gets 0x0E. As 0x3B is odd, no two numbers from 0 to
// 255 share a key.
uint8_t RecordKey(int topic) { return static_cast<uint8_t>(0x5D + 0x3B * topic); }

std::vector<uint8_t> WriteHelpFile(const HelpSource& source, Diagnostics& diag) {
    std::vector<Record> records;
    for (const Topic& topic : source.topics) {
        records.push_back(TopicRecord(topic));
    }
    std::sort(records.begin(), records.end(),
              [](const Record& a, const Record& b) { return a.topic < b.topic; });
    records.push_back(IndexRecord(source));
    // Only where a record begins must fit in 16 bits, so the largest one goes last.
    const auto largest = std::max_element(records.begin(), records.end(), [](auto& a, auto& b) {
        return a.bytes.size() < b.bytes.size();
    });
    // Moves the largest to the end and keeps the others in order: sizes 10, 50, 20 become 10, 20,
    // 50. The index record guarantees that there is an element to find.
    std::rotate(largest, largest + 1, records.end());

    std::vector<uint8_t> file = Header();
    for (const Record& record : records) {
        const size_t offset = file.size();
        if (offset > kMaxRecordOffset) {
            diag.Error(record.where, (record.topic == help::kIndexTopic
                                          ? std::string("the index")
                                          : "topic " + std::to_string(record.topic)) +
                                         " would begin at offset " + std::to_string(offset) +
                                         ", past 65535: the help file is too large");
            return {};
        }
        // Two bytes per topic number, so topic 3 sits 6 bytes into the table. Numbers without a
        // record keep the zero that Header left.
        const size_t field = record.topic == help::kIndexTopic
                                 ? help::kIndexOffsetField
                                 : help::kTopicTableOffset + 2 * static_cast<size_t>(record.topic);
        PutWord(file, field, static_cast<uint32_t>(offset), 2);
        file.insert(file.end(), record.bytes.begin(), record.bytes.end());
    }
    return file;
}

} // namespace helpc
