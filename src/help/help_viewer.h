// The help viewer record: the help file it reads and the colours of its window. There is one
// viewer per program, made at start-up and reached with Hv().
#pragma once

#include <cstdint>
#include <string>

#include "help/help_format.h"

namespace help {

struct HelpViewer {
    std::string fileName; // the help file's DOS path; opened when help is first asked for
    uint8_t headerSize = kHelpHeaderSize;
    uint32_t fileIdentifier = 0;
    uint8_t fileColours = 1; // the topics' own colour codes are used
    uint8_t borderAttr = 0x4F;
    uint8_t pageAttr = 0x30;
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
