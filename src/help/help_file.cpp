#include "help/help_file.h"

#include <algorithm>
#include <bitset>
#include <vector>

#include "help/help_viewer.h"
#include "machine/machine.h"
#include "ui/fatal_error.h"
#include "ui/message_box.h"

namespace help {
namespace {

// The text grows in steps, always keeping a margin free, up to a little past 64000 bytes.
constexpr uint16_t kTextStep = 1024;
constexpr uint16_t kTextMargin = 100;
constexpr uint16_t kTextLimit = 64000;
// Includes followed in one load. Far more than any help file uses; it stops a damaged file
// whose topics include each other over and over from reading for ever.
constexpr int kMaxIncludes = 1024;

uint32_t Dword(std::span<const uint8_t> bytes, size_t at) {
    return bytes[at] | static_cast<uint32_t>(bytes[at + 1]) << 8 |
           static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// One topic load with its includes: the topics being read (including one of them again would
// never end), the includes followed, and whether the damage has been shown already.
struct TopicLoad {
    std::bitset<kTopicCount> reading;
    int includes = 0;
    bool reported = false;
};

// One box for a load, however much of it is damaged.
void ReportCorruption(TopicLoad& load) {
    if (!load.reported) {
        load.reported = true;
        ui::MessageBox(kDataCorruptionText, ui::kBoxError, ui::kNoHelp);
    }
}

bool ReadWord(HelpStream& file, uint16_t& word) {
    uint8_t low = 0;
    uint8_t high = 0;
    if (!file.ReadByte(low) || !file.ReadByte(high)) {
        return false;
    }
    word = static_cast<uint16_t>(low | high << 8);
    return true;
}

bool ReadPlain(HelpStream& file, uint8_t key, uint8_t& plain) {
    uint8_t stored = 0;
    if (!file.ReadByte(stored)) {
        return false;
    }
    plain = UnscrambleByte(key, stored);
    return true;
}

// Before every byte appended: the margin is kept free, growing the buffer a step at a time.
void Append(HelpViewer& hv, uint8_t byte) {
    if (hv.textLength + kTextMargin > hv.textCapacity) {
        if (hv.textCapacity > kTextLimit) {
            ui::FatalError(ui::kFatalHelpTextTooLong);
        }
        hv.textCapacity = static_cast<uint16_t>(hv.textCapacity + kTextStep);
    }
    if (hv.textBuffer.size() < hv.textCapacity &&
        !hv.textBuffer.Resize(machine::Pc().Far(), hv.textCapacity)) {
        ui::FatalError(ui::kFatalHelpTextGrow);
    }
    hv.textBuffer[hv.textLength++] = byte;
}

// Reads and appends one more byte of the current code.
bool CopyByte(HelpViewer& hv, uint8_t key, uint8_t& plain) {
    if (!ReadPlain(hv.file, key, plain)) {
        return false;
    }
    Append(hv, plain);
    return true;
}

bool CopyBytes(HelpViewer& hv, uint8_t key, int count) {
    uint8_t plain = 0;
    for (int i = 0; i < count; ++i) {
        if (!CopyByte(hv, key, plain)) {
            return false;
        }
    }
    return true;
}

// The keyword's width, its topic, then at most that many name bytes, a 0 ending a short name.
bool CopyKeyword(HelpViewer& hv, uint8_t key) {
    uint8_t width = 0;
    if (!CopyByte(hv, key, width) || !CopyBytes(hv, key, 1)) {
        return false;
    }
    uint8_t plain = 1;
    for (int i = 0; i < width && plain != 0; ++i) {
        if (!CopyByte(hv, key, plain)) {
            return false;
        }
    }
    return true;
}

void LoadIndex(HelpViewer& hv, uint16_t record) {
    HelpStream& file = hv.file;
    file.Seek(record);
    uint8_t key = 0;
    uint8_t title_length = 0;
    if (!file.ReadByte(key) || !ReadPlain(file, key, title_length)) {
        return;
    }
    std::vector<uint8_t> title(title_length);
    title.resize(file.Read(title));
    uint8_t low = 0;
    uint8_t high = 0;
    uint8_t entries = 0;
    if (title.size() != title_length || !ReadPlain(file, key, low) || !ReadPlain(file, key, high) ||
        !ReadPlain(file, key, entries)) {
        return;
    }
    const auto body_length = static_cast<uint16_t>(low | high << 8);
    // Entry count + 1 in an 8-bit count: 255 entries would wrap to none, so 254 are shown.
    hv.lineCount = static_cast<uint8_t>(std::min(entries + 1, 255));
    const size_t room = size_t{body_length} + title_length + 2;
    if (hv.textBuffer.size() < room && !hv.textBuffer.Resize(machine::Pc().Far(), room)) {
        machine::Pc().Exit(0);
    }
    hv.textCapacity = static_cast<uint16_t>(std::min<size_t>(hv.textBuffer.size(), 0xFFFF));
    // A body cut short by the end of the file keeps the entries it has.
    const size_t body = file.Read(std::span<uint8_t>(hv.textBuffer.data(), body_length));
    for (size_t i = 0; i < body; ++i) {
        hv.textBuffer[i] = UnscrambleByte(key, hv.textBuffer[i]);
    }
    for (size_t i = 0; i < title.size(); ++i) {
        hv.textBuffer[body + i] = UnscrambleByte(key, title[i]);
    }
    hv.textBuffer[body + title.size()] = 0;
    hv.textLength = static_cast<uint16_t>(body);
}

void LoadInto(HelpViewer& hv, uint8_t topic, TopicLoad& load);

// "^g" or "^G" and a topic byte: that topic's text goes in here, read from its own record.
void Include(HelpViewer& hv, uint8_t topic, TopicLoad& load) {
    if (topic == kIndexTopic || load.reading[topic] || ++load.includes > kMaxIncludes) {
        ReportCorruption(load);
        return;
    }
    const uint32_t resume = hv.file.Position();
    LoadInto(hv, topic, load);
    hv.file.Seek(resume);
}

// The record's text up to its "$", the end of the file, or damage. A code cut off by the end
// of the file is dropped whole, so the text never ends inside one.
void ReadTopicText(HelpViewer& hv, uint8_t key, TopicLoad& load) {
    for (;;) {
        const uint16_t code_start = hv.textLength;
        uint8_t byte = 0;
        if (!CopyByte(hv, key, byte)) {
            return;
        }
        bool whole = true;
        switch (byte) {
        case kCodeTopicEnd:
            hv.textLength = code_start;
            return;
        case 0:
            hv.textLength = code_start;
            ReportCorruption(load);
            return;
        case kCodeBlanks:
            whole = CopyBytes(hv, key, 1);
            break;
        case kCodeColour:
        case kCodeRun:
            whole = CopyBytes(hv, key, 2);
            break;
        case kCodeKeyword:
            whole = CopyKeyword(hv, key);
            break;
        case kCodeLiteral: {
            uint8_t c = 0;
            whole = CopyByte(hv, key, c);
            if (whole && (c == kIncludeGoOn || c == kIncludeEnd)) {
                hv.textLength = code_start;
                uint8_t included = 0;
                if (!ReadPlain(hv.file, key, included)) {
                    return;
                }
                Include(hv, included, load);
                if (c == kIncludeEnd) {
                    return;
                }
            }
            break;
        }
        default:
            break;
        }
        if (!whole) {
            hv.textLength = code_start;
            return;
        }
    }
}

void LoadInto(HelpViewer& hv, uint8_t topic, TopicLoad& load) {
    HelpStream& file = hv.file;
    const size_t table_entry =
        topic == kIndexTopic ? hv.headerSize + 6u : hv.headerSize + 10u + 2u * topic;
    file.Seek(static_cast<uint32_t>(table_entry));
    uint16_t record = 0;
    if (!ReadWord(file, record) || record == 0) {
        return;
    }
    if (topic == kIndexTopic) {
        LoadIndex(hv, record);
        return;
    }
    file.Seek(record);
    uint8_t key = 0;
    uint8_t number = 0;
    if (!file.ReadByte(key) || !ReadPlain(file, key, number)) {
        return;
    }
    if (number != topic) {
        ReportCorruption(load);
        return;
    }
    load.reading.set(topic);
    ReadTopicText(hv, key, load);
    load.reading.reset(topic);
}

} // namespace

bool HeaderAccepted(std::span<const uint8_t> header, uint8_t header_size, uint32_t identifier) {
    if (header_size < 4 || header.size() < size_t{header_size} + 4) {
        return false;
    }
    uint32_t sum = 0;
    if (!HeaderChecksum(header.data(), header_size - 4u, sum)) {
        return false;
    }
    return Dword(header, header_size - 4u) == sum + kHelpChecksumAddend &&
           Dword(header, header_size) == identifier;
}

void OpenHelpFile() {
    HelpViewer& hv = Hv();
    if (hv.fileName.empty() || !hv.file.Open(hv.fileName)) {
        return;
    }
    std::vector<uint8_t> header(size_t{hv.headerSize} + 10);
    const size_t read = hv.file.Read(header);
    hv.fileValid =
        read == header.size() && HeaderAccepted(header, hv.headerSize, hv.fileIdentifier) ? 1 : 0;
    if (hv.fileValid == 0) {
        hv.file.Close();
    }
    std::string().swap(hv.fileName);
}

void LoadTopic(uint8_t topic) {
    TopicLoad load;
    LoadInto(Hv(), topic, load);
}

void AppendText(uint8_t byte) { Append(Hv(), byte); }

} // namespace help
