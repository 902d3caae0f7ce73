#include "help/format/line_breaks.h"

#include <algorithm>

#include "help/format/help_format.h"

namespace help {

LineBreaks BreakTopicLines(std::span<const uint8_t> text, TextColumns columns, size_t max_lines) {
    const size_t length = text.size();
    const auto at = [&](size_t i) -> int { return i < length ? text[i] : 0; };

    LineBreaks breaks;
    breaks.starts.push_back(0);
    // A new line begins at `start`; false when the text may have no more lines.
    const auto add = [&](size_t start) {
        if (breaks.starts.size() >= max_lines) {
            breaks.starts.push_back(start);
            return false;
        }
        breaks.starts.push_back(start);
        return true;
    };

    int column = columns.left;
    size_t pos = 0;
    size_t candidate = 0;  // where the line may break
    size_t line_start = 0; // a candidate at or before it would give an empty or backward line
    while (pos < length) {
        const size_t here = pos;
        const int c = at(pos++);
        switch (c) {
        case ' ':
            candidate = pos;
            break;
        case kCodeBlanks:
            column += at(pos) - 1;
            pos += 1;
            candidate = here;
            break;
        case kCodeLineEnd:
            if (!add(pos)) {
                return breaks;
            }
            line_start = pos;
            column = columns.left;
            break;
        case kCodeColour:
            column -= 1;
            pos += 2;
            break;
        case kCodeLiteral:
            pos += 1;
            break;
        case kCodeRun:
            column += at(pos) - 1;
            pos += 2;
            break;
        case kCodeKeyword: {
            candidate = here;
            const int width = at(pos);
            column += width - 1;
            pos += 2;
            for (int i = 0; i < width && at(pos) != 0; ++i) {
                ++pos;
            }
            break;
        }
        default:
            break;
        }
        if (column > columns.right) {
            if (candidate > line_start) {
                if (!add(candidate)) {
                    return breaks;
                }
                line_start = candidate;
                // The bytes carried over, not their widths: a wide run carried along is clipped.
                column = columns.left + static_cast<int>(pos - candidate);
            } else if (!breaks.unbroken_at) {
                breaks.unbroken_at = pos - 1;
            }
        }
        column += 1;
    }
    breaks.starts.push_back(std::min(pos, length));
    return breaks;
}

} // namespace help
