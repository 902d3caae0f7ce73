// Reading the help sources: the entry file with every file it includes by "@file", turned into
// one stream of code page 437 lines.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "helpc/help_source.h"

namespace helpc {

// Gives the whole text of a file, or nothing when it cannot be read.
using FileReader = std::function<std::optional<std::string>(const std::string& path)>;

// One source line in code page 437, without its line end.
struct SourceLine {
    std::string text;
    SourcePos where;
};

// The lines of `entry_path` in order, each "@file NAME" replaced by the lines of NAME (found
// relative to the including file). Comment lines ("//") are left out. A file read twice, or
// including itself, is an error, as is a character that code page 437 lacks or a control
// character; a line with such a character is left out.
std::vector<SourceLine> ReadSourceLines(const std::string& entry_path, const FileReader& read,
                                        Diagnostics& diag);

// The text without spaces at either end.
std::string_view Trim(std::string_view text);

} // namespace helpc
