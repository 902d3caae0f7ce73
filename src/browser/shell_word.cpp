/*
 * Turns text into a single POSIX shell word, quoting it when any byte falls outside a short list
 * of plain characters.
 */
#include "browser/shell_word.h"

namespace browser {
namespace {

// Characters a POSIX shell reads literally wherever they stand in a word.
bool PlainWordByte(char ch) {
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')) {
        return true;
    }
    return std::string_view("_-.,/+@%=:").find(ch) != std::string_view::npos;
}

} // namespace

std::string QuotedForShell(std::string_view text) {
    // Empty text counts as not plain and becomes '', since an unquoted empty word would vanish
    // from the command line.
    bool plain = !text.empty();
    for (const char ch : text) {
        plain = plain && PlainWordByte(ch);
    }
    if (plain) {
        return std::string(text);
    }
    std::string quoted = "'";
    for (const char ch : text) {
        // Single quotes allow no escape inside, so the quoting closes, adds an escaped quote and
        // reopens: it's becomes 'it'\''s'.
        if (ch == '\'') {
            quoted += "'\\''";
        } else {
            quoted += ch;
        }
    }
    quoted += '\'';
    return quoted;
}

std::string CommandWordForFile(std::string_view name) {
    return QuotedForShell("./" + std::string(name));
}

} // namespace browser
