// The one line-breaking rule of topic text that the viewer and the help compiler share, over
// plain bytes: where lines break, how codes count their columns, the 61 columns of a first line
// and 60 of every later one, words wider than the area, and the limit on lines.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "help/format/line_breaks.h"
#include "support/help_test_file.h"

namespace {

using help_test::Words;

using help_test::Blanks;
using help_test::Colour;
using help_test::Keyword;
using Lines = std::vector<std::string>;

// The help window's text area: screen columns 11 to 71.
constexpr help::TextColumns kArea{11, 71};

// What one call of the breaker gave: the lines cut out of the text, and the offset it reported
// where a line passed the area without a place to break, or nothing.
struct Broken {
    Lines lines;
    std::optional<size_t> unbroken_at;
};

// Runs the shared rule without a machine or viewer. The text must bring its own $, since none is
// appended here, and without max_lines the number of lines is not limited.
Broken Break(const std::string& text, size_t max_lines = SIZE_MAX) {
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    const help::LineBreaks breaks = help::BreakTopicLines(bytes, kArea, max_lines);
    Broken broken{{}, breaks.unbroken_at};
    // The starts hold one entry more than there are lines, the last being the end of the last
    // line. For "a%b$" they are 0, 2 and 4, which gives "a%" and "b$". Writing k + 1 on the left
    // keeps an empty list from wrapping around.
    for (size_t k = 0; k + 1 < breaks.starts.size(); ++k) {
        broken.lines.push_back(
            text.substr(breaks.starts[k], breaks.starts[k + 1] - breaks.starts[k]));
    }
    return broken;
}

TEST(LineBreaksTest, LinesOfWordsAndCodes) {
    const std::string w61 = Words(61); // ends in a one-letter word
    const std::string w60 = Words(60);
    // Leaves eleven of the 61 columns, exactly the width of the keywords below. The full name ends
    // in column 61 and fits; one more "y" makes 62, and so does the 0 that ends the short name.
    const std::string x50(50, 'x');
    const std::string x55(55, 'x');
    const std::string x70(70, 'x');
    const std::string full_name = Keyword(11, 3, "abcdefghijk"); // a name as wide as the keyword
    const std::string short_name = Keyword(11, 3, "abc");        // ended early by a 0
    // A case that names no unbroken_at expects none. For the 70 letters it is 61, the index of the
    // first letter past the area; for the keyword of 90 cells it is 3, the byte after the ~ and
    // its two operands. The keyword of 255 cells shares its line with the text after it and
    // reports no offset. The last text ends right after a ~, so the breaker must not read operands
    // beyond the end.
    const struct {
        const char* what;
        std::string text;
        Lines lines;
        std::optional<size_t> unbroken_at = std::nullopt;
    } cases[] = {
        {"61 columns fit on the first line", w61 + "%$", {w61 + "%", "$"}},
        {"62 do not", w61 + "m%$", {w61.substr(0, 60), "mm%", "$"}},
        {"60 columns after a line end", "x%" + w60 + "%$", {"x%", w60 + "%", "$"}},
        {"61 after a line end break", "x%" + w61 + "%$", {"x%", w61.substr(0, 60), "m%", "$"}},
        {"the topic's end counts a column", w61 + "$", {w61.substr(0, 60), "m$"}},
        {"a keyword that ends in the 61st column fits",
         x50 + full_name + "%$",
         {x50 + full_name + "%", "$"}},
        {"a keyword one column wider breaks before its ~",
         x50 + "y" + full_name + "%$",
         {x50 + "y", full_name + "%", "$"}},
        {"a keyword ended by a 0 counts one more",
         x50 + short_name + "%$",
         {x50, short_name + "%", "$"}},
        {"a keyword never breaks inside",
         x55 + " " + full_name + "%$",
         {x55 + " ", full_name + "%", "$"}},
        {"colour codes take no column",
         Colour(0x0F, 0x01) + w61 + Colour(0, 0) + "%$",
         {Colour(0x0F, 0x01) + w61 + Colour(0, 0) + "%", "$"}},
        {"blanks count their number and break before the #",
         x55 + "ab" + Blanks(5) + "yz%$",
         {x55 + "ab", Blanks(5) + "yz%", "$"}},
        {"a run counts its number but never breaks",
         "a " + help_test::Run(58, '-') + "bc%$",
         {"a ", help_test::Run(58, '-') + "bc%", "$"}},
        {"a literal counts one", x55 + "^#^~^%abc%$", {x55 + "^#^~^%abc%", "$"}},
        {"a word wider than the area stays whole", x70 + " tail$", {x70 + " ", "tail$"}, 61},
        {"a keyword wider than the area stays whole",
         Keyword(90, 1, "k") + " b$",
         {Keyword(90, 1, "k") + " ", "b$"},
         3},
        {"a keyword of 255 cells overflows its line",
         "ab " + Keyword(255, 1, "k") + " c$",
         {"ab ", Keyword(255, 1, "k") + " c$"}},
        {"operands missing at the end of a damaged text", "ab~", {"ab~"}},
    };
    for (const auto& c : cases) {
        const Broken broken = Break(c.text);
        EXPECT_EQ(broken.lines, c.lines) << c.what;
        EXPECT_EQ(broken.unbroken_at, c.unbroken_at) << c.what;
    }
}

// Text after the last allowed line is dropped, not added to that line. With automatic breaks the
// second line ends after 3 + 55 = 58 columns, and the words that would follow are missing from the
// result.
TEST(LineBreaksTest, TheLastLineAllowedEndsTheText) {
    const struct {
        const char* what;
        std::string text;
        Lines lines;
    } cases[] = {
        {"line ends", "a%b%c%d$", {"a%", "b%", "c%"}},
        {"automatic breaks", Words(61) + "m " + Words(61) + "%d$", {Words(60), "mm " + Words(55)}},
        {"fewer lines than the limit", "a%b$", {"a%", "b$"}},
    };
    for (const auto& c : cases) {
        // The number of expected lines is also the limit passed in, so adding a line to a case
        // raises its limit too.
        EXPECT_EQ(Break(c.text, c.lines.size()).lines, c.lines) << c.what;
    }
}

} // namespace
