#include "helpc/source_parser.h"

#include <string>
#include <string_view>

#include "help/format/help_format.h"
#include "helpc/topic_text.h"

namespace helpc {
namespace {

std::string Place(const Diagnostics& diag, SourcePos where) {
    return diag.files[static_cast<size_t>(where.file)] + ":" + std::to_string(where.line);
}

// A paragraph, a fixed line, or a stretch of blank lines between them.
struct Piece {
    MarkedText text;
    SourcePos where;
    // A gap holds no text; Finish makes it an empty line.
    bool gap = false;
    bool open = false; // a paragraph that the next text line joins
    bool ends_with_break = false;
};

struct TopicBuilder {
    Topic topic;
    std::vector<Piece> pieces;
    bool ended = false;   // {include-end N} was given: nothing may follow
    bool discard = false; // the @topic line was refused; its text is read but not kept
};

struct Parser {
    Diagnostics& diag;
    HelpSource source;
    std::optional<TopicBuilder> current;
    bool outside_reported = false;

    // Closes the current topic and does nothing when there is none, so callers need not test
    // first.
    void Finish() {
        if (!current) {
            return;
        }
        TopicBuilder& builder = *current;
        std::vector<Piece>& pieces = builder.pieces;
        // Blank lines at either end of a topic are dropped. Those at the front are skipped by
        // index, leaving the vector alone.
        while (!pieces.empty() && pieces.back().gap) {
            pieces.pop_back();
        }
        size_t first = 0;
        while (first < pieces.size() && pieces[first].gap) {
            ++first;
        }
        Topic& topic = builder.topic;
        AppendHeading(topic.title, topic.where, topic.text);
        // A topic without text is its heading alone, with no line end.
        if (first < pieces.size()) {
            // The heading's line, then the empty line under it.
            topic.text.Add(help::kCodeLineEnd, topic.where);
            topic.text.Add(help::kCodeLineEnd, topic.where);
        }
        for (size_t i = first; i < pieces.size(); ++i) {
            topic.text.Append(pieces[i].text);
            // A gap's line end follows that of the piece before it: paragraph, gap, paragraph
            // becomes text, line end, line end, text.
            if (pieces[i].gap || i + 1 < pieces.size()) {
                topic.text.Add(help::kCodeLineEnd, pieces[i].where);
            }
        }
        // Tells TopicRecord to leave out the end code.
        topic.ends_with_include = builder.ended;
        if (!builder.discard) {
            source.topics.push_back(std::move(topic));
        }
        current.reset();
    }

    void StartTopic(std::string_view rest, SourcePos where) {
        // Must come first: the duplicate test below looks in source.topics, which a topic enters
        // only here.
        Finish();
        // "12 Saving files" splits into "12" and "Saving files". Without a space the whole rest is
        // the number and the title is empty.
        const std::string_view number_text = rest.substr(0, rest.find(' '));
        const std::string_view title = Trim(rest.substr(number_text.size()));
        // Opened before the number is checked, so that the lines under a refused @topic still have
        // their markup checked and are not reported as text outside a topic.
        current.emplace();
        current->topic.where = where;
        const auto number = ParseNumber(number_text, 0, kMaxTopicNumber);
        if (!number) {
            diag.Error(where, "bad topic number '" + std::string(number_text) + "' (0 to 254)");
            current->discard = true;
            return;
        }
        current->topic.number = *number;
        if (const Topic* earlier = FindTopic(source, *number)) {
            diag.Error(where, "topic " + std::to_string(*number) + " given twice (first at " +
                                  Place(diag, earlier->where) + ")");
            // The first topic with a number wins, which keeps the numbers in source.topics unique.
            current->discard = true;
        }
        if (title.empty()) {
            // A bad title is an error, but the topic stays, so references to it still find it.
            diag.Error(where, "topic " + std::to_string(*number) + " has no title");
        } else if (title.size() > kMaxNameWidth) {
            diag.Error(where, "title longer than 60 columns (the index shows it on one row)");
        }
        current->topic.title = std::string(title);
    }

    void AddEntry(std::string_view name, SourcePos where) {
        if (!current) {
            diag.Error(where, "@entry outside a topic");
        } else if (name.empty()) {
            diag.Error(where, "@entry needs a name");
        } else if (name.size() > kMaxNameWidth) {
            diag.Error(where, "entry longer than 60 columns (the index shows it on one row)");
        } else {
            current->topic.entries.push_back(IndexName{std::string(name), where});
        }
    }

