#include "helpc/source_checks.h"

#include <map>
#include <string>

#include "help/format/help_format.h"
#include "helpc/help_index.h"
#include "helpc/line_breaker.h"

namespace helpc {
namespace {

// False only for a missing include. A keyword that leads nowhere is reported too, but does not
// stop the later checks, which never follow links. The index number is a valid target for keywords
// alone; an include is looked up among the topics.
bool CheckReferences(const HelpSource& source, Diagnostics& diag) {
    bool sound = true;
    for (const Topic& topic : source.topics) {
        for (const Reference& link : topic.links) {
            const bool exists = link.topic == help::kIndexTopic
                                    ? source.index.has_value()
                                    : FindTopic(source, link.topic) != nullptr;
            if (!exists) {
                diag.Error(link.where, "keyword leads to topic " + std::to_string(link.topic) +
                                           ", which does not exist");
            }
        }
        for (const Reference& include : topic.includes) {
            if (!FindTopic(source, include.topic)) {
                diag.Error(include.where, "include of topic " + std::to_string(include.topic) +
                                              ", which does not exist");
                sound = false;
            }
        }
    }
    return sound;
}

// Depth-first through the includes; a topic met again while it is still being walked closes
// a cycle, which the viewer would follow until its buffer overflowed.
struct CycleFinder {
    const HelpSource& source;
    Diagnostics& diag;
    std::map<int, int> state; // 1 = being walked, 2 = done
    bool found = false;

