/*
 * Turns batch file bytes into lines and a line into a BatchLine that says what to run, without
 * touching files or the console. SplitBatchLines cuts the bytes; ParseBatchLine strips leading
 * blanks and an "@", sets empty and REM lines aside, then tries the forms in a fixed order:
 * interpreter call, bare /C, drive, echo, directory, single words, and last the host shell.
 * ReadInterpreterCall and ReadChangeDirectory write to the BatchLine only once they recognise
 * their form, so after a refusal the next test finds it unchanged.
 */
#include "launcher/batch_line.h"

#include <algorithm>

#include "machine/cp437.h"

namespace launcher {
namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

// Bytes outside a-z pass unchanged, so accented letters in the interpreter's path must match
// exactly.
char UpperAscii(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

bool IsLetter(char ch) { return UpperAscii(ch) >= 'A' && UpperAscii(ch) <= 'Z'; }

// Whether `text` begins with `prefix`, ignoring the case of ASCII letters (every command word
// and the interpreter's usual names are ASCII).
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (UpperAscii(text[i]) != UpperAscii(prefix[i])) {
            return false;
        }
    }
    return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && StartsWithNoCase(a, b);
}

// Whether `text` begins with the word `word`: followed by its end or a blank.
bool StartsWithWord(std::string_view text, std::string_view word) {
    // The length test comes before the index so that it stays inside the text; "REMARK" does not
    // match "REM".
    return StartsWithNoCase(text, word) &&
           (text.size() == word.size() || IsBlank(text[word.size()]));
}

// After the interpreter's name: nothing (a prompt), or "/C" and the command text.
bool ReadInterpreterCall(std::string_view rest, BatchLine& line) {
    if (TrimBlanks(rest).empty()) {
        line.kind = LineKind::Interactive;
        return true;
    }
    // Another character straight after the name means a longer name, so the line is left for the
    // later tests.
    if (!IsBlank(rest.front())) {
        return false;
    }
    rest = rest.substr(rest.find_first_not_of(" \t"));
    if (!StartsWithWord(rest, "/C")) {
        return false;
    }
    line.kind = LineKind::Run;
    // Drops "/C" and one blank; further blanks stay in the command. A bare "/C" gives empty text.
    line.text = rest.size() > 2 ? rest.substr(3) : std::string_view();
    return true;
}

// "CD" and "CHDIR" take their path after a blank, or straight after the word when it begins
// with a backslash or a dot, as DOS reads "CD\" and "CD..".
bool ReadChangeDirectory(std::string_view text, BatchLine& line) {
    for (const std::string_view word : {std::string_view("CHDIR"), std::string_view("CD")}) {
        if (!StartsWithNoCase(text, word)) {
            continue;
        }
        const std::string_view rest = text.substr(word.size());
        // "CD.." gives "..", while "CDPLAY" is refused and ends up as a host command.
        if (!rest.empty() && !IsBlank(rest.front()) && rest.front() != '\\' &&
            rest.front() != '.') {
            return false;
        }
        line.kind = LineKind::ChangeDirectory;
        line.text = TrimBlanks(rest);
        return true;
    }
    return false;
}

// "Echo" with its text after one blank (or a dot, DOS's way of echoing an empty line).
void ReadEcho(std::string_view rest, BatchLine& line) {
    const std::string_view word = TrimBlanks(rest);
    if (word.empty() && (rest.empty() || rest.front() != '.')) {
        line.kind = LineKind::ShowEcho;
    } else if (EqualsNoCase(word, "OFF") || EqualsNoCase(word, "ON")) {
        line.kind = LineKind::SetEcho;
        line.echo_on = EqualsNoCase(word, "ON");
    } else {
        line.kind = LineKind::Echo;
        // Just the one separator goes: after "ECHO" and two blanks, "hi" keeps one blank before
        // it, "ECHO." gives an empty line, and "ECHO.OFF" prints OFF instead of switching echo.
        line.text = rest.substr(1);
    }
}

} // namespace

std::string_view TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

BatchLine ParseBatchLine(std::string_view text, std::string_view comspec) {
    BatchLine line;
    // For a blank line the search gives npos, and substr would throw on it; min turns that into an
    // empty view.
    text = text.substr(std::min(text.size(), text.find_first_not_of(" \t")));
    if (!text.empty() && text.front() == '@') {
        line.quiet = true;
        text = text.substr(1);
        text = text.substr(std::min(text.size(), text.find_first_not_of(" \t")));
    }
    // Used where the whole line decides; text keeps its trailing blanks for Echo and /C.
    const std::string_view trimmed = TrimBlanks(text);
    if (trimmed.empty() || StartsWithWord(trimmed, "REM")) {
        return line;
    }
    // An empty prefix matches any text, hence the check for an empty comspec.
    if (!comspec.empty() && StartsWithNoCase(text, comspec) &&
        ReadInterpreterCall(text.substr(comspec.size()), line)) {
        return line;
    }
    // A " /C TEXT" line is what the menu writes when COMSPEC was empty.
    if (StartsWithWord(text, "/C")) {
        line.kind = LineKind::Run;
        line.text = text.size() > 2 ? text.substr(3) : std::string_view();
        return line;
    }
    if (trimmed.size() == 2 && IsLetter(trimmed[0]) && trimmed[1] == ':') {
        line.kind = LineKind::Drive;
        line.drive = UpperAscii(trimmed[0]) - 'A';
        return line;
    }
    if (StartsWithNoCase(text, "ECHO") &&
        (text.size() == 4 || IsBlank(text[4]) || text[4] == '.')) {
        ReadEcho(text.substr(4), line);
        return line;
    }
    if (ReadChangeDirectory(text, line)) {
        return line;
    }
    if (StartsWithWord(text, "PAUSE")) {
        line.kind = LineKind::Pause;
    } else if (StartsWithWord(text, "EXIT")) {
        line.kind = LineKind::Exit;
    } else if (StartsWithWord(text, "X")) {
        // A blank or the end must follow the X, so "XCOPY" goes to the host shell.
        line.kind = LineKind::Restart;
        line.text = TrimBlanks(text.substr(1));
    } else {
        line.kind = LineKind::Host;
        line.text = trimmed;
    }
    return line;
}

std::vector<std::string> SplitBatchLines(std::string_view bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        // A last line without LF runs to the end of the bytes; start then passes the size and the
        // loop ends.
        if (end == std::string_view::npos) {
            end = bytes.size();
        }
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

std::string ShownTextToHost(std::string_view cp437) {
    std::string out;
    out.reserve(cp437.size());
    for (const char ch : cp437) {
        const auto byte = static_cast<uint8_t>(ch);
        const bool console_control =
            byte == '\a' || byte == '\b' || byte == '\t' || byte == '\n' || byte == '\r';
        machine::AppendUtf8(out, console_control ? char32_t{byte} : machine::Cp437ToUnicode(byte));
    }
    return out;
}

bool NamesBatchFile(std::string_view text) {
    text = TrimBlanks(text);
    // Just the ending counts, so "TYPE A.BAT" passes too, and RunCommandText falls back to the
    // shell when no such file opens. ".BAT" alone is too short.
    return text.size() > 4 && EqualsNoCase(text.substr(text.size() - 4), ".BAT");
}

} // namespace launcher
