#include "help/line_breaker.h"

#include <algorithm>
#include <cstddef>

#include "help/help_viewer.h"
#include "machine/machine.h"
#include "ui/fatal_error.h"

namespace help {
namespace {

// The line table grows in steps, always keeping two entries free (the last line's end, and the
// 0 after it).
constexpr size_t kLineStep = 50;

class LineTable {
public:
    explicit LineTable(HelpViewer& hv) : hv_(hv) {
        if (!hv_.lineStarts.Resize(machine::Pc().Far(), kLineStep)) {
            ui::FatalError(ui::kFatalHelpLineTable);
        }
        hv_.lineStarts[0] = 0;
    }

    // Starts a new line at `start`; false when the topic has all the lines it may have.
    bool Add(size_t start) {
        if (count_ >= kMaxTopicLines) {
            return false;
        }
        Push(start);
        return true;
    }

    // The end of the last line; the table then holds lines + 1 entries and a 0 after them.
    void Finish(size_t end) {
        Push(end);
        hv_.lineStarts[count_] = 0;
        hv_.lineCount = static_cast<uint8_t>(count_);
    }

private:
    void Push(size_t start) {
        if (hv_.lineStarts.size() - count_ < 2 &&
            !hv_.lineStarts.Resize(machine::Pc().Far(), hv_.lineStarts.size() + kLineStep)) {
            ui::FatalError(ui::kFatalHelpLineTableGrow);
        }
        hv_.lineStarts[count_++] = static_cast<uint16_t>(start);
    }

    HelpViewer& hv_;
    size_t count_ = 1; // entries in use
};

} // namespace

void BreakLines() {
    HelpViewer& hv = Hv();
    const size_t length = std::min<size_t>(hv.textLength, hv.textBuffer.size());
    // Operands that a damaged text lacks at its end read as 0.
    const auto at = [&](size_t i) -> int { return i < length ? hv.textBuffer[i] : 0; };

    LineTable lines(hv);
    // Columns are counted wide: a run or keyword of up to 255 cells goes far past column 255.
    int column = hv.textLeft;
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
            if (!lines.Add(pos)) {
                lines.Finish(pos);
                return;
            }
            line_start = pos;
            column = hv.textLeft;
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
        if (column > hv.textRight && candidate > line_start) {
            if (!lines.Add(candidate)) {
                lines.Finish(candidate);
                return;
            }
            line_start = candidate;
            // The bytes carried over, not their widths: a wide run carried along is clipped.
            column = hv.textLeft + static_cast<int>(pos - candidate);
        }
        column += 1;
    }
    lines.Finish(std::min(pos, length));
}

} // namespace help
