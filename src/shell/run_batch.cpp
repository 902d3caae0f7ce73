/*
 * Builds batch text in memory, with no file or screen access of its own. ExpandCommandLine fills
 * in the placeholders through a callback, and RunBatchText turns the finished command and its
 * options into lines. The expansion must come first, since RunBatchText copies commandLine as it
 * stands.
 */
#include "shell/run_batch.h"

#include <vector>

namespace shell {

// For "EDIT [File=A.TXT] /R" the callback gets "File" and "A.TXT"; the answer B.TXT gives "EDIT
// B.TXT  /R". Answers are not scanned again, so a "[" inside one stays literal.
std::optional<std::string> ExpandCommandLine(std::string_view commandLine,
                                             const AskParameter& ask) {
    std::string output;
    size_t pos = 0;
    while (pos < commandLine.size()) {
        const char c = commandLine[pos++];
        if (c != '[') {
            output += c;
            continue;
        }
        const size_t close = commandLine.find(']', pos);
        const std::string_view text = commandLine.substr(
            pos, close == std::string_view::npos ? std::string_view::npos : close - pos);
        pos = close == std::string_view::npos ? commandLine.size() : close + 1;
        std::string_view prompt = text;
        std::string_view value;
        if (const size_t equals = text.find('='); equals != std::string_view::npos) {
            prompt = text.substr(0, equals);
            value = text.substr(equals + 1);
        }
        if (text.empty()) {
            prompt = kDefaultParameterPrompt;
        }
        const std::optional<std::string> answer = ask(prompt, value);
        if (!answer) {
            return std::nullopt;
        }
        output += ' ';
        // The blank just added counts: with 190 characters so far, an answer of 9 fits and one of
        // 10 is dropped.
        if (output.size() + answer->size() <= kExpandedLimit) {
            output += *answer;
        }
        output += ' ';
    }
    return output;
}

std::string RunBatchText(const RunBatch& batch) {
    std::vector<std::string> lines{"@Echo Off"};
    if (batch.dosShell) {
        // Echo with nothing after it would report its on/off state; character FF shows as an empty
        // line instead.
        lines.emplace_back("Echo \xFF");
        lines.push_back(std::string("Echo ") + kExitHint);
        lines.push_back(batch.comspec);
    } else {
        if (!batch.location.empty()) {
            // CD does not change the current drive, so D:\APPS needs the line "D:" first.
            lines.push_back(batch.location.substr(0, 1) + ":");
            lines.push_back("CD " + batch.location);
        }
        lines.push_back(batch.comspec + " /C " + batch.commandLine);
        if (batch.pause) {
            lines.emplace_back("Pause");
        }
    }
    if (batch.returnLines && !batch.programDir.empty()) {
        const std::string& dir = batch.programDir;
        lines.push_back(dir.substr(0, 1) + ":");
        // A root keeps its backslash: "CD C:" would name the drive's current directory.
        lines.push_back("CD " + (dir.size() <= 3 ? dir : dir.substr(0, dir.size() - 1)));
        lines.push_back("x " + batch.menuToken);
    }
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size()) {
            text += "\r\n";
        }
    }
    return text;
}

} // namespace shell
