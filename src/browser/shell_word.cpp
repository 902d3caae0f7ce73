/*
 * Turns text into words that a POSIX shell reads back unchanged. ArgumentsForShell first resolves
 * the typed quoting into bare words and then has QuotedForShell quote each one afresh, so the
 * user's grouping quotes are replaced, not passed on. CommandWordForFile takes the same last step
 * with a path in front.
 */
#include "browser/shell_word.h"

#include <vector>

namespace browser {
namespace {

// Characters a POSIX shell reads literally wherever they stand in a word.
bool PlainWordByte(char ch) {
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9')) {
        return true;
    }
    return std::string_view("_-.,/+@%=:").find(ch) != std::string_view::npos;
}

bool IsQuote(char ch) { return ch == '\'' || ch == '"'; }

// Without the cast, where char is signed, a code page 437 byte such as 0x81 would be negative and
// count as a blank.
bool IsBlankOrControl(char ch) { return static_cast<unsigned char>(ch) <= ' '; }

} // namespace

std::string QuotedForShell(std::string_view text) {
    // Empty text is not plain: it becomes '', since nothing at all would be no word.
    bool plain = !text.empty();
    for (const char ch : text) {
        plain = plain && PlainWordByte(ch);
    }
    if (plain) {
        return std::string(text);
    }
    std::string quoted = "'";
    for (const char ch : text) {
        if (ch == '\'') {
            quoted += "'\\''";
        } else {
            quoted += ch;
        }
    }
    quoted += '\'';
    return quoted;
}

std::string ArgumentsForShell(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool in_word = false; // a word has begun, perhaps with an empty quoted group
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (IsBlankOrControl(ch)) {
            if (in_word) {
                words.push_back(word);
                word.clear();
                in_word = false;
            }
            continue;
        }
        in_word = true;
        if (ch == '\\' && i + 1 < text.size() && IsQuote(text[i + 1])) {
            word += text[++i];
            continue;
        }
        if (IsQuote(ch)) {
            if (const size_t close = text.find(ch, i + 1); close != std::string_view::npos) {
                // Stops with i on the closing quote, which the outer loop's ++i then skips. An
                // empty group adds no character, but in_word already makes it a word.
                for (++i; i < close; ++i) {
                    // A line end in a word would end the batch file's line.
                    word += IsBlankOrControl(text[i]) ? ' ' : text[i];
                }
                continue;
            }
        }
        word += ch;
    }
    if (in_word) {
        words.push_back(word);
    }
    std::string arguments;
    for (const std::string& w : words) {
        // A quoted word has at least its two quotes, so this holds from the second word on.
        if (!arguments.empty()) {
            arguments += ' ';
        }
        arguments += QuotedForShell(w);
    }
    return arguments;
}

std::string CommandWordForFile(std::string_view name) {
    return QuotedForShell("./" + std::string(name));
}

} // namespace browser
