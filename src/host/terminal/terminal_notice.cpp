/*
 * Tests whether the screen fits and, for when it does not, builds the bytes of a centred message.
 * SmallTerminalNotice drives the rest: it takes the text for the given size, has WrapText break it
 * to the width, drops lines beyond the height and places each remaining line by its own cursor
 * move. Nothing here writes to the terminal; the result is a string.
 */
#include "host/terminal/terminal_notice.h"

#include <algorithm>

#include "machine/bios.h"

namespace host::terminal {

bool FitsScreen(TerminalSize size) {
    return size.columns >= machine::kScreenColumns && size.rows >= machine::kScreenRows;
}

std::string SmallTerminalText(TerminalSize size) {
    return "Ombrelin needs a terminal of at least " + std::to_string(machine::kScreenColumns) +
           "x" + std::to_string(machine::kScreenRows) + "; this one is " +
           std::to_string(size.columns) + "x" + std::to_string(size.rows) + ".";
}

std::vector<std::string> WrapText(std::string_view text, int width) {
    const auto limit = static_cast<size_t>(std::max(width, 1));
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        size_t end = text.find(' ', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view word = text.substr(at, end - at);
        at = end;
        while (!word.empty()) {
            // The joining space counts: at width 10, a line of 8 characters leaves room for 1. The
            // min holds a full line at 0, where the unsigned subtraction would wrap round.
            const size_t room = line.empty() ? limit : limit - std::min(limit, line.size() + 1);
            if (word.size() <= room) {
                line += line.empty() ? "" : " ";
                line += word;
                word = {};
            } else if (line.empty()) {
                // An overlong word is cut only on an empty line; its tail goes round again and can
                // share a line with the next word.
                lines.emplace_back(word.substr(0, limit));
                word.remove_prefix(limit);
            } else {
                lines.push_back(line);
                line.clear();
            }
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

std::string SmallTerminalNotice(TerminalSize size) {
    const int columns = std::max(size.columns, 1);
    const int rows = std::max(size.rows, 1);
    std::vector<std::string> lines = WrapText(SmallTerminalText(size), columns);
    if (static_cast<int>(lines.size()) > rows) {
        lines.resize(static_cast<size_t>(rows));
    }
    std::string out = "\x1b[0m\x1b[?25l\x1b[2J";
    // At 60x20 the text breaks into 56 and 6 characters, placed at rows 10 and 11, columns 3 and
    // 28.
    const int top = (rows - static_cast<int>(lines.size())) / 2 + 1;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int column = (columns - static_cast<int>(lines[i].size())) / 2 + 1;
        out += "\x1b[" + std::to_string(top + static_cast<int>(i)) + ";" + std::to_string(column) +
               "H" + lines[i];
    }
    return out;
}

} // namespace host::terminal
