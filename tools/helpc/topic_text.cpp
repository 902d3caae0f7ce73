/*
 * Converts one source line to help markup in a single left-to-right pass, stopping at the first
 * fault. ConvertLine builds a Converter for the line; Convert sends plain characters to Character
 * and each brace code to Code, which picks the handler by its first word. What yields output goes
 * through BeginContent, apart from a line break, so held-back spaces are settled before the next
 * byte. The converter writes to the caller's LineMarkup, whose flags describe the line's edges and
 * whose lists record the topics it refers to. Headings take a shorter path, with escaping but no
 * brace codes.
 */
#include "helpc/topic_text.h"

#include <cstdint>
#include <string>

#include "help/format/help_format.h"

namespace helpc {
namespace {

// Each of these gets a literal code in front when it is meant as text. Braces are absent because
// they matter only in the source: Convert reduces "{{" to one brace, which goes out unescaped.
constexpr std::string_view kMarkupCharacters = "#|@^~%$";
constexpr uint8_t kHeadingMask = 0xF0; // keep the page background ...
constexpr uint8_t kHeadingBits = 0x0E; // ... under a yellow foreground, apart from keywords

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Takes one or two digits of either case, without a prefix; the limit of two keeps the value
// within a byte. "0F" gives 0, then 0 * 16 + 15 = 15.
std::optional<uint8_t> ParseHexByte(std::string_view text) {
    if (text.empty() || text.size() > 2) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (char c : text) {
        unsigned digit = 0;
        if (IsDigit(c)) {
            digit = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            return std::nullopt;
        }
        value = value * 16 + digit;
    }
    return static_cast<uint8_t>(value);
}

// The words of a code after its name, split at single spaces.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const size_t space = text.find(' ');
        // A space at position 0 means an extra blank, so no empty word is stored: "run  5 *" still
        // gives three words.
        if (space != 0) {
            words.push_back(text.substr(0, space));
        }
        text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
    }
    return words;
}

// State for one line. It holds references to the caller's diagnostics and output, so it must not
// outlive the call, and every byte it writes carries the same source position.
struct Converter {
    bool fixed;
    SourcePos where;
    Diagnostics& diag;
    LineMarkup& out;
    int pending_spaces = 0;
    bool after_break = false;

    // The result is always false, so a handler can report and give up in one return statement.
    bool Fail(const std::string& message) {
        diag.Error(where, message);
        return false;
    }

    void Emit(uint8_t byte) { out.text.Add(byte, where); }

    // Spaces wait until something follows them, so that blanks at the end of a line and
    // around a {br} are dropped.
    void FlushSpaces() {
        // Only a fixed line packs its blanks, and a single space stays a plain space. The count
        // has to fit in one byte, so 300 spaces become a run of 255 and a run of 45. The loop
        // leaves the count at zero, so the plain loop below then adds nothing.
        if (fixed && pending_spaces >= 2) {
            while (pending_spaces > 0) {
                const int run = pending_spaces > 255 ? 255 : pending_spaces;
                Emit(help::kCodeBlanks);
                Emit(static_cast<uint8_t>(run));
                pending_spaces -= run;
            }
        }
        for (; pending_spaces > 0; --pending_spaces) {
            Emit(' ');
        }
    }

    // Must run before any byte of text or code is written, except a line break. Colour codes count
    // as content too: spaces before one are written, and spaces after "{br}{bright}" are kept
    // again.
    bool BeginContent() {
        if (out.ends_with_include) {
            return Fail("text after {include-end N}: the topic ends there");
        }
        FlushSpaces();
        after_break = false;
        return true;
    }

    bool Character(uint8_t c) {
        if (!BeginContent()) {
            return false;
        }
        if (kMarkupCharacters.find(static_cast<char>(c)) != std::string_view::npos) {
            Emit(help::kCodeLiteral);
        }
        Emit(c);
        return true;
    }

    // The bytes go out as they are, without escaping, because they are the code itself and its
    // operands.
    bool Codes(std::initializer_list<uint8_t> bytes) {
        if (!BeginContent()) {
            return false;
        }
        for (uint8_t byte : bytes) {
            Emit(byte);
        }
        return true;
    }

    bool Break() {
        if (out.ends_with_include) {
            return Fail("text after {include-end N}: the topic ends there");
        }
        // Blanks before the break are discarded here, while those after it are skipped by Convert
        // as long as after_break is set. This holds in fixed lines too, so an indent after {br}
        // needs {blanks N}.
        pending_spaces = 0;
        // Dropped spaces were never written, so "  {br}" in a fixed line still counts as starting
        // with a break.
        if (out.text.Size() == 0) {
            out.starts_with_break = true;
        }
        Emit(help::kCodeLineEnd);
        after_break = true;
        return true;
    }

