// The help source as the compiler holds it between reading and writing: topics with their
// record text (markup bytes in code page 437), the index's title, and the errors found so far.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace helpc {

// Topics are numbered 0 to 254; 255 is the index, which has a record of its own kind.
inline constexpr int kMaxTopicNumber = 254;

// A place in the sources: an index into Diagnostics::files and a 1-based line.
struct SourcePos {
    int file = 0;
    int line = 0;
};

struct Diagnostic {
    SourcePos where;
    std::string text; // "file:line: message"
};

// The errors of one compilation.
struct Diagnostics {
    std::vector<std::string> files; // the source files, in the order they were read
    std::vector<Diagnostic> errors;

    void Error(SourcePos where, std::string_view message);
    bool Failed() const { return !errors.empty(); }
    // Puts the errors in file and line order (files in the order they were read).
    void Sort();
};

// Topic text bytes, each with the source line it came from, so that a fault found in the laid
// out text (a word too wide, too many keywords) points back to the line that caused it.
struct MarkedText {
    std::vector<uint8_t> bytes;
    std::vector<SourcePos> where;

    void Add(uint8_t byte, SourcePos pos) {
        bytes.push_back(byte);
        where.push_back(pos);
    }
    void Append(const MarkedText& other) {
        bytes.insert(bytes.end(), other.bytes.begin(), other.bytes.end());
        where.insert(where.end(), other.where.begin(), other.where.end());
    }
    size_t Size() const { return bytes.size(); }
};

// A keyword's target or an included topic, with the place that names it.
struct Reference {
    int topic = 0;
    SourcePos where;
};

// A name of the index that leads to a topic (code page 437 bytes, no markup).
struct IndexName {
    std::string name;
    SourcePos where;
};

struct Topic {
    int number = 0;
    SourcePos where;                // the @topic line
    std::string title;              // code page 437, as the index shows it
    MarkedText text;                // the record's text: heading, body, but not the final "$"
    bool ends_with_include = false; // the text ends with "^G" t, so no "$" follows
    std::vector<Reference> links;
    std::vector<Reference> includes;
    std::vector<IndexName> entries; // the @entry names
};

struct IndexSpec {
    std::string title; // code page 437
    SourcePos where;   // the @index line
};

struct HelpSource {
    std::vector<Topic> topics; // in source order
    std::optional<IndexSpec> index;
};

// The topic with this number, or null.
const Topic* FindTopic(const HelpSource& source, int number);

} // namespace helpc
