/*
 * Splits encoded topic text into screen lines and measures them. BreakLines walks the codes with a
 * wrapping column counter and records where lines start; MeasureLine adds up the real cells
 * between two such starts, so a caller can find lines that the counter let through too wide.
 */
#include "helpc/line_breaker.h"

#include "help/help_format.h"

namespace helpc {
namespace {

// A code cut short by the end of the text reads a zero operand instead of running out of bounds.
uint8_t ByteAt(std::span<const uint8_t> text, size_t pos) {
    return pos < text.size() ? text[pos] : 0;
}

} // namespace

LineTable BreakLines(std::span<const uint8_t> text) {
    LineTable table;
    table.starts.push_back(0);
    uint8_t col = kTextLeft;
    size_t pos = 0;
    size_t brk = 0;
    while (pos < text.size()) {
        const uint8_t c = text[pos];
        pos += 1;
        switch (c) {
        case ' ':
            brk = pos;
            break;
        case help::kCodeBlanks:
            // The increment at the loop's end counts one cell for every code, so only width - 1 is
            // added here: 5 blanks at column 11 lead to 16. The break candidate is the code
            // itself, which moves to the next line whole.
            col = static_cast<uint8_t>(col + ByteAt(text, pos) - 1);
            pos += 1;
            brk = pos - 2;
            break;
        case help::kCodeLineEnd:
            table.starts.push_back(pos);
            col = kTextLeft;
            break;
        case help::kCodeColour:
            // Cancels the increment below, as a colour change fills no cell.
            col = static_cast<uint8_t>(col - 1);
            pos += 2;
            break;
        case help::kCodeLiteral:
            pos += 1;
            break;
        case help::kCodeRun:
            col = static_cast<uint8_t>(col + ByteAt(text, pos) - 1);
            pos += 2;
            break;
        case help::kCodeKeyword: {
            brk = pos - 1;
            const uint8_t width = ByteAt(text, pos);
            col = static_cast<uint8_t>(col + width - 1);
            pos += 2;
            for (int i = 0; i < width && pos < text.size() && text[pos] != 0; ++i) {
                pos += 1;
            }
            break;
        }
        default:
            break;
        }
        if (col > kTextRight) {
            // A candidate at or before the line's start belongs to an earlier line. Only the first
            // such place is kept.
            if (brk <= table.starts.back() && !table.unsound_at) {
                table.unsound_at = pos - 1;
            }
            table.starts.push_back(brk);
            // Counts bytes, not cells: a carried run of 40 blanks is 2 bytes and counts as 2.
            // MeasureLine shows its true width.
            col = static_cast<uint8_t>(kTextLeft + (pos - brk));
        }
        col = static_cast<uint8_t>(col + 1);
    }
    table.starts.push_back(pos);
    return table;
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
