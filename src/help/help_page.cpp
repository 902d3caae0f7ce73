#include "help/help_page.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "help/index_entries.h"
#include "machine/machine.h"
#include "ui/fatal_error.h"
#include "ui/mouse.h"
#include "ui/screen_cells.h"

namespace help {
namespace {

constexpr uint8_t kFillCell = 0;    // the cells after a line's text
constexpr uint8_t kBlankCell = ' '; // "#" blanks and the padding of a keyword

// Writes one row of the text area from textLeft on; cells past textRight are dropped, so a line
// wider than the area is clipped.
class RowWriter {
public:
    RowWriter(const HelpViewer& hv, int row) : hv_(hv), row_(row), column_(hv.textLeft) {}

    void Put(uint8_t ch, uint8_t attr) {
        if (column_ <= hv_.textRight) {
            ui::VideoPokeCell(ui::CellOffset(column_, row_), static_cast<uint16_t>(attr << 8 | ch));
        }
        ++column_;
    }
    void Repeat(int count, uint8_t ch, uint8_t attr) {
        for (int i = 0; i < count; ++i) {
            Put(ch, attr);
        }
    }
    void FillRow() {
        while (column_ <= hv_.textRight) {
            Put(kFillCell, hv_.pageAttr);
        }
    }
    int Column() const { return column_; }
    int Row() const { return row_; }

private:
    const HelpViewer& hv_;
    int row_;
    int column_;
};

// Enters a keyword of the page into the table, cut to the cells the text area shows.
void RegisterKeyword(HelpViewer& hv, uint8_t topic, int column, int row, int width) {
    const int shown = std::min(width, hv.textRight + 1 - column);
    if (shown <= 0) {
        return; // not a cell of it on the screen
    }
    if (hv.keywordCount + 1 >= kKeywordTableSize) {
        ui::FatalError(ui::kFatalHelpTooManyKeywords);
    }
    if (hv.keywordTable.size() < kKeywordTableSize &&
        !hv.keywordTable.Resize(machine::Pc().Far(), kKeywordTableSize)) {
        ui::FatalError(ui::kFatalHelpKeywordMemory);
    }
    hv.keywordTable[hv.keywordCount++] = {topic, static_cast<uint8_t>(column),
                                          static_cast<uint8_t>(row), static_cast<uint8_t>(shown)};
}

class TopicPage {
public:
    explicit TopicPage(HelpViewer& hv) : hv_(hv), colour_(hv.pageAttr) {}

    void Draw() {
        bool ended = false;
        for (int row = hv_.textTop; row <= hv_.textBottom; ++row) {
            RowWriter writer(hv_, row);
            const int line = hv_.topLine + (row - hv_.textTop);
            if (!ended && line < hv_.lineCount - 1) {
                ended = DrawLine(static_cast<size_t>(line), writer);
            }
            writer.FillRow();
        }
    }

private:
    int At(size_t i) const {
        return i < hv_.textLength && i < hv_.textBuffer.size() ? hv_.textBuffer[i] : 0;
    }

    // Draws line `line`; true when it holds the end of the topic.
    bool DrawLine(size_t line, RowWriter& writer) {
        if (line + 1 >= hv_.lineStarts.size()) {
            return true;
        }
        const size_t end = std::min<size_t>(hv_.lineStarts[line + 1], hv_.textLength);
        size_t pos = hv_.lineStarts[line];
        while (pos < end) {
            const int c = At(pos++);
            switch (c) {
            case kCodeTopicEnd:
                return true;
            case kCodeLineEnd:
                break;
            case kCodeBlanks:
                writer.Repeat(At(pos), kBlankCell, colour_);
                pos += 1;
                break;
            case kCodeRun:
                writer.Repeat(At(pos), static_cast<uint8_t>(At(pos + 1)), colour_);
                pos += 2;
                break;
            case kCodeColour:
                SetColour(static_cast<uint8_t>(At(pos)), static_cast<uint8_t>(At(pos + 1)));
                pos += 2;
                break;
            case kCodeLiteral:
                writer.Put(static_cast<uint8_t>(At(pos)), colour_);
                pos += 1;
                break;
            case kCodeKeyword:
                pos = DrawKeyword(pos, writer);
                break;
            default:
                writer.Put(static_cast<uint8_t>(c), colour_);
                break;
            }
        }
        return false;
    }