    bool Keyword(std::string_view number, std::string_view name) {
        // A keyword may point to the index topic, which an include may not.
        const auto topic = ParseNumber(number, 0, help::kIndexTopic);
        if (!topic) {
            return Fail("bad keyword topic '" + std::string(number) + "' (0 to 255)");
        }
        if (name.empty()) {
            return Fail("keyword {" + std::string(number) + ":} has no text");
        }
        // The length is stored in one byte.
        if (name.size() > 255) {
            return Fail("keyword text longer than 255 characters");
        }
        // The name fills its width, so no byte 0 ends it.
        if (!Codes({help::kCodeKeyword, static_cast<uint8_t>(name.size()),
                    static_cast<uint8_t>(*topic)})) {
            return false;
        }
        // Written straight through Emit: the stored length delimits the name, so its markup
        // characters are not escaped and its spaces are not held back.
        for (char c : name) {
            Emit(static_cast<uint8_t>(c));
        }
        out.links.push_back(Reference{*topic, where});
        return true;
    }

    bool Colour(const std::vector<std::string_view>& args) {
        if (args.empty()) {
            return Codes({help::kCodeColour, 0, 0});
        }
        // The argument count is tested before either element is read, so a wrong count ends in the
        // same message as a bad byte.
        const auto mask = args.size() == 2 ? ParseHexByte(args[0]) : std::nullopt;
        const auto bits = args.size() == 2 ? ParseHexByte(args[1]) : std::nullopt;
        if (!mask || !bits) {
            return Fail("{colour} takes two hex bytes, as in {colour 0F 0E}");
        }
        return Codes({help::kCodeColour, *mask, *bits});
    }

    bool Count(std::string_view code, std::string_view text, int& count) {
        const auto value = ParseNumber(text, 1, 255);
        if (!value) {
            return Fail("bad count '" + std::string(text) + "' in {" + std::string(code) +
                        "} (1 to 255)");
        }
        count = *value;
        return true;
    }

    bool Run(const std::vector<std::string_view>& args) {
        if (args.size() != 2) {
            return Fail("{run N C} takes a count and a character");
        }
        int count = 0;
        if (!Count("run", args[0], count)) {
            return false;
        }
        std::optional<uint8_t> c;
        // A lone character is taken literally, so "0" means the digit. A space or a brace cannot
        // be written this way, since Words and Convert consume them first; {run 5 0x20} and {run 5
        // 0x7D} can.
        if (args[1].size() == 1) {
            c = static_cast<uint8_t>(args[1][0]);
        } else if (args[1].substr(0, 2) == "0x" || args[1].substr(0, 2) == "0X") {
            c = ParseHexByte(args[1].substr(2));
        }
        if (!c || *c == 0) {
            return Fail("bad character '" + std::string(args[1]) +
                        "' in {run N C} (a character, or 0x01 to 0xFF)");
        }
        return Codes({help::kCodeRun, static_cast<uint8_t>(count), *c});
    }

    bool Include(std::string_view code, const std::vector<std::string_view>& args, bool end) {
        const auto topic =
            args.size() == 1 ? ParseNumber(args[0], 0, kMaxTopicNumber) : std::nullopt;
        if (!topic) {
            return Fail("{" + std::string(code) + " N} takes a topic number (0 to 254)");
        }
        // The flag is set only after the bytes are written; set earlier, it would make
        // BeginContent reject this very include.
        if (!Codes({help::kCodeLiteral, end ? help::kIncludeEnd : help::kIncludeGoOn,
                    static_cast<uint8_t>(*topic)})) {
            return false;
        }
        out.includes.push_back(Reference{*topic, where});
        out.ends_with_include = end;
        return true;
    }

    bool NoArguments(std::string_view code, const std::vector<std::string_view>& args) {
        return args.empty() ? true : Fail("{" + std::string(code) + "} takes nothing more");
    }

