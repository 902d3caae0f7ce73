#include "help/line_breaker.h"

#include <algorithm>
#include <cstddef>
#include <span>

#include "help/format/line_breaks.h"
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

    // Starts a new line at `start`.
    void Add(size_t start) { Push(start); }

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
    LineTable lines(hv);
    const LineBreaks breaks =
        BreakTopicLines(std::span<const uint8_t>(hv.textBuffer.data(), length),
                        {hv.textLeft, hv.textRight}, kMaxTopicLines);
    // The table is grown as the lines come, so a far heap that runs out stops where it always did.
    for (size_t k = 1; k + 1 < breaks.starts.size(); ++k) {
        lines.Add(breaks.starts[k]);
    }
    lines.Finish(breaks.starts.back());
}

} // namespace help