    void SetColour(uint8_t a, uint8_t b) {
        if (hv_.fileColours == 0) {
            return;
        }
        colour_ = a == 0 && b == 0 ? hv_.pageAttr : static_cast<uint8_t>((hv_.pageAttr & a) | b);
    }

    // The name, at most `width` characters (a 0 ends a shorter one), padded to the width.
    size_t DrawKeyword(size_t pos, RowWriter& writer) {
        const int width = At(pos);
        const auto topic = static_cast<uint8_t>(At(pos + 1));
        pos += 2;
        const int column = writer.Column();
        int drawn = 0;
        while (drawn < width) {
            const int ch = At(pos++);
            if (ch == 0) {
                break;
            }
            writer.Put(static_cast<uint8_t>(ch), hv_.keywordAttr);
            ++drawn;
        }
        writer.Repeat(width - drawn, kBlankCell, hv_.keywordAttr);
        RegisterKeyword(hv_, topic, column, writer.Row(), width);
        return pos;
    }

    HelpViewer& hv_;
    uint8_t colour_;
};

// The index: the title and an empty row above the entries on the first line, an empty row on
// the second, then one entry a row, each a keyword: a blank cell and the name.
void DrawIndexPage(HelpViewer& hv) {
    int row = hv.textTop;
    if (hv.topLine == 0) {
        const IndexTitle title = TitleOf(hv);
        RowWriter writer(hv, row++);
        for (size_t i = 0; i < title.length && writer.Column() <= hv.textRight; ++i) {
            writer.Put(hv.textBuffer[title.start + i], hv.pageAttr);
        }
        writer.FillRow();
    }
    if (hv.topLine <= 1) {
        RowWriter(hv, row++).FillRow();
    }
    int number = hv.topLine >= 2 ? hv.topLine - 1 : 0;
    std::optional<IndexEntry> entry = IndexEntryNumber(hv, number);
    for (; row <= hv.textBottom; ++row) {
        RowWriter writer(hv, row);
        if (entry && number < hv.lineCount - 1) {
            writer.Put(kFillCell, hv.keywordAttr);
            for (size_t i = 0; i < entry->length && writer.Column() <= hv.textRight; ++i) {
                writer.Put(hv.textBuffer[entry->name + i], hv.keywordAttr);
            }
            const int width = static_cast<int>(std::min<size_t>(entry->length + 2, 255));
            RegisterKeyword(hv, entry->topic, hv.textLeft, row, width);
            ++number;
            entry = EntryAt(hv, entry->next);
        }
        writer.FillRow();
    }
}

} // namespace

void RenderPage(int new_top, bool forced) {
    HelpViewer& hv = Hv();
    // The last page starts where the last line stands on the 15th row, three empty rows under it.
    new_top = std::min(new_top, hv.lineCount - (hv.textBottom - hv.textTop) + 1);
    new_top = std::max(new_top, 0);
    if (!forced && new_top == hv.topLine) {
        return;
    }
    hv.topLine = static_cast<int16_t>(new_top);
    hv.keywordCount = 0;
    hv.litKeyword = 0;
    hv.keywordLit = 0;
    ui::MouseHide();
    if (hv.currentTopic == kIndexTopic) {
        DrawIndexPage(hv);
    } else {
        TopicPage(hv).Draw();
    }
    ui::MouseShow();
}

void PaintKeyword(const HelpKeyword& keyword, uint8_t attr) {
    const HelpViewer& hv = Hv();
    const int last = std::min(keyword.column + keyword.width - 1, static_cast<int>(hv.textRight));
    ui::MouseHide();
    for (int column = keyword.column; column <= last; ++column) {
        ui::VideoPokeByte(ui::AttrOffset(column, keyword.row), attr);
    }
    ui::MouseShow();
}

bool CursorOnKeyword(const HelpViewer& hv, const HelpKeyword& keyword) {
    return hv.cursorRow == keyword.row && keyword.column <= hv.cursorColumn &&
           hv.cursorColumn < keyword.column + keyword.width;
}

} // namespace help