    // Every include must exist. With topic 1 including 2 and 2 including 1, Walk(1) marks 1 and
    // enters 2, whose include finds 1 still being walked and is reported. A topic that two others
    // include is already done on the second meeting, so it is neither reported nor walked again.
    void Walk(const Topic& topic) {
        state[topic.number] = 1;
        for (const Reference& include : topic.includes) {
            const int seen = state[include.topic];
            if (seen == 1) {
                diag.Error(include.where, "include of topic " + std::to_string(include.topic) +
                                              " makes a cycle: topic " +
                                              std::to_string(include.topic) +
                                              " would include itself");
                found = true;
            } else if (seen == 0) {
                Walk(*FindTopic(source, include.topic));
            }
        }
        state[topic.number] = 2;
    }
};

// Appends the topic's text to out with its includes expanded in place, and answers false once the
// text is too long. All levels of the recursion share out, so the limit applies to the whole
// expansion.
bool Resolve(const HelpSource& source, const Topic& topic, MarkedText& out) {
    const std::vector<uint8_t>& bytes = topic.text.bytes;
    size_t pos = 0;
    // Copies the code at pos with its operands, as the viewer reads it.
    const auto copy = [&](size_t count) {
        for (size_t i = 0; i < count && pos < bytes.size(); ++i, ++pos) {
            out.Add(bytes[pos], topic.text.where[pos]);
        }
    };
    while (pos < bytes.size()) {
        // Tested at every code so that nested includes stop early: ten topics that each include
        // the next one twice would expand the last 512 times.
        if (out.Size() > kMaxTopicText) {
            return false;
        }
        const uint8_t c = bytes[pos];
        const uint8_t next = pos + 1 < bytes.size() ? bytes[pos + 1] : 0;
        // The literal code also introduces an include; the byte after it decides. The third byte
        // is then the included topic's number, and none of the three reaches out.
        if (c == help::kCodeLiteral && (next == help::kIncludeGoOn || next == help::kIncludeEnd)) {
            const int included = pos + 2 < bytes.size() ? bytes[pos + 2] : 0;
            if (!Resolve(source, *FindTopic(source, included), out)) {
                return false;
            }
            if (next == help::kIncludeEnd) {
                // Skips the rest of this topic only. A topic that included it goes on after its
                // own include.
                return true;
            }
            pos += 3;
            continue;
        }
        switch (c) {
        case help::kCodeBlanks:
        case help::kCodeLiteral:
            copy(2);
            break;
        case help::kCodeColour:
        case help::kCodeRun:
            copy(3);
            break;
        case help::kCodeKeyword:
            // The width also gives the name's length: a keyword 6 wide copies 9 bytes. Copying
            // them as one unit keeps the name's bytes from being read as codes.
            copy(3 + next);
            break;
        default:
            copy(1);
            break;
        }
    }
    // The last copy may have crossed the limit after the loop's test.
    return out.Size() <= kMaxTopicText;
}

// Stops at the topic's first fault. Positions in the text map to source lines through text.where,
// so a fault in included text points to the line that wrote it.
void CheckLayout(const Topic& topic, const MarkedText& text, Diagnostics& diag) {
    const std::string name = "topic " + std::to_string(topic.number);
    const LineTable table = BreakLines(text.bytes);
    // Must come before the table is used: after an unsound break the starts may repeat or run
    // backwards.
    if (table.unsound_at) {
        diag.Error(text.where[*table.unsound_at],
                   "a word wider than 60 columns (no place to break the line) in " + name);
        return;
    }
    const size_t lines = table.starts.size() - 1;
    if (lines > kMaxTopicLines) {
        diag.Error(topic.where,
                   name + " breaks into " + std::to_string(lines) + " lines (at most 254)");
        return;
    }
    std::vector<std::vector<size_t>> keywords(lines);
    for (size_t k = 0; k < lines; ++k) {
        const LineShape shape = MeasureLine(text.bytes, table.starts[k], table.starts[k + 1]);
        if (shape.width > kTextWidth) {
            diag.Error(text.where[table.starts[k]],
                       "a line " + std::to_string(shape.width) +
                           " columns wide (at most 61 fit) in " + name +
                           ": a wide run or keyword was carried to a new line");
            return;
        }
        keywords[k] = shape.keywords;
    }
    for (size_t top = 0; top < lines; ++top) {
        size_t count = 0;
        for (size_t k = top; k < lines && k < top + kPageRows; ++k) {
            for (size_t keyword : keywords[k]) {
                if (++count > kMaxPageKeywords) {
                    diag.Error(text.where[keyword], "30 keywords within 18 lines of " + name +
                                                        " (a page shows at most 29)");
                    return;
                }
            }
        }
    }
}

} // namespace

std::optional<MarkedText> ViewerText(const HelpSource& source, const Topic& topic) {
    MarkedText text;
    if (!Resolve(source, topic, text)) {
        return std::nullopt;
    }
    // Added after the length test, so the result may hold one byte more than kMaxTopicText.
    text.Add(help::kCodeTopicEnd, topic.where);
    return text;
}

void CheckHelpSource(const HelpSource& source, Diagnostics& diag) {
    if (!source.index) {
        diag.Error(SourcePos{0, 1}, "no @index (the index page, topic 255, needs a title)");
    } else if (const size_t entries = IndexEntries(source).size(); entries > kMaxIndexEntries) {
        diag.Error(source.index->where,
                   "the index has " + std::to_string(entries) + " entries (at most 254)");
    }
    if (!CheckReferences(source, diag)) {
        return;
    }
    CycleFinder cycles{source, diag, {}, false};
    // Starts from each topic not yet visited, since a cycle may be out of reach of the earlier
    // ones.
    for (const Topic& topic : source.topics) {
        if (cycles.state[topic.number] == 0) {
            cycles.Walk(topic);
        }
    }
    if (cycles.found) {
        return;
    }
    for (const Topic& topic : source.topics) {
        const std::optional<MarkedText> text = ViewerText(source, topic);
        if (!text) {
            diag.Error(topic.where, "topic " + std::to_string(topic.number) +
                                        " holds more than 64000 bytes with its includes");
            // Leaves out this topic's layout only; the others are still checked.
            continue;
        }
        CheckLayout(topic, *text, diag);
    }
}

} // namespace helpc
