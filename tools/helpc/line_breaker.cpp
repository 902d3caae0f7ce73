#include "helpc/line_breaker.h"

#include <utility>

#include "help/format/help_format.h"
#include "help/format/line_breaks.h"

namespace helpc {
namespace {

// A code cut short by the end of the text reads a zero operand instead of running out of bounds.
uint8_t ByteAt(std::span<const uint8_t> text, size_t pos) {
    return pos < text.size() ? text[pos] : 0;
}

} // namespace

LineTable BreakLines(std::span<const uint8_t> text) {
    help::LineBreaks breaks = help::BreakTopicLines(text, {kTextLeft, kTextRight});
    return {std::move(breaks.starts), breaks.unbroken_at};
}

// Needs end to be within the text, since the code byte is read unchecked. A line end stops the
// count and adds no cell.
LineShape MeasureLine(std::span<const uint8_t> text, size_t begin, size_t end) {
    LineShape shape;
    size_t pos = begin;
    while (pos < end) {
        const uint8_t c = text[pos];
        switch (c) {
        case help::kCodeBlanks:
            shape.width += ByteAt(text, pos + 1);
            pos += 2;
            break;
        case help::kCodeRun:
            shape.width += ByteAt(text, pos + 1);
            pos += 3;
            break;
        case help::kCodeColour:
            pos += 3;
            break;
        case help::kCodeLiteral:
            shape.width += 1;
            pos += 2;
            break;
        case help::kCodeKeyword: {
            const uint8_t width = ByteAt(text, pos + 1);
            shape.keywords.push_back(pos);
            shape.width += width;
            pos += 3;
            int name = 0;
            while (name < width && pos < text.size() && text[pos] != 0) {
                ++name;
                ++pos;
            }
            break;
        }
        case help::kCodeLineEnd:
            return shape;
        case help::kCodeTopicEnd:
            pos += 1; // counted by the line breaker, but shows nothing
            break;
        default:
            shape.width += 1;
            pos += 1;
            break;
        }
    }
    return shape;
}

} // namespace helpc