    bool Code(std::string_view content) {
        const size_t colon = content.find(':');
        // Both the leading digit and the colon are needed: "{5:Intro}" is a keyword, but "{run 3
        // :}" is not. The split is at the first colon, so the name may contain more of them.
        if (!content.empty() && IsDigit(content[0]) && colon != std::string_view::npos) {
            return Keyword(content.substr(0, colon), content.substr(colon + 1));
        }
        const std::vector<std::string_view> words = Words(content);
        // Empty braces give an empty name, which matches nothing below and is reported as unknown.
        const std::string_view code = words.empty() ? std::string_view{} : words[0];
        const std::vector<std::string_view> args(words.begin() + (words.empty() ? 0 : 1),
                                                 words.end());
        if (code == "colour") {
            return Colour(args);
        }
        if (code == "bright") {
            return NoArguments(code, args) &&
                   Codes({help::kCodeColour, kHeadingMask, kHeadingBits});
        }
        if (code == "/bright") {
            return NoArguments(code, args) && Codes({help::kCodeColour, 0, 0});
        }
        if (code == "blanks") {
            int count = 0;
            if (args.size() != 1) {
                return Fail("{blanks N} takes a count");
            }
            return Count(code, args[0], count) &&
                   Codes({help::kCodeBlanks, static_cast<uint8_t>(count)});
        }
        if (code == "run") {
            return Run(args);
        }
        if (code == "br") {
            return NoArguments(code, args) && Break();
        }
        if (code == "include" || code == "include-end") {
            return Include(code, args, code == "include-end");
        }
        return Fail("unknown code {" + std::string(content) + "}");
    }

    // On failure the output keeps whatever was converted before the fault, so it is usable only
    // when the answer is true.
    bool Convert(std::string_view line) {
        while (!line.empty() && line.back() == ' ') {
            line.remove_suffix(1);
        }
        if (!fixed) {
            while (!line.empty() && line.front() == ' ') {
                line.remove_prefix(1);
            }
        }
        size_t i = 0;
        while (i < line.size()) {
            const char c = line[i];
            // Pairs are read from the left: "{{{br}" is a literal brace followed by a break.
            const bool doubled = i + 1 < line.size() && line[i + 1] == c;
            if (c == '{' && !doubled) {
                // The first closing brace ends the code, even when another follows: "{br}}}" is a
                // break and then a literal brace.
                const size_t close = line.find('}', i + 1);
                if (close == std::string_view::npos) {
                    return Fail("missing } (write {{ for a brace)");
                }
                const std::string_view content = line.substr(i + 1, close - i - 1);
                if (content.find('{') != std::string_view::npos) {
                    return Fail("{ inside a code (write {{ for a brace)");
                }
                if (!Code(content)) {
                    return false;
                }
                i = close + 1;
            } else if (c == '}' && !doubled) {
                return Fail("unmatched } (write }} for a brace)");
            } else if (c == ' ') {
                if (!after_break) {
                    ++pending_spaces;
                }
                ++i;
            } else {
                if (!Character(static_cast<uint8_t>(c))) {
                    return false;
                }
                // A brace gets here only when doubled, so both halves are skipped for the one
                // written.
                i += (c == '{' || c == '}') ? 2 : 1;
            }
        }
        // Still set only if nothing but spaces followed the last break.
        out.ends_with_break = after_break;
        return true;
    }
};

} // namespace

// Needs a fresh LineMarkup for each line, because the test for a leading break looks at whether
// the text is still empty.
bool ConvertLine(std::string_view line, bool fixed, SourcePos where, Diagnostics& diag,
                 LineMarkup& out) {
    Converter converter{fixed, where, diag, out};
    return converter.Convert(line);
}

// Uses the same colour bytes as {bright} and {/bright}. Braces in the title are ordinary
// characters here, and its spaces are copied one by one.
void AppendHeading(std::string_view title, SourcePos where, MarkedText& out) {
    for (uint8_t byte : {help::kCodeColour, kHeadingMask, kHeadingBits}) {
        out.Add(byte, where);
    }
    for (char c : title) {
        if (kMarkupCharacters.find(c) != std::string_view::npos) {
            out.Add(help::kCodeLiteral, where);
        }
        out.Add(static_cast<uint8_t>(c), where);
    }
    for (uint8_t byte : {help::kCodeColour, uint8_t{0}, uint8_t{0}}) {
        out.Add(byte, where);
    }
}

std::optional<int> ParseNumber(std::string_view text, int min, int max) {
    // Five digits reach at most 99999, so the sum cannot overflow a 32-bit int before the range
    // check. Leading zeros count towards the five, and a sign is refused.
    if (text.empty() || text.size() > 5) {
        return std::nullopt;
    }
    int value = 0;
    for (char c : text) {
        if (!IsDigit(c)) {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (value < min || value > max) {
        return std::nullopt;
    }
    return value;
}

} // namespace helpc
