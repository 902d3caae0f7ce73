/*
 * Binds a help viewer record to the calling thread and fills in its settings. A HelpViewerScope
 * must be alive on the thread before Hv or either setter is called, since both setters write
 * through Hv.
 */
#include "help/help_viewer.h"

#include <cassert>

namespace help {
namespace {

thread_local HelpViewer* current_viewer = nullptr;

} // namespace

HelpViewer::HelpViewer() {
    // The rows above and below the text scroll it; the two right-hand columns are a scroll bar.
    const auto top = frameTop;
    const auto bottom = frameBottom;
    // With the default frame, columns 8 to 73 and rows 3 to 22, the scrolling rows span columns 10
    // to 71, and the scroll bar takes columns 72 and 73 on rows 4 to 21.
    const auto left = static_cast<uint8_t>(frameLeft + 2);
    const auto right = static_cast<uint8_t>(frameRight - 2);
    ui::RegionInit(topRegion, top, top, left, right, kHelpRegionFlags, 0);
    ui::RegionInit(bottomRegion, bottom, bottom, left, right, kHelpRegionFlags, 0);
    ui::RegionInit(scrollRegion, static_cast<uint8_t>(top + 1), static_cast<uint8_t>(bottom - 1),
                   static_cast<uint8_t>(frameRight - 1), frameRight, kHelpRegionFlags, 0);
}

HelpViewer& Hv() {
    assert(current_viewer != nullptr && "no help viewer is bound to this thread");
    return *current_viewer;
}

HelpViewerScope::HelpViewerScope() : previous_(current_viewer) { current_viewer = &viewer_; }

// Putting back the earlier pointer lets scopes nest, provided they end in reverse order on the
// same thread.
HelpViewerScope::~HelpViewerScope() { current_viewer = previous_; }

void SetHelpFile(const char* path, uint8_t header_size, uint32_t identifier) {
    HelpViewer& viewer = Hv();
    // A std::string cannot be assigned from a null pointer, so null is kept as an empty path.
    viewer.fileName = path != nullptr ? path : "";
    viewer.headerSize = header_size;
    viewer.fileIdentifier = identifier;
}

void SetHelpColours(uint8_t border, uint8_t page, uint8_t keyword, uint8_t current_keyword,
                    uint8_t use_file_colours) {
    HelpViewer& viewer = Hv();
    viewer.borderAttr = border;
    viewer.pageAttr = page;
    viewer.keywordAttr = keyword;
    viewer.currentKeywordAttr = current_keyword;
    viewer.fileColours = use_file_colours & 1;
}

} // namespace help
