// The help compiler: help sources in, the bytes of OMBRELIN.HLP out.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "helpc/source_lines.h"

namespace helpc {

struct CompileResult {
    std::vector<uint8_t> file;       // empty when there are errors
    std::vector<std::string> errors; // "file:line: message", in the order found
    size_t topics = 0;
    size_t index_entries = 0;
};

// Reads the entry file and what it includes through `read`, checks everything, and lays out
// the help file.
CompileResult CompileHelp(const std::string& entry_path, const FileReader& read);

// The program: compiles `input` into `output`, replacing it atomically. Errors go to `err`,
// one per line, and leave `output` as it was; the summary goes to `out`. The exit status.
int RunHelpCompiler(const std::string& input, const std::string& output, std::ostream& out,
                    std::ostream& err);

} // namespace helpc
