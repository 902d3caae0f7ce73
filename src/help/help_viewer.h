// The help viewer record: the help file it reads, the topic loaded and broken into lines, the
// window's geometry, colours, cursor, keywords and mouse regions, and the back history. There
// is one viewer per program, made at start-up and reached with Hv().
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "help/format/help_format.h"
#include "help/help_stream.h"
#include "machine/far_heap.h"
#include "ui/regions.h"

namespace help {

// A place in a topic that the history can come back to.
struct HelpPosition {
    uint8_t currentTopic = 0;
    uint8_t topLine = 0; // the low 8 bits of the top line
    uint8_t cursorColumn = 0;
    uint8_t cursorRow = 0;
};
static_assert(sizeof(HelpPosition) == 4);

inline constexpr uint8_t kHistorySize = 10;

struct HelpHistory {
    std::array<HelpPosition, kHistorySize> history{};
    uint8_t historyCount = 0; // entries in use, the newest last
};

// A link on the page on screen.
struct HelpKeyword {
    uint8_t topic = 0;
    uint8_t column = 0; // of its first cell
    uint8_t row = 0;
    uint8_t width = 0; // cells, never past the text area
};
static_assert(sizeof(HelpKeyword) == 4);

// The keyword table has room for 30; registering the 30th is fatal, so a page shows 29.
inline constexpr uint8_t kKeywordTableSize = 30;

// The mouse regions answer to the left button at the press and on every pass while it is held,
// when the press began inside them.
inline constexpr uint16_t kHelpRegionFlags =
    ui::REGION_ON_PRESS | ui::REGION_PRESS_INSIDE | ui::REGION_RETRACK;

struct HelpViewer : HelpHistory {
    HelpViewer();

    HelpStream file; // kept open once its header has passed
    uint8_t fileValid = 0;
    uint8_t active = 0; // the window is open
    uint8_t keywordLit = 0;
    uint8_t fileColours = 1; // the topics' own colour codes are used

    uint8_t frameTop = 3;
    uint8_t frameBottom = 22;
    uint8_t frameLeft = 8;
    uint8_t frameRight = 73;
    // The text area; column textLeft - 1 belongs to it too (where the cursor starts a line).
    uint8_t textTop = 4;
    uint8_t textBottom = 21;
    uint8_t textLeft = 11;
    uint8_t textRight = 71;

    uint8_t borderAttr = 0x4F;
    uint8_t pageAttr = 0x30;
    uint8_t cursorColumn = 0;
    uint8_t cursorRow = 0;
    uint8_t currentTopic = 0;
    int16_t topLine = 0;

    machine::FarBuffer<HelpKeyword> keywordTable; // while the window is open
    ui::ScreenRegion topRegion;
    ui::ScreenRegion bottomRegion;
    ui::ScreenRegion scrollRegion;

    std::string fileName; // the help file's DOS path; empty once the file has been tried

    machine::FarBuffer<uint8_t> textBuffer;
    machine::FarBuffer<uint16_t> lineStarts;
    uint16_t textLength = 0;
    uint16_t textCapacity = 0;
    uint8_t lineCount = 0; // lines + 1 (the index: entries + 1)

    uint8_t helpOnHelpTopic = 0;
    uint8_t headerSize = kHelpHeaderSize;
    uint32_t fileIdentifier = 0;
    uint8_t litKeyword = 0;
    uint8_t keywordCount = 0;

    // Program-wide colours of keywords.
    uint8_t keywordAttr = 0x3F;
    uint8_t currentKeywordAttr = 0x4F;
};

// The help viewer of the calling thread's program.
HelpViewer& Hv();

// Constructs the program's help viewer and binds it to the calling thread for the scope's life.
class HelpViewerScope {
public:
    HelpViewerScope();
    ~HelpViewerScope();
    HelpViewerScope(const HelpViewerScope&) = delete;
    HelpViewerScope& operator=(const HelpViewerScope&) = delete;

    HelpViewer& Get() { return viewer_; }

private:
    HelpViewer viewer_;
    HelpViewer* previous_ = nullptr;
};

// Keeps the help file's path, the header offset of its identifier and the identifier it must
// hold. The file is not opened here.
void SetHelpFile(const char* path, uint8_t header_size, uint32_t identifier);
// The frame, page, keyword and current-keyword colours; bit 0 of `use_file_colours` lets the
// topics' own colour codes through.
void SetHelpColours(uint8_t border, uint8_t page, uint8_t keyword, uint8_t current_keyword,
                    uint8_t use_file_colours);

} // namespace help
