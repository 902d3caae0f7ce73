/*
 * Formats and orders the compiler's error messages and looks up topics by number.
 */
#include "helpc/help_source.h"

#include <algorithm>

namespace helpc {

void Diagnostics::Error(SourcePos where, std::string_view message) {
    // A negative file index becomes a huge size_t, so it also falls through to "?".
    const size_t file = static_cast<size_t>(where.file);
    std::string text = file < files.size() ? files[file] : std::string("?");
    if (where.line > 0) {
        text += ":" + std::to_string(where.line);
    }
    text += ": ";
    text += message;
    errors.push_back(Diagnostic{where, std::move(text)});
}

void Diagnostics::Sort() {
    // Stability keeps errors on the same line in the order they were found.
    std::stable_sort(errors.begin(), errors.end(), [](const Diagnostic& a, const Diagnostic& b) {
        return a.where.file != b.where.file ? a.where.file < b.where.file
                                            : a.where.line < b.where.line;
    });
}

// If a number occurs twice, the first topic in source order is returned.
const Topic* FindTopic(const HelpSource& source, int number) {
    for (const Topic& topic : source.topics) {
        if (topic.number == number) {
            return &topic;
        }
    }
    return nullptr;
}

} // namespace helpc
