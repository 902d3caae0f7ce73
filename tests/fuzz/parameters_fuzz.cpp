// Fuzzes the parameter placeholders of a command line and their expansion: the input is a
// command line and the answers to its prompts, split at NUL bytes (an answer that begins with
// a DEL byte cancels). Never a crash; each placeholder is asked once, in order; a cancelled
// prompt cancels the whole line; every answer is in the line whole or not at all, and never
// takes it to 200 characters; the text around the placeholders is kept as written. The file
// names that the browser puts into command lines are quoted so that a POSIX shell reads each
// back as exactly one word, whatever bytes it holds, and a typed answer becomes only words that
// the shell reads literally.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "browser/shell_word.h"
#include "shell/run_batch.h"

namespace {

constexpr char kCancel = '\x7F';

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

std::vector<std::string_view> Pieces(std::string_view bytes) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t i = 0; i <= bytes.size(); ++i) {
        if (i == bytes.size() || bytes[i] == '\0') {
            pieces.push_back(bytes.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

// How a POSIX shell reads `text` when it holds only single-quoted parts, backslash escapes and
// characters it takes literally; nothing when any character would mean something to the shell
// (a blank, an operator, a substitution, a wildcard...).
std::optional<std::string> ReadShellWord(std::string_view text) {
    constexpr std::string_view kLiteral = "%+,-./:=@_^";
    std::string word;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\'') {
            const size_t close = text.find('\'', i + 1);
            if (close == std::string_view::npos) {
                return std::nullopt;
            }
            word.append(text.substr(i + 1, close - i - 1));
            i = close;
        } else if (ch == '\\') {
            if (i + 1 == text.size() || text[i + 1] == '\n') {
                return std::nullopt;
            }
            word.push_back(text[++i]);
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                   (ch >= '0' && ch <= '9') || kLiteral.find(ch) != std::string_view::npos ||
                   static_cast<unsigned char>(ch) >= 0x80) {
            word.push_back(ch);
        } else {
            return std::nullopt;
        }
    }
    return word;
}

void CheckQuoting(std::string_view text) {
    const std::string quoted = browser::QuotedForShell(text);
    Check(!quoted.empty() && ReadShellWord(quoted) == std::string(text));
    const std::string command = browser::CommandWordForFile(text);
    const std::optional<std::string> word = ReadShellWord(command);
    Check(word.has_value() && word->starts_with("./") && word->substr(2) == text);
}

// What a typed answer becomes in the command line: words a POSIX shell reads literally, so no
// byte of the answer can end the command, start another, redirect, substitute or expand.
void CheckArguments(std::string_view answer) {
    const std::string arguments = browser::ArgumentsForShell(answer);
    if (arguments.empty()) {
        return; // an answer of blanks alone: nothing is put into the line
    }
    bool quoted = false;
    size_t start = 0;
    for (size_t i = 0; i <= arguments.size(); ++i) {
        const char ch = i < arguments.size() ? arguments[i] : ' ';
        if (quoted) {
            quoted = ch != '\'';
            continue;
        }
        if (ch == '\\') {
            ++i;
        } else if (ch == '\'') {
            quoted = true;
        } else if (ch == ' ') {
            const std::string_view word = std::string_view(arguments).substr(start, i - start);
            Check(!word.empty() && ReadShellWord(word).has_value());
            start = i + 1;
        }
    }
    Check(!quoted);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string_view> pieces =
        Pieces(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string_view line = pieces[0];
    size_t asked = 0;
    bool cancelled = false;
    std::vector<std::string> answers;
    const std::optional<std::string> expanded = shell::ExpandCommandLine(
        line, [&](std::string_view prompt, std::string_view value) -> std::optional<std::string> {
            Check(!cancelled); // nothing is asked after a cancel
            Check(prompt.find(']') == std::string_view::npos &&
                  value.find(']') == std::string_view::npos);
            ++asked;
            const std::string_view answer = asked < pieces.size() ? pieces[asked] : value;
            if (!answer.empty() && answer[0] == kCancel) {
                cancelled = true;
                return std::nullopt;
            }
            answers.emplace_back(answer);
            return std::string(answer);
        });
    Check(expanded.has_value() == !cancelled);

    // The same line read again: the text between placeholders, and how many there are.
    std::string literal;
    size_t placeholders = 0;
    for (size_t pos = 0; pos < line.size();) {
        if (line[pos] != '[') {
            literal += line[pos++];
            continue;
        }
        ++placeholders;
        const size_t close = line.find(']', pos);
        pos = close == std::string_view::npos ? line.size() : close + 1;
    }
    if (!expanded) {
        Check(asked >= 1 && asked <= placeholders);
    } else {
        Check(asked == placeholders);
        // Walk the expansion: literal text as written, and each placeholder as a blank, its
        // answer or nothing, and a blank.
        size_t at = 0;
        size_t answer = 0;
        for (size_t pos = 0; pos < line.size();) {
            if (line[pos] != '[') {
                Check(at < expanded->size() && (*expanded)[at++] == line[pos++]);
                continue;
            }
            const size_t close = line.find(']', pos);
            pos = close == std::string_view::npos ? line.size() : close + 1;
            Check(at < expanded->size() && (*expanded)[at++] == ' ');
            // An answer stays only when the line up to its end keeps within the limit.
            const std::string& text = answers[answer++];
            if (at + text.size() <= shell::kExpandedLimit) {
                Check(expanded->compare(at, text.size(), text) == 0);
                at += text.size();
            }
            Check(at < expanded->size() && (*expanded)[at++] == ' ');
        }
        Check(at == expanded->size());
    }

    for (const std::string_view piece : pieces) {
        CheckQuoting(piece);
        CheckArguments(piece);
    }
    return 0;
}