    void SetIndex(std::string_view title, SourcePos where) {
        // The index has no text of its own; text lines after @index are outside a topic until the
        // next @topic. A refused title leaves source.index unset, so a later @index can still set
        // it.
        Finish();
        if (source.index) {
            diag.Error(where,
                       "@index given twice (first at " + Place(diag, source.index->where) + ")");
        } else if (title.empty()) {
            diag.Error(where, "@index needs a title");
        } else if (title.size() > kMaxNameWidth) {
            diag.Error(where, "index title longer than 60 columns");
        } else {
            source.index = IndexSpec{std::string(title), where};
        }
    }

    void Directive(std::string_view text, SourcePos where) {
        // The whole word is compared: "@topic 3 Files" gives "@topic" and "3 Files", while
        // "@topics" is unknown.
        const std::string_view word = text.substr(0, text.find(' '));
        const std::string_view rest = Trim(text.substr(word.size()));
        // Allows one new report of text outside a topic after each directive.
        outside_reported = false;
        if (word == "@topic") {
            StartTopic(rest, where);
        } else if (word == "@entry") {
            AddEntry(rest, where);
        } else if (word == "@index") {
            SetIndex(rest, where);
        } else {
            diag.Error(where, "unknown directive " + std::string(word));
        }
    }

    // Needs a current topic. Several blank lines in a row make one gap, and the paragraph before
    // it is closed so that the next text line starts a new one.
    void Gap(SourcePos where) {
        std::vector<Piece>& pieces = current->pieces;
        if (!pieces.empty() && pieces.back().gap) {
            return;
        }
        if (!pieces.empty()) {
            pieces.back().open = false;
        }
        Piece gap;
        gap.gap = true;
        gap.where = where;
        pieces.push_back(std::move(gap));
    }

    void Text(const SourceLine& line) {
        // Two leading spaces make a fixed line, which is never joined to its neighbours.
        const bool fixed = line.text.substr(0, 2) == "  ";
        LineMarkup markup;
        // Runs before the test for an ended topic, so markup errors in text after the end are
        // reported too.
        if (!ConvertLine(line.text, fixed, line.where, diag, markup)) {
            return;
        }
        TopicBuilder& builder = *current;
        if (builder.ended) {
            diag.Error(line.where, "text after {include-end N}: the topic ends there");
            return;
        }
        Topic& topic = builder.topic;
        topic.links.insert(topic.links.end(), markup.links.begin(), markup.links.end());
        topic.includes.insert(topic.includes.end(), markup.includes.begin(), markup.includes.end());
        builder.ended = markup.ends_with_include;
        std::vector<Piece>& pieces = builder.pieces;
        if (!fixed && !pieces.empty() && pieces.back().open) {
            Piece& paragraph = pieces.back();
            // Source lines "Save" and "the file" join as "Save the file". A break on either side
            // of the seam already separates them, so no space is added.
            if (!paragraph.ends_with_break && !markup.starts_with_break) {
                paragraph.text.Add(' ', line.where);
            }
            paragraph.text.Append(markup.text);
            paragraph.ends_with_break = markup.ends_with_break;
            return;
        }
        // A fixed line arriving here closes the paragraph above it, so later text cannot join
        // across it.
        if (!pieces.empty()) {
            pieces.back().open = false;
        }
        Piece piece;
        piece.text = std::move(markup.text);
        piece.where = line.where;
        piece.open = !fixed;
        piece.ends_with_break = markup.ends_with_break;
        pieces.push_back(std::move(piece));
    }

    void Line(const SourceLine& line) {
        const std::string& text = line.text;
        // Only an @ in the first column makes a directive; an indented one is text.
        if (!text.empty() && text[0] == '@') {
            Directive(text, line.where);
        } else if (Trim(text).empty()) {
            if (current) {
                Gap(line.where);
            }
        } else if (!current) {
            if (!outside_reported) {
                diag.Error(line.where, "text outside a topic (begin one with @topic N Title)");
                outside_reported = true;
            }
        } else {
            Text(line);
        }
    }
};

} // namespace

HelpSource ParseHelpSource(const std::vector<SourceLine>& lines, Diagnostics& diag) {
    Parser parser{diag, {}, std::nullopt};
    for (const SourceLine& line : lines) {
        parser.Line(line);
    }
    // No directive follows the last topic, so it would be lost without this call.
    parser.Finish();
    return std::move(parser.source);
}

} // namespace helpc
