#include "help/help_viewer.h"

#include <cassert>

namespace help {
namespace {

thread_local HelpViewer* current_viewer = nullptr;

} // namespace

HelpViewer& Hv() {
    assert(current_viewer != nullptr && "no help viewer is bound to this thread");
    return *current_viewer;
}

HelpViewerScope::HelpViewerScope() : previous_(current_viewer) { current_viewer = &viewer_; }

HelpViewerScope::~HelpViewerScope() { current_viewer = previous_; }

void SetHelpFile(const char* path, uint8_t header_size, uint32_t identifier) {
    HelpViewer& viewer = Hv();
    viewer.fileName = path;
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
