#include "helpc/source_lines.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "machine/cp437.h"

namespace helpc {
namespace {

constexpr std::string_view kFileDirective = "@file";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string CodePoint(char32_t cp) {
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(cp));
    return text;
}

// The line in code page 437, or nothing after reporting the first character that has no form
// there. Controls are refused too: a tab would show as a circle glyph, and a byte 0 would end
// the topic as corrupt.
std::optional<std::string> ToCp437(std::string_view utf8, SourcePos where, Diagnostics& diag) {
    std::string out;
    while (!utf8.empty()) {
        const auto decoded = machine::DecodeUtf8(utf8);
        if (!decoded) {
            diag.Error(where, "invalid UTF-8");
            return std::nullopt;
        }
        const char32_t cp = decoded->code_point;
        if (cp < 0x20 || cp == 0x7F) {
            diag.Error(where, "control character " + CodePoint(cp) + " (use spaces)");
            return std::nullopt;
        }
        const auto byte = machine::UnicodeToCp437(cp);
        if (!byte) {
            diag.Error(where, "character " + CodePoint(cp) + " has no code page 437 form");
            return std::nullopt;
        }
        out += static_cast<char>(*byte);
        utf8.remove_prefix(static_cast<size_t>(decoded->length));
    }
    return out;
}

// The file name of an "@file NAME" line, or nothing when the line is something else.
std::optional<std::string_view> FileDirective(std::string_view line) {
    if (line.substr(0, kFileDirective.size()) != kFileDirective) {
        return std::nullopt;
    }
    const std::string_view rest = line.substr(kFileDirective.size());
    if (!rest.empty() && rest.front() != ' ') {
        return std::nullopt; // "@filex" is some other (unknown) directive
    }
    return Trim(rest);
}

struct Reader {
    const FileReader& read;
    Diagnostics& diag;
    std::vector<SourceLine> lines;
    std::vector<std::string> open; // the files being read, outermost first

    void ReadFile(const std::string& path, SourcePos included_at) {
        if (std::find(open.begin(), open.end(), path) != open.end()) {
            diag.Error(included_at, "file " + path + " includes itself");
            return;
        }
        if (std::find(diag.files.begin(), diag.files.end(), path) != diag.files.end()) {
            diag.Error(included_at, "file " + path + " is included twice");
            return;
        }
        const std::optional<std::string> text = read(path);
        if (!text) {
            diag.Error(included_at, "cannot read " + path);
            return;
        }
        ReadText(path, *text);
    }

    void ReadText(const std::string& path, std::string_view rest) {
        diag.files.push_back(path);
        const int file = static_cast<int>(diag.files.size()) - 1;
        open.push_back(path);
        if (rest.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
            rest.remove_prefix(kByteOrderMark.size());
        }
        for (int number = 1; !rest.empty(); ++number) {
            const size_t end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            ReadLine(path, line, SourcePos{file, number});
        }
        open.pop_back();
    }

    void ReadLine(const std::string& path, std::string_view line, SourcePos where) {
        if (line.substr(0, 2) == "//") {
            return;
        }
        // File names are taken before the code page conversion: they are host names.
        if (const auto name = FileDirective(line)) {
            if (name->empty()) {
                diag.Error(where, "@file needs a file name");
                return;
            }
            const std::filesystem::path base = std::filesystem::path(path).parent_path();
            ReadFile((base / *name).lexically_normal().string(), where);
            return;
        }
        if (auto text = ToCp437(line, where, diag)) {
            lines.push_back(SourceLine{std::move(*text), where});
        }
    }
};

} // namespace

std::vector<SourceLine> ReadSourceLines(const std::string& entry_path, const FileReader& read,
                                        Diagnostics& diag) {
    Reader reader{read, diag, {}, {}};
    const std::string entry = std::filesystem::path(entry_path).lexically_normal().string();
    const std::optional<std::string> text = read(entry);
    if (!text) {
        // There is no line to point at: line 0 stands for the file as a whole.
        diag.files.push_back(entry);
        diag.Error(SourcePos{0, 0}, "cannot read " + entry);
        return {};
    }
    reader.ReadText(entry, *text);
    return std::move(reader.lines);
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace helpc
