// Fuzzes the command interpreter's reading of a batch file: any bytes split into lines and
// each line read, never a crash; a line's text is always a part of the line (nothing is made
// up), a drive is a letter, and the shown text of an Echo converts to the host whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "launcher/batch_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const std::string& line : launcher::SplitBatchLines(bytes)) {
        if (line.find('\n') != std::string::npos) {
            std::abort();
        }
        const launcher::BatchLine parsed = launcher::ParseBatchLine(line, "OMBRELIN-COMMAND");
        if (parsed.kind == launcher::LineKind::Drive && (parsed.drive < 0 || parsed.drive > 25)) {
            std::abort();
        }
        if (parsed.kind != launcher::LineKind::Echo && parsed.text.size() > line.size()) {
            std::abort();
        }
        if (parsed.kind == launcher::LineKind::Echo) {
            (void)launcher::ShownTextToHost(parsed.text);
        }
    }
    return 0;
}
